#!/usr/bin/env bash
# Checks that the installed manual page names every key of the README's table of keys, each as
# a tagged paragraph of its own, so that a key added to the game and its README cannot be
# missing from `man 6 klurva`.
# usage: check_manual_keys.sh README PAGE
set -euo pipefail
readme=$1 page=$2

# The first column of the table under "Without a mouse", without its header and rule.
readme_keys() {
    sed -n '/^### Without a mouse/,/^##/p' "$readme" |
        awk -F'|' '/^\|/ && !/^\|-/ && NR > 1 { gsub(/^ +| +$/, "", $2); print $2 }' |
        grep -vx 'Key'
}

# The tag of every .TP paragraph, as man shows it: the words of .B joined by blanks, those of
# .BR (and the other two-font macros) run together, quotes taken off.
page_tags() {
    awk '
        after_tp {
            line = $0
            joiner = (line ~ /^\.B /) ? " " : ""
            sub(/^\.[A-Z]+ */, "", line)
            tag = ""
            while (line != "") {
                if (substr(line, 1, 1) == "\"") {
                    end = index(substr(line, 2), "\"")
                    word = substr(line, 2, end - 1)
                    line = substr(line, end + 2)
                } else {
                    end = index(line, " ")
                    if (end == 0) end = length(line) + 1
                    word = substr(line, 1, end - 1)
                    line = substr(line, end)
                }
                sub(/^ +/, "", line)
                tag = (tag == "") ? word : tag joiner word
            }
            print tag
        }
        { after_tp = /^\.TP/ }' "$page"
}

[ -f "$page" ] || {
    echo "FAIL: $page is not installed"
    exit 1
}
keys=$(readme_keys)
[ -n "$keys" ] || {
    echo "FAIL: $readme has no table of keys under \"### Without a mouse\""
    exit 1
}
tags=$(page_tags)
missing=0
while IFS= read -r key; do
    if ! grep -qxF -- "$key" <<<"$tags"; then
        echo "FAIL: the manual page has no paragraph for the key '$key' of $readme"
        missing=$((missing + 1))
    fi
done <<<"$keys"
[ "$missing" -eq 0 ] || exit 1
echo "OK: $page tells all $(wc -l <<<"$keys") keys of $readme"
