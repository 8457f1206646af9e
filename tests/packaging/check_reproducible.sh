#!/usr/bin/env bash
# Builds the package a second time, in another folder, another time zone and under another umask,
# and checks that every .deb is byte for byte the one of the first build.
# usage: check_reproducible.sh BUILD-DEB SOURCE-DIR FIRST-DEB-DIR SECOND-DEB-DIR
set -euo pipefail
build_deb=$1 source_dir=$2 first=$3 second=$4

(umask 0002 && TZ=Pacific/Kiritimati "$build_deb" "$source_dir" "$second" binary) >/dev/null

failures=0
count=0
for deb in "$first"/*.deb; do
    name=${deb##*/}
    count=$((count + 1))
    if [ ! -f "$second/$name" ]; then
        echo "FAIL: the second build made no $name"
        failures=$((failures + 1))
    elif ! cmp "$deb" "$second/$name"; then
        echo "FAIL: $name differs between the two builds"
        command -v diffoscope >/dev/null && diffoscope "$deb" "$second/$name" | head -n 80
        failures=$((failures + 1))
    fi
done
[ "$count" -gt 0 ] || {
    echo "FAIL: the first build left no .deb in $first"
    exit 1
}
[ "$failures" -eq 0 ] || exit 1
echo "OK: $count packages are byte-identical in both builds"
