#!/usr/bin/env bash
# Runs a command in a desktop session as a screen reader sees one: an X server (Xvfb), a
# session bus of its own, and the accessibility bus with its registry, for Qt programs that
# are started with QT_QPA_PLATFORM=xcb and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (both exported
# to the command). Everything started here ends with the command.
# usage: atspi_session.sh COMMAND [ARGS...]
# Exits 77 (skipped) when a piece is missing: Xvfb, dbus-run-session, at-spi2-core, or
# python3 with pyatspi for the listeners.
set -euo pipefail
skip() { echo "skipped: $*"; exit 77; }

if [ -z "${QV_ATSPI_SESSION:-}" ]; then
    for tool in Xvfb dbus-run-session dbus-send; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
        skip "the accessibility bus (at-spi2-core) is not installed"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
    export QV_ATSPI_SESSION=1
    # The accessibility bus keeps its socket in the runtime folder: a folder of this session's
    # own, so that two sessions at once do not meet there.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    dbus-run-session -- bash "$0" "$@"
    exit $?
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# The session bus starts the accessibility bus (at-spi-bus-launcher) when it is first asked
# for it, and that bus starts the registry.
for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "no accessibility bus" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QV_ATSPI_SESSION
"$@"
