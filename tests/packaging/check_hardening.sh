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
if ! hardening-check --nocfprotection "$unpacked$program"; then
    echo "FAIL: $program from $deb is not hardened"
    exit 1
fi
echo "OK: $program is hardened"
