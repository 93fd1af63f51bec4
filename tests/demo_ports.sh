#!/usr/bin/env bash
# The ports of scripts/demo's engines: those given in AGW_A AGW_B UDP_A UDP_B are taken as
# they are, the others are four different free ones; a port no engine takes is refused.
set -u
choose=$1/scripts/direwolf/choose_ports
fail=0
check() { # what expected actual
    if [ "$2" != "$3" ]; then echo "FAIL $1: expected '$2', got '$3'"; fail=1; fi
}
read -r a b c d < <(AGW_A=31001 AGW_B=31002 UDP_A=31003 UDP_B=31004 "$choose")
check "all four given" "31001 31002 31003 31004" "$a $b $c $d"
read -r a b c d < <(AGW_B=31012 UDP_A=31013 "$choose")
check "AGW_B given" 31012 "$b"
check "UDP_A given" 31013 "$c"
check "four different ports" 4 "$(printf '%s\n' "$a" "$b" "$c" "$d" | sort -u | wc -l)"
read -r a b c d < <(env -u AGW_A -u AGW_B -u UDP_A -u UDP_B "$choose")
check "none given: four different ports" 4 "$(printf '%s\n' "$a" "$b" "$c" "$d" | sort -u | wc -l)"
for bad in "AGW_A=60000" "AGW_B=abc" "UDP_A=80" "AGW_A=31021 AGW_B=31021"; do
    if env $bad "$choose" >/dev/null 2>&1; then echo "FAIL $bad was taken"; fail=1; fi
done
# The demo reads them from the chooser.
grep -q 'choose_ports' "$1/scripts/demo" || { echo "FAIL scripts/demo does not use choose_ports"; fail=1; }
exit $fail
