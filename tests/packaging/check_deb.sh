#!/usr/bin/env bash
# Builds the Debian package from the build with CPack into a scratch folder and checks its
# control fields, its dependencies on the Qt libraries and the files it carries.
# usage: check_deb.sh CPACK BUILD-DIR OUT-DIR APP-ID VERSION
set -euo pipefail
cpack=$1 build=$2 out=$3 app_id=$4 version=$5

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi

deb=$out/klurva_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $deb; cpack made:"
    ls "$out"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = klurva ] || fail "the package is called '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "the package's section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(field Description)" ] || fail "the package has no description"

depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] \
        || fail "the package does not depend on $library: Depends: $depends"
done

listing=$(dpkg-deb -c "$deb")
contents=$(awk '{ print $NF }' <<<"$listing")
expected=(
    ./usr/bin/klurva
    "./usr/share/applications/$app_id.desktop"
    "./usr/share/metainfo/$app_id.metainfo.xml"
)
for size in 16 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
icons=$(grep -c '^\./usr/share/icons/hicolor/.*\.png$' <<<"$contents" || true)
[ "$icons" -eq 7 ] || fail "the package carries $icons icons, not 7"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/klurva$' <<<"$listing" \
    || fail "/usr/bin/klurva is not an executable owned by root"

if [ "$failures" -ne 0 ]; then
    dpkg-deb -I "$deb"
    exit 1
fi
echo "OK: $deb"
echo "Depends: $depends"
