#!/bin/bash
# scripts/check_modules on a copy of the sources: it passes on them as they are, and fails on
# an include planted against the folder order, naming the file and the include, while an
# include within one step of the order stays allowed.
# usage: check_modules_test.sh <source folder>
set -u
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

copy() {
    rm -rf "$work/src"
    mkdir -p "$work/src"
    for folder in app base game agw link beacon dialogs engine views robot; do
        mkdir -p "$work/src/$folder"
        cp "$top/$folder"/*.h "$top/$folder"/*.cpp "$work/src/$folder/" 2>/dev/null
    done
}

copy
"$top/scripts/check_modules" "$work/src" >/dev/null || fail "the sources as they are"

# file, planted include: each runs back up the order.
while read -r file include; do
    copy
    printf '#include "%s"\n' "$include" >>"$work/src/$file"
    if out=$("$top/scripts/check_modules" "$work/src" 2>&1); then
        fail "$file including $include passed"
    fi
    grep -qF "$file includes $include, a later folder in the order" <<<"$out" ||
        fail "no fault named for $file including $include: $out"
done <<'PLANTS'
base/text.h game/board.h
game/rules.cpp views/board_view.h
engine/search.cpp link/game_protocol.h
link/link_table.cpp views/monitor_window.h
views/board_view.cpp robot/robot.h
robot/robot.cpp app/station.h
PLANTS

# Folders of one step may include each other.
copy
printf '#include "%s"\n' "beacon/beacon.h" >>"$work/src/dialogs/call_list.cpp"
"$top/scripts/check_modules" "$work/src" >/dev/null || fail "an include within one step"
echo "check_modules holds the folder order"
