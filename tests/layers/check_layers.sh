#!/usr/bin/env bash
# Every include points down: a folder includes from its own layer and the layers below it,
# never from one above. The rules include no Qt at all.
set -u
root=$1
cd "$root" || exit 1

# Each layer, lowest first, with the layers it may include from.
declare -A may_include=(
    [game]="game"
    [pictures]="pictures"
    [controls]="controls pictures"
    [secret_row_window]="secret_row_window controls pictures"
    [main_window]="main_window secret_row_window controls pictures game"
    [app]="app main_window secret_row_window controls pictures game"
)

status=0
for layer in "${!may_include[@]}"; do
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
    done < <(grep -nE '#include "[^/"]+/' "$layer"/*.h "$layer"/*.cpp 2>/dev/null)
done

if grep -nE '#include <Q' game/*.h game/*.cpp; then
    echo "game/ includes Qt"
    status=1
fi
exit "$status"
