#!/usr/bin/env bash
# Stops the engines that start_engines.sh started in RUN, by their PIDs only, with the
# audio bridges they started. usage: stop_engines.sh [RUN] [a|b]
run=${1:-${TMPDIR:-/tmp}/quorvelante-direwolf}
stations=${2:-a b}
# An ended engine whose parent is gone may stay a zombie, which kill -0 still finds.
alive() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
for s in $stations; do
    [ -f "$run/$s.pid" ] || continue
    pid=$(cat "$run/$s.pid")
    bridges=$(ps -o pid= --ppid "$pid" 2>/dev/null)
    kill "$pid" 2>/dev/null
    for p in $pid $bridges; do
        for _ in $(seq 1 40); do alive "$p" || break; sleep 0.05; done
        alive "$p" && kill -9 "$p" 2>/dev/null
    done
    rm -f "$run/$s.pid"
done
exit 0
