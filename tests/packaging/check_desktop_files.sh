#!/usr/bin/env bash
# Checks the installed desktop entry and AppStream metainfo with the validators that desktops and
# software centres use, and that both name the game, its icon and its program consistently.
# usage: check_desktop_files.sh ROOT APP-ID VERSION PROGRAM
#   PROGRAM: where the install puts the game, e.g. /usr/games/klurva
set -euo pipefail
root=$1 app_id=$2 version=$3 program=$4
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/install-deps --tests installs it)"
        exit 1
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! desktop-file-validate "$desktop"; then
    fail "desktop-file-validate rejects $desktop"
fi
# Pedantic: notes that are no fault are printed, and only faults fail. The net is not asked,
# since the screenshot's and homepage's addresses need not be reachable from a build machine.
if ! appstreamcli validate --pedantic --no-net "$metainfo"; then
    fail "appstreamcli rejects $metainfo"
fi
# The tree check also looks up the desktop entry and the icons the metainfo refers to.
if ! appstreamcli validate-tree --no-net "$root"; then
    fail "appstreamcli rejects the installed tree $root"
fi

for line in \
    "Type=Application" \
    "Name=Klurva" \
    "Name[sv]=Klurva" \
    "Comment=Break the hidden row of four coloured balls" \
    "Comment[sv]=Knäck den hemliga raden av fyra färgade kulor" \
    "Icon=$app_id" \
    "Exec=$program" \
    "Terminal=false" \
    "Categories=Game;BoardGame;" \
    "Actions=marks;" \
    "[Desktop Action marks]" \
    "Name[sv]=Spela med märken" \
    "Exec=$program --marks"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line $line"
done
[ -x "$root$program" ] || fail "the desktop entry runs $program, which is not installed"
[ -f "$root/usr/share/icons/hicolor/32x32/apps/$app_id.png" ] \
    || fail "the desktop entry's icon $app_id is not in the hicolor theme"

for text in \
    '<component type="desktop-application">' \
    "<id>$app_id</id>" \
    '<metadata_license>CC0-1.0</metadata_license>' \
    '<project_license>MIT</project_license>' \
    '<name xml:lang="sv">Klurva</name>' \
    '<summary>Break the hidden row of four coloured balls</summary>' \
    '<summary xml:lang="sv">Knäck den hemliga raden av fyra färgade kulor</summary>' \
    "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    '<content_rating type="oars-1.1"/>' \
    '<binary>klurva</binary>' \
    "<release version=\"$version\"" \
    '<screenshot type="default">' \
    '<lang>sv</lang>' \
    '<control>pointing</control>' \
    '<control>keyboard</control>'; do
    grep -qF "$text" "$metainfo" || fail "the metainfo lacks $text"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "OK: the desktop entry and the metainfo are valid"
