#!/usr/bin/env bash
# Installs the build the way a distribution does (prefix /usr, under DESTDIR) into a scratch root
# and checks that the program, the desktop entry, the metainfo and every icon land where a
# desktop looks for them, that the manual page lands where man looks for it, and that nothing
# else is installed.
# usage: check_install.sh CMAKE BUILD-DIR ROOT APP-ID PROGRAM
#   PROGRAM: where the install puts the game under the prefix /usr, e.g. /usr/games/klurva
set -euo pipefail
cmake=$1 build=$2 root=$3 app_id=$4 program=$5

rm -rf "$root"
if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1; then
    cat "$root.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

expected=(
    "${program#/}"
    usr/share/man/man6/klurva.6
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
expected+=("usr/share/icons/hicolor/scalable/apps/$app_id.svg")

failures=0
for file in "${expected[@]}"; do
    if [ ! -f "$root/$file" ]; then
        echo "FAIL: /$file is not installed"
        failures=$((failures + 1))
    fi
done
if [ ! -x "$root$program" ]; then
    echo "FAIL: $program cannot be run"
    failures=$((failures + 1))
fi

# Test programs or build leftovers must never reach a user's machine; documents may.
while IFS= read -r file; do
    file=${file#"$root/"}
    case " ${expected[*]} " in
    *" $file "*) ;;
    *)
        if [[ $file != usr/share/doc/klurva/* ]]; then
            echo "FAIL: /$file is installed but belongs to no part of the game"
            failures=$((failures + 1))
        fi
        ;;
    esac
done < <(find "$root" -type f -o -type l)

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "OK: ${#expected[@]} files installed under $root"
