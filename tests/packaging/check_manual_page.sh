#!/usr/bin/env bash
# Checks the installed manual page: in section 6, for this version and its release day, formatted
# by man and linted by mandoc without a single warning, and with the NAME line that whatis and
# apropos read.
# usage: check_manual_page.sh ROOT VERSION RELEASE-DATE
# No set -e: a command that fails is told of, not left to end the script without a word.
set -uo pipefail
root=$1 version=$2 date=$3
# man-db's sandbox refuses the preloaded libraries of a build under faketime and man then
# fails without a word; the page is the tree's own, so it needs no sandbox.
export MAN_DISABLE_SECCOMP=1
page=$root/usr/share/man/man6/klurva.6

command -v man >/dev/null || {
    echo "FAIL: man is missing (scripts/install-deps --tests installs man-db)"
    exit 1
}
[ -f "$page" ] || {
    echo "FAIL: $page is not installed"
    exit 1
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

title=$(grep -m 1 '^\.TH ' "$page" || true)
[[ $title == ".TH KLURVA 6 $date \"Klurva $version\" "* ]] ||
    fail "the title line is '$title', not one of section 6 for Klurva $version of $date"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 0 ]; then
    fail "man --warnings failed on the page (status $status): $warnings"
elif [ -n "$warnings" ]; then
    fail "man warns about the page: $warnings"
fi
# mandoc's lint is stricter than groff: an empty link, a line too long for a terminal.
if command -v mandoc >/dev/null; then
    lint=$(mandoc -Tlint "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc -Tlint finds: $lint"
else
    fail "mandoc is missing (scripts/install-deps --tests installs it)"
fi
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man -l "$page" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "man failed on the page (status $status): $shown"
grep -qx '       klurva - code-breaking board game with four hidden coloured balls' <<<"$shown" ||
    fail "the page shows no NAME line for klurva: $shown"
[ "$(lexgrog "$page" 2>/dev/null)" = "$page: \"klurva - code-breaking board game with four hidden coloured balls\"" ] ||
    fail "whatis would not find the page: $(lexgrog "$page" 2>&1)"

[ "$failures" -eq 0 ] || exit 1
echo "OK: $page"
