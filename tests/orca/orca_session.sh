#!/usr/bin/env bash
# Runs a check of what the screen reader Orca says about the program, as a blind operator
# hears it: an X server (Xvfb) with a window manager (openbox), a session bus of its own, the
# accessibility bus, speech-dispatcher with espeak-ng into a null sound device, and Orca
# itself with its default settings and its debug file, where every utterance is written.
# usage: orca_session.sh CHECK PROGRAM PEER     (CHECK is the python driver; as root)
# Orca refuses a second copy for one user, and its --replace ends every Orca of that user:
# the session runs under a user of its own, qvorca, that nothing else uses, and never with
# --replace. A missing piece fails the test: it must not pass unseen.
set -euo pipefail
check=$(readlink -f "$1"); program=$(readlink -f "$2"); peer=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
user=qvorca
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in orca Xvfb openbox speech-dispatcher xdotool dbus-run-session runuser python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup test)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed"
[ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] || fail "espeak-ng's speech module is missing"
[ "$(id -u)" = 0 ] || fail "must run as root, to run Orca as a user of its own"

run=$(mktemp -d /tmp/qv-orca.XXXXXX)
keep=${QV_ORCA_KEEP:-}
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    if [ -n "$keep" ]; then echo "kept in $run"; else rm -rf "$run"; fi
}
trap cleanup EXIT
id "$user" >/dev/null 2>&1 || useradd -M -d /nonexistent -s /usr/sbin/nologin "$user"
mkdir -p "$run/home/.config/speech-dispatcher" "$run/runtime" "$run/station"
cp "$program" "$peer" "$run/station/"
cp "$check" "$here/run_orca.py" "$run/"
printf 'AudioOutputMethod "alsa"\nAudioALSADevice "default"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n' \
    > "$run/home/.config/speech-dispatcher/speechd.conf"
echo 'pcm.!default { type null }' > "$run/home/.asoundrc"
chmod 700 "$run/runtime"
chown -R "$user:" "$run"
chmod 755 "$run"

# Xvfb takes a free display and writes its number, so no other session's display is met.
runuser -u "$user" -- sh -c "echo \$\$ > '$run/xvfb.pid'; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'$run/display' 2>'$run/xvfb.log'" &
for _ in $(seq 1 100); do [ -s "$run/display" ] && break; sleep 0.1; done
xpid=$(cat "$run/xvfb.pid" 2>/dev/null || true)
[ -s "$run/display" ] || { cat "$run/xvfb.log" >&2; fail "Xvfb did not start"; }
display=":$(head -n 1 "$run/display")"

status=0
runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" \
    DISPLAY="$display" LANG=C.UTF-8 dbus-run-session -- \
    python3 "$run/$(basename "$check")" "$run" "$run/station/$(basename "$program")" \
    "$run/station/$(basename "$peer")" || status=$?
exit $status
