#!/usr/bin/env bash
# Starts two Direwolf engines, A and B, linked without radio: each engine's audio output
# goes through audiobridge.py to the other's UDP audio input, all on 127.0.0.1. Waits until
# each engine is ready for AGW clients. Everything is kept in RUN; nothing else is written.
#
# usage: start_engines.sh [RUN]            stop with: stop_engines.sh [RUN]
# env:   CALL_A CALL_B   station callsigns       (N0AAA, N0BBB)
#        AGW_A AGW_B     AGW TCP ports           (8000, 8010)
#        UDP_A UDP_B     UDP audio input ports   (7361, 7362)
#        MODEM (1200) TXDELAY (10) TXTAIL (5) FRACK (3) RETRY (10)   modem and link timing
#        EXTRA           more configuration lines for both engines
#        LOSS (0) LOSS_SEED (1)   percentage of transmissions the air loses, each way; its seed
#        LOSS_UNIT       transmission (whole ones, the default) or datagram (10 ms of audio)
#        LOG_TIME        strftime format of a time stamp before each frame in the logs
#        ONLY=a|b        start only that engine again, with the configuration already in RUN
#        OWNER_PID       stop the engines when this process ends, should it not stop them
set -eu
here=$(cd "$(dirname "$0")" && pwd)
run=${1:-${TMPDIR:-/tmp}/quorvelante-direwolf}
only=${ONLY:-}

command -v direwolf >/dev/null || { echo "direwolf is not installed" >&2; exit 2; }
mkdir -p "$run"

if [ -z "$only" ]; then
    CALL_A=${CALL_A:-N0AAA}; CALL_B=${CALL_B:-N0BBB}
    AGW_A=${AGW_A:-8000};    AGW_B=${AGW_B:-8010}
    UDP_A=${UDP_A:-7361};    UDP_B=${UDP_B:-7362}
    MODEM=${MODEM:-1200}
    if [ "$MODEM" -ge 9600 ]; then RATE=48000; else RATE=44100; fi
    LOSS=${LOSS:-0}; LOSS_SEED=${LOSS_SEED:-1}; LOSS_UNIT=${LOSS_UNIT:-transmission}
    "$here/stop_engines.sh" "$run" >/dev/null 2>&1 || true
    rm -f "$run"/*.log
    # A private ALSA configuration, read only by these engines: each output device is a
    # "file" plugin that pipes the samples into the bridge towards the other engine.
    cat > "$run/asound.conf" <<EOT
pcm.qv_a_out { type file  slave.pcm { type null }  format "raw"  file "|exec python3 $here/audiobridge.py $UDP_B $RATE --loss $LOSS --seed ${LOSS_SEED}a --unit $LOSS_UNIT --stats $run/a.air" }
pcm.qv_b_out { type file  slave.pcm { type null }  format "raw"  file "|exec python3 $here/audiobridge.py $UDP_A $RATE --loss $LOSS --seed ${LOSS_SEED}b --unit $LOSS_UNIT --stats $run/b.air" }
EOT
    write_conf() { # station udp-in call agw-port
        cat > "$run/$1.conf" <<EOT
ADEVICE UDP:$2 qv_$1_out
ACHANNELS 1
ARATE $RATE
CHANNEL 0
MYCALL $3
MODEM $MODEM
TXDELAY ${TXDELAY:-10}
TXTAIL ${TXTAIL:-5}
SLOTTIME 0
PERSIST 255
DWAIT 0
FRACK ${FRACK:-3}
RETRY ${RETRY:-10}
AGWPORT $4
KISSPORT 0
${EXTRA:-}
EOT
        echo "$4" > "$run/$1.agw"
    }
    write_conf a "$UDP_A" "$CALL_A" "$AGW_A"
    write_conf b "$UDP_B" "$CALL_B" "$AGW_B"
    stations="a b"
else
    [ -f "$run/$only.conf" ] || { echo "no configuration for $only in $run" >&2; exit 1; }
    "$here/stop_engines.sh" "$run" "$only" >/dev/null 2>&1 || true
    rm -f "$run/$only.log"
    stations=$only
fi

for s in $stations; do
    ( cd "$run" && exec env ALSA_CONFIG_PATH="$run/asound.conf" direwolf -t 0 -q d \
          ${LOG_TIME:+-T "$LOG_TIME"} -c "$run/$s.conf" </dev/null >"$run/$s.log" 2>&1 ) &
    echo $! > "$run/$s.pid"
done

alive() { [ -n "$1" ] && [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }

# A watchdog for an owner that may be killed without a chance to stop the engines (a test
# process at its time limit): it stops them once the owner is gone, and ends by itself as
# soon as no engine of RUN is left. One watchdog serves a run folder.
if [ -n "${OWNER_PID:-}" ] && ! alive "$(cat "$run/watch.pid" 2>/dev/null || true)"; then
    (
        while alive "$OWNER_PID" && { [ -f "$run/a.pid" ] || [ -f "$run/b.pid" ]; }; do
            sleep 0.5
        done
        alive "$OWNER_PID" || "$here/stop_engines.sh" "$run"
    ) </dev/null >/dev/null 2>&1 &
    echo $! > "$run/watch.pid"
fi

# Waits for the engine's own line, printed once it listens. Probing the port instead would
# take one of its three AGW client places and could be fooled by another program on it.
wait_ready() { # station
    local pid agw log=$run/$1.log
    pid=$(cat "$run/$1.pid"); agw=$(cat "$run/$1.agw")
    for _ in $(seq 1 250); do
        if ! alive "$pid"; then echo "direwolf $1 ended:" >&2; cat "$log" >&2; return 1; fi
        if grep -q "Bind failed\|Could not open audio device\|Pointless to continue\|Invalid port number" "$log"; then
            echo "direwolf $1 failed:" >&2; cat "$log" >&2; return 1
        fi
        grep -q "Ready to accept AGW client application 0 on port $agw " "$log" && return 0
        sleep 0.02
    done
    echo "direwolf $1 not ready on AGW port $agw" >&2; return 1
}
for s in $stations; do
    wait_ready "$s" || { "$here/stop_engines.sh" "$run"; exit 1; }
done
for s in $stations; do echo "$s pid $(cat "$run/$s.pid") agw $(cat "$run/$s.agw")"; done
