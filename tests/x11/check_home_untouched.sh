#!/usr/bin/env bash
# An X session keeps its caches to itself, out of the home of whoever runs the tests: the game
# under mutter, whose compositor fills mesa's shader cache, with a fresh home, which must stay
# empty, and the cache made in the session's own home. Mesa falls back on the password file's
# home, not on HOME, when no cache folder is given: the session has to give one.
#
#   check_home_untouched.sh X_SESSION GAME
set -u
x_session=$1
game=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Inside the session: the game for a moment, then where the cache went.
inside='
    "$0" >/dev/null 2>&1 &
    sleep 3
    kill $!
    case ${XDG_CACHE_HOME:-} in
        "$HOME"/*) ;;
        *) echo "the session gives no cache folder of its own: XDG_CACHE_HOME=${XDG_CACHE_HOME:-unset}"; exit 1 ;;
    esac
    [ -d "$XDG_CACHE_HOME/mesa_shader_cache" ] || { echo "mesa made no cache in the session"; exit 1; }
'
if ! why=$(env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" KLURVA_WM=mutter \
        "$x_session" sh -c "$inside" "$game"); then
    echo "check_home_untouched: ${why:-the X session under mutter did not run}" >&2
    exit 1
fi
left=$(find "$home" -mindepth 1 | sed "s|^$home|~|")
if [ -n "$left" ]; then
    echo "check_home_untouched: the X session left in the home:" >&2
    echo "$left" | head -n 20 >&2
    exit 1
fi
echo "check_home_untouched: nothing left in the home, mesa's cache kept in the session"
