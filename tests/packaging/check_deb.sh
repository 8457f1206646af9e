#!/usr/bin/env bash
# Checks the Debian package's control fields, its dependencies on the Qt libraries and that it
# carries exactly the game's files, each with the right owner and mode.
# usage: check_deb.sh DEB-DIR APP-ID VERSION PROGRAM
#   PROGRAM: where the package puts the game, e.g. /usr/games/klurva
set -euo pipefail
out=$1 app_id=$2 version=$3 program=$4

deb=$out/klurva_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    echo "FAIL: no $deb (is the version in debian/changelog $version?)"
    ls "$out"
    exit 1
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = klurva ] || fail "the package is called '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "the package's section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "the package's priority is '$(field Priority)'"
[ -n "$(field Description)" ] || fail "the package has no description"
# Mail to a reserved domain (RFC 2606, RFC 6761) never reaches anyone.
maintainer=$(field Maintainer)
domain=$(sed -nE 's/.*<[^@>]+@([^>]+)>$/\1/p' <<<"$maintainer" | tr '[:upper:]' '[:lower:]')
case "$domain" in
"") fail "the maintainer '$maintainer' has no mail address" ;;
example.com | example.net | example.org | *.example.com | *.example.net | *.example.org | \
    *.example | *.invalid | *.localhost | localhost | *.test | *.local)
    fail "the maintainer's address is at the reserved domain $domain" ;;
esac

depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] \
        || fail "the package does not depend on $library: Depends: $depends"
done

# Every file, with its mode and owner; the folders are whatever these need.
expected=(
    "-rwxr-xr-x .$program"
    "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
    "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
    "-rw-r--r-- ./usr/share/man/man6/klurva.6.gz"
    "-rw-r--r-- ./usr/share/doc/klurva/copyright"
    "-rw-r--r-- ./usr/share/doc/klurva/changelog.Debian.gz"
    "-rw-r--r-- ./usr/share/lintian/overrides/klurva"
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
expected+=("-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$app_id.svg")
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $1, $NF }' <<<"$listing" | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$files" != "$want" ]; then
    fail "the package's files differ from the game's (< package, > expected):"
    diff <(echo "$files") <(echo "$want") || true
fi
owners=$(awk '$2 != "root/root" { print $2, $NF }' <<<"$listing")
[ -z "$owners" ] || fail "files not owned by root: $owners"

# The desktop entry must start the game wherever the package put it, whatever the PATH.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# The entry's own Exec line, not its actions'.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{/^Exec=/p}' "$unpacked/usr/share/applications/$app_id.desktop" | head -n 1)
[ "$exec_line" = "Exec=$program" ] || fail "the desktop entry says '$exec_line', not 'Exec=$program'"

if [ "$failures" -ne 0 ]; then
    dpkg-deb -I "$deb"
    exit 1
fi
echo "OK: $deb"
echo "Depends: $depends"
