#!/usr/bin/env bash
# Builds the Debian package the way a maintainer does, from a clean copy of the source tree and
# its upstream tarball (scripts/orig-tarball), so that the tree itself never gets a build's
# leftovers (debian/.debhelper, obj-*, ...). The suite is not run again inside the package build
# (nocheck).
# usage: build_deb.sh SOURCE-DIR OUT-DIR full|binary
#   full: source and binary packages (dpkg-buildpackage -us -uc); binary: -b only.
set -euo pipefail
source_dir=$1 out=$2 kind=$3

case "$kind" in
full) what=() ;;
binary) what=(-b) ;;
*)
    echo "usage: $0 SOURCE-DIR OUT-DIR full|binary" >&2
    exit 2
    ;;
esac

rm -rf "$out"
copy=$out/klurva
mkdir -p "$copy"
# What git tracks or would track, as it stands in the tree; without git, all but the build trees.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (
        cd "$source_dir"
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                # A tracked file deleted in the tree is left out, as it is from the next commit.
                if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
            done |
            tar -c --null --no-recursion -T -
    ) | tar -x -C "$copy"
else
    tar -c -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./out \
        --exclude='./obj-*' . | tar -x -C "$copy"
fi
[ -f "$copy/debian/control" ] || {
    echo "FAIL: the copy of $source_dir has no debian/control"
    exit 1
}

# The source package is 3.0 (quilt): the upstream tarball beside the copy, made from the very
# files copied, so that the tree's uncommitted changes are upstream's, not a patch of Debian's.
"$source_dir/scripts/orig-tarball" --files "$copy" "$out" >/dev/null

# The build must not pick up the caller's make jobs or flags; it gets Debian's own.
unset MAKEFLAGS MFLAGS MAKELEVEL CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
export DEB_BUILD_OPTIONS="nocheck parallel=2" DEB_BUILD_PROFILES=nocheck
if ! (cd "$copy" && dpkg-buildpackage -us -uc "${what[@]}") >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log"
    echo "FAIL: dpkg-buildpackage failed; the whole log is $out/build.log"
    exit 1
fi
ls "$out"/*.deb
