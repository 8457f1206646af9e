#!/usr/bin/env bash
# Runs lintian, pedantic, on the source and binary packages of one build: no error and no warning
# may be left, and every info or pedantic tag and every override must be one the project has
# looked at and accepted (the list names why each stays).
# usage: check_lintian.sh DEB-DIR ACCEPTED-TAGS VERSION
set -euo pipefail
out=$1 accepted=$2 version=$3
changes=$out/klurva_${version}_$(dpkg --print-architecture).changes
[ -f "$changes" ] || {
    echo "FAIL: no $changes"
    exit 1
}

# lintian says on stderr that it would rather not run as root; that is all it says there.
report=$(lintian --pedantic --display-info --display-experimental --show-overrides \
    --fail-on none "$changes" 2>"$out/lintian.stderr")
echo "$report"

failures=0
while IFS= read -r line; do
    [ -n "$line" ] || continue
    case "$line" in
    N:*) ;; # an override's comment, shown above its O: line
    E:* | W:* | X:*)
        echo "FAIL: $line"
        failures=$((failures + 1))
        ;;
    *)
        # "I: klurva source: superficial-tests [debian/tests/control]" -> "I: superficial-tests"
        tag=$(sed -E 's/^([A-Z]): [^:]+: ([^ ]+).*/\1: \2/' <<<"$line")
        if ! grep -qxF "$tag" <(sed -E 's/[[:space:]]*#.*//' "$accepted"); then
            echo "FAIL: $tag is not among the accepted tags in $accepted"
            failures=$((failures + 1))
        fi
        ;;
    esac
done <<<"$report"
[ "$failures" -eq 0 ] || exit 1
echo "OK: lintian --pedantic reports no error and no warning, and only accepted notes"
