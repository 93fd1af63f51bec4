#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what an operator gets from it.
# usage: installed_program.sh files|entry|read-only|writable BUILD
#   files      the program in bin, the desktop entry, the icon as PNG at every size
#   entry      the desktop entry passes desktop-file-validate
#   read-only  the program run from a read-only prefix starts, is closed through its
#              File menu (Alt+F, X) and saves its settings in the user's folder
#   writable   the program run from a prefix the user may write to (as ~/.local) still
#              keeps its settings in the user's folder; it is ended with SIGTERM once it
#              has opened its engine connection, and exits with 0 after saving
# Exits 77 (skipped) when a tool the check needs is missing.
set -euo pipefail
mode=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
entry=$prefix/share/applications/quorvelante.desktop
cmake --install "$build" --prefix "$prefix" >/dev/null
# shellcheck source=tests/installed_helpers.sh
. "$(dirname "${BASH_SOURCE[0]}")/installed_helpers.sh"

case $mode in
files)
    [ -x "$prefix/bin/checkers" ] || fail "no program in bin"
    [ -f "$entry" ] || fail "no desktop entry"
    grep -qx "Exec=$prefix/bin/checkers" "$entry" ||
        fail "the menu entry does not start the installed program"
    grep -qx 'Icon=quorvelante' "$entry" || fail "Icon"
    for size in 16 22 24 32 48 64 128 256; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvelante.png
        [ -f "$png" ] || fail "no icon at $size"
        # PNG signature, then the IHDR chunk's width and height as 4-byte big-endian numbers.
        head=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
        [ "${head:0:16}" = 89504e470d0a1a0a ] || fail "icon at $size is not a PNG"
        [ $((16#${head:32:8})) -eq "$size" ] && [ $((16#${head:40:8})) -eq "$size" ] ||
            fail "icon at $size has the size $((16#${head:32:8}))x$((16#${head:40:8}))"
    done
    ;;
entry)
    command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed"
    out=$(desktop-file-validate "$entry" 2>&1) ||
        fail "$out"
    # Hints are advice; errors and warnings are faults.
    ! grep -E ': (error|warning):' <<<"$out" || fail "$out"
    ;;
read-only)
    for tool in unshare xvfb-run xdotool timeout; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    home=$work/home
    mkdir -p "$home/.config/quorvelante"
    # An engine port where nothing listens, so the program touches no engine on this machine;
    # a callsign, so that the first start's setup dialog does not open.
    printf '[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=1\r\n' \
        >"$home/.config/quorvelante/quorvelante.ini"
    cat >"$work/session.sh" <<'EOT'
"$prefix/bin/checkers" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^QUORVELANTE - Ver 0.06b - N0AAA$' |
      head -n 1) || true
[ -n "$wid" ] || { kill $pid; echo "no window" >&2; exit 1; }
xdotool windowfocus --sync "$wid" key alt+f
sleep 0.5
xdotool key x
# A save that failed would hold the program in its error box.
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill $pid; echo "the program did not close" >&2; exit 1; fi
wait $pid
EOT
    # With the prefix read-only the program is started under Xvfb and closed with the keys
    # an operator would press.
    export prefix
    run_with_read_only_prefix "$prefix" env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=xcb \
        timeout 60 xvfb-run -a bash "$work/session.sh" ||
        { rc=$?; [ $rc -eq 77 ] && skip "no read-only bind mount here"; fail "program run ($rc)"; }
    grep -q '^BoardInfo=' "$home/.config/quorvelante/quorvelante.ini" ||
        fail "settings not saved in the user's folder"
    # The robot station is installed beside the program when it is built.
    [ "$(ls -A "$prefix/bin" | grep -vx checkers-robot)" = checkers ] || fail "files written beside the program"
    ;;
writable)
    command -v python3 >/dev/null || skip "python3 is not installed"
    home=$work/home
    mkdir -p "$home"
    # An engine that only takes the connection: once it has come, the program is running
    # its event loop.
    python3 -c '
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
server.settimeout(30)
print(server.getsockname()[1], flush=True)
connection, _ = server.accept()
' >"$work/engine-port" &
    engine=$!
    for _ in $(seq 1 100); do [ -s "$work/engine-port" ] && break; sleep 0.1; done
    mkdir -p "$home/.config/quorvelante"
    printf '[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=%s\r\n' \
        "$(cat "$work/engine-port")" \
        >"$home/.config/quorvelante/quorvelante.ini"
    env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$prefix/bin/checkers" \
        >/dev/null 2>&1 &
    pid=$!
    wait $engine || { kill $pid; fail "the program did not connect to its engine"; }
    kill -TERM $pid
    rc=0
    wait $pid || rc=$?
    [ $rc -eq 0 ] || fail "the program ended with $rc on SIGTERM"
    grep -q '^BoardInfo=' "$home/.config/quorvelante/quorvelante.ini" ||
        fail "settings not saved in the user's folder"
    # The robot station is installed beside the program when it is built.
    [ "$(ls -A "$prefix/bin" | grep -vx checkers-robot)" = checkers ] || fail "files written beside the program"
    ;;
*)
    echo "usage: $0 files|entry|read-only|writable BUILD" >&2
    exit 2
    ;;
esac
echo "ok: $mode"
