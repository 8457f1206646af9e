#!/usr/bin/env bash
# Every include points down: a folder includes from its own layer and the layers below it,
# never from one above. The rules include no Qt at all. The platforms' own headers (X11, xcb,
# Windows) are included in desktop/ alone, each in its own half, and the layers above see
# desktop/ only through its shared headers.
set -u
root=$1
cd "$root" || exit 1

# Each layer, lowest first, with the layers it may include from.
declare -A may_include=(
    [game]="game"
    [pictures]="pictures"
    [speech]="speech pictures game"
    [desktop]="desktop"
    [controls]="controls speech pictures"
    [secret_row_window]="secret_row_window controls speech desktop pictures"
    [main_window]="main_window secret_row_window controls speech desktop pictures game"
    [app]="app main_window secret_row_window controls speech desktop pictures game"
)

sources_of() {
    find "$1" -name '*.h' -o -name '*.cpp' | sort
}

status=0
for layer in "${!may_include[@]}"; do
    [ -d "$layer" ] || { echo "layer $layer/ is missing"; status=1; continue; }
    while IFS=: read -r file line include; do
        target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
        allowed=no
        for below in ${may_include[$layer]}; do
            [ "$target" = "$below" ] && allowed=yes
        done
        if [ "$allowed" = no ]; then
            echo "$file:$line: $layer/ includes from $target/: $include"
            status=1
        fi
        if [ "$target" = desktop ] && [ "$layer" != desktop ] && grep -qE '"desktop/[^"]+/' <<<"$include"; then
            echo "$file:$line: $layer/ reaches into a platform's half of desktop/: $include"
            status=1
        fi
    done < <(sources_of "$layer" | xargs grep -nE '#include "[^/"]+/' /dev/null)
done

# Headers of the X server and of Windows, as the program's own code would include them.
x11_headers='#include <(xcb/|X11/)'
windows_headers='#include <([a-z0-9_]+\.h)>' # C headers of the platform; filtered below
is_windows_header() {
    grep -qiE '<(windows|winuser|windef|winbase|dwmapi|uiautomation[a-z]*|ole2|oleauto|objbase|shellapi|shlobj|wincon|ntdef|combaseapi|unknwn)\.h>' <<<"$1"
}
program_sources=$(for layer in "${!may_include[@]}"; do sources_of "$layer"; done)
while read -r file; do
    [ -n "$file" ] || continue
    while IFS=: read -r line include; do
        case "$file" in
        desktop/x11/*) is_windows_header "$include" || continue ;;
        desktop/windows/*) grep -qE "$x11_headers" <<<"$include" || continue ;;
        *) grep -qE "$x11_headers" <<<"$include" || is_windows_header "$include" || continue ;;
        esac
        echo "$file:$line: a platform's header outside its half of desktop/: $include"
        status=1
    done < <(grep -nE "$x11_headers|$windows_headers" "$file")
done <<<"$program_sources"

if grep -nE '#include <Q' game/*.h game/*.cpp; then
    echo "game/ includes Qt"
    status=1
fi
exit "$status"
