#!/usr/bin/env bash
# Builds the Debian package with scripts/package, checks it as a Debian archive would
# (lintian, appstreamcli, desktop-file-validate, man), unpacks it into a scratch root and
# starts what it installed from there, as an operator's station would run it.
# usage: package_test.sh SOURCE PACKAGE_BUILD ENGINE_PROBE
#   PACKAGE_BUILD  the package's build folder, kept between runs so a run rebuilds only
#                  what changed
#   ENGINE_PROBE   the test engine as a program (test_engine_probe)
# Exits 77 (skipped) when dpkg-deb is missing.
set -euo pipefail
source=$1
package_build=$2
probe=$3
helpers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/installed_helpers.sh
# shellcheck source=tests/installed_helpers.sh
. "$helpers"
command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed: no Debian package is built here"
work=$(mktemp -d)
pids=() groups=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

deb=$(QV_PACKAGE_REUSE=1 QV_PACKAGE_BUILD_DIR="$package_build" QV_JOBS="${QV_JOBS:-6}" \
      "$source/scripts/package" 2>"$work/package.log") ||
    { cat "$work/package.log" >&2; fail "scripts/package"; }
[ -f "$deb" ] || fail "scripts/package printed '$deb', which is not a file"
echo "package: $deb"
robot=0
[ -x "$package_build/bin/checkers-robot" ] && robot=1

# The control fields a station keeper's apt reads.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvelante ] || fail "Package: $(field Package)"
grep -qx 'Version: [0-9.]*' <(echo "Version: $(field Version)") || fail "Version: $(field Version)"
field Depends | grep -q 'libqt6widgets6' || fail "Depends has no Qt: $(field Depends)"
[ "$(field Suggests)" = direwolf ] || fail "Suggests: $(field Suggests)"
field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<> ]+>$' || fail "Maintainer: $(field Maintainer)"

root=$work/root
dpkg -x "$deb" "$root"
doc=$root/usr/share/doc/quorvelante
man6=$root/usr/share/man/man6
expected=(usr/bin/checkers usr/share/applications/quorvelante.desktop
          usr/share/icons/hicolor/48x48/apps/quorvelante.png
          usr/share/metainfo/quorvelante.metainfo.xml usr/share/man/man6/checkers.6.gz
          usr/share/doc/quorvelante/README.md usr/share/doc/quorvelante/copyright
          usr/share/doc/quorvelante/changelog.gz)
robot_files=(usr/bin/checkers-robot usr/share/man/man6/checkers-robot.6.gz
             usr/lib/systemd/user/quorvelante-robot.service)
if [ $robot = 1 ]; then expected+=("${robot_files[@]}"); else
    for f in "${robot_files[@]}"; do [ ! -e "$root/$f" ] || fail "$f without the robot"; done
fi
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "the package has no $f"; done
grep -qx 'Exec=/usr/bin/checkers' "$root/usr/share/applications/quorvelante.desktop" ||
    fail "the menu entry does not start /usr/bin/checkers"
if [ $robot = 1 ]; then
    grep -qx 'ExecStart=/usr/bin/checkers-robot --folder %h/.config/quorvelante-robot' \
        "$root/usr/lib/systemd/user/quorvelante-robot.service" || fail "the unit's ExecStart"
fi
for gz in "$man6"/*.gz "$doc/changelog.gz"; do
    # gzip -9n: the header's flags (no file name) and time are zero.
    [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')" = 0000000000 ] || fail "$gz has a name or a time"
done
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -qF "quorvelante ($(field Version))" ||
    fail "the changelog's newest entry is not $(field Version)"

# The checkers of a Debian archive. Errors fail; warnings are listed in the README.
if command -v file >/dev/null; then
    # Stripped in the package, and by a plain cmake --install of the same Release build.
    cmake --install "$package_build" --prefix "$work/plain" >/dev/null
    for bin in "$root"/usr/bin/* "$work"/plain/bin/*; do
        file "$bin" | grep -q ', stripped' || fail "$bin is not stripped"
    done
fi
if command -v lintian >/dev/null; then
    out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$out" ] || echo "$out"
    ! grep -q '^E: ' <<<"$out" || fail "lintian reports errors"
else
    echo "lintian is not installed: not run"
fi
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net "$root/usr/share/metainfo/quorvelante.metainfo.xml" 2>&1) ||
        true
    echo "$out"
    # The one warning that stays: the component's id is the desktop entry's name, not a
    # reversed domain name (see the README).
    ! grep -E '^[EW]: ' <<<"$out" | grep -v ': cid-desktopapp-is-not-rdns ' || fail "appstreamcli"
else
    echo "appstreamcli is not installed: not run"
fi
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$root/usr/share/applications/quorvelante.desktop" 2>&1) ||
        fail "$out"
    ! grep -E ': (error|warning):' <<<"$out" || fail "$out"
fi
if command -v man >/dev/null; then
    for page in "$man6"/*.gz; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man $page"
        [ -z "$out" ] || fail "man $page: $out"
    done
fi

# The installed programs, started from the scratch root with its own home. The root's /usr
# is made read-only, as /usr is to an operator, so that the program reads its settings from
# the user's folder: the probe engine waits for the callsign written there to register, then
# calls the station, which must answer with its tag.
home=$root/home
export HOME=$home XDG_CONFIG_HOME=$home/.config
start_probe() { # CALL NAME: starts the engine, sets $port
    "$probe" "$1" 60 call >"$work/$2.probe" 2>&1 &
    probe_pid=$!
    pids+=("$probe_pid")
    for _ in $(seq 1 100); do grep -q '^port ' "$work/$2.probe" && break; sleep 0.05; done
    port=$(sed -n 's/^port //p' "$work/$2.probe")
    [ -n "$port" ] || fail "the probe engine did not start: $(cat "$work/$2.probe")"
}
settings() { # FOLDER CALL
    mkdir -p "$1"
    printf '[Station setup]\r\nIncomingCall=%s\r\nBeaconInterval=0\r\n[TNC setup]\r\nAGWPort=%s\r\n' \
        "$2" "$port" >"$1/quorvelante.ini"
}
# An installed program in a session of its own, so that it ends with all the processes that
# start it (namespace, timeout, which stays in the group with --foreground) when its group
# is ended; sets $program.
start_read_only() { # NAME COMMAND...
    local name=$1
    shift
    # shellcheck disable=SC2016
    setsid bash -c '. "$1"; shift; run_with_read_only_prefix "$@"' start "$helpers" "$root/usr" \
        "$@" >"$work/$name.log" 2>&1 &
    program=$!
    groups+=("$program")
}
stop() { kill -- "-$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; }
await() { # NAME PROGRAM_PID: the probe's verdict while the program still runs
    local rc=0
    wait "$probe_pid" || rc=$?
    cat "$work/$1.probe"
    if [ $rc -ne 0 ]; then
        cat "$work/$1.log" >&2
        fail "$1 did not come up and answer the call"
    fi
    kill -0 "$2" 2>/dev/null || { cat "$work/$1.log" >&2; fail "$1 stopped"; }
}

start_probe N0PKG checkers
settings "$XDG_CONFIG_HOME/quorvelante" N0PKG
start_read_only checkers env QT_QPA_PLATFORM=offscreen timeout --foreground 90 "$root/usr/bin/checkers"
await checkers "$program"
stop
echo "ok: the installed checkers came up offscreen and answered the probe's call"

if [ $robot = 0 ]; then
    echo "the robot checkers-robot is not built yet: only checkers was checked"
    exit 0
fi
start_probe N0PKG-7 robot
settings "$XDG_CONFIG_HOME/quorvelante-robot" N0PKG-7
start_read_only robot env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout --foreground 90 \
    "$root/usr/bin/checkers-robot" --folder "$XDG_CONFIG_HOME/quorvelante-robot"
await robot "$program"
stop
echo "ok: the installed checkers-robot came up with no display and answered the probe's call"
