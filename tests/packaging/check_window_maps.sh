#!/usr/bin/env bash
# Inside an X session: starts the program as the desktop entry says, with a PATH that leaves out
# the games folder, waits for its window to map, then stops it with SIGTERM.
# usage: check_window_maps.sh DESKTOP-FILE
set -euo pipefail
desktop=$1

# The entry's own Exec line, not its actions'.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$desktop" | head -n 1)
[ -n "$exec_line" ] || {
    echo "FAIL: $desktop has no Exec line"
    exit 1
}
home=$(mktemp -d)
game=
clean_up() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    rm -rf "$home"
}
trap clean_up EXIT
mkdir -m 700 "$home/runtime"
# The entry names the program alone, without arguments or field codes.
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    "$exec_line" </dev/null >"$home/log" 2>&1 &
game=$!

# xdotool waits (--sync) until a visible window of the game's process shows up.
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1) ||
    [ -z "$window" ]; then
    cat "$home/log"
    echo "FAIL: '$exec_line' mapped no window within 20 seconds"
    exit 1
fi
echo "'$exec_line' mapped the window '$(xdotool getwindowname "$window")'"
kill -TERM "$game"
status=0
timeout 5 tail --pid="$game" -f /dev/null || {
    echo "FAIL: the game still runs 5 seconds after SIGTERM"
    exit 1
}
wait "$game" || status=$?
game=
[ "$status" -eq 143 ] || {
    echo "FAIL: the game ended with status $status on SIGTERM, not 143"
    exit 1
}
