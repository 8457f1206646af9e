#!/usr/bin/env bash
# Unpacks the Debian package and checks the game's binary with hardening-check: position
# independent, stack protector, fortified functions where there are any, full RELRO and
# immediate binding. Control-flow protection is not asked for: Debian 12 builds without it, and
# its C library's start files carry no such mark, so no program linked there can have it.
# usage: check_hardening.sh DEB-DIR VERSION PROGRAM
set -euo pipefail
out=$1 version=$2 program=$3
deb=$out/klurva_${version}_$(dpkg --print-architecture).deb
command -v hardening-check >/dev/null || {
    echo "FAIL: hardening-check is missing (scripts/install-deps --tests installs devscripts)"
    exit 1
}
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if hardening-check --nocfprotection "$unpacked$program"; then
    echo "OK: $program is hardened"
    exit 0
fi
# hardening-check finds fortification only by the checked calls it leaves in a binary. A
# program whose every memcpy has a size known only at run time keeps none, although it was
# built fortified; then the build log must show that every compile had it.
report=$(hardening-check --nocfprotection --nofortify "$unpacked$program") || {
    echo "$report"
    echo "FAIL: $program from $deb is not hardened"
    exit 1
}
log=$out/build.log
compiles=$(grep -E '/usr/bin/c\+\+ .* -c ' "$log" | grep -vc -- ' -dM ' || true)
fortified=$(grep -E '/usr/bin/c\+\+ .* -c ' "$log" | grep -v -- ' -dM ' | grep -E -- '-D_FORTIFY_SOURCE=[23]' | grep -c -- '-O[23s]' || true)
if [ "$compiles" -eq 0 ] || [ "$fortified" -ne "$compiles" ]; then
    echo "FAIL: $fortified of $compiles compiles in $log were fortified (-D_FORTIFY_SOURCE with -O2)"
    exit 1
fi
echo "OK: $program is hardened; it has no checked call to keep, and all $compiles compiles were fortified"
