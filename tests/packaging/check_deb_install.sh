#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, starts the installed game headless,
# removes the package again and checks that it left nothing behind. It changes the machine, so
# it runs only where that is asked for: as root with KLURVA_TEST_DEB_INSTALL=1, on a throwaway
# machine such as CI's.
# usage: check_deb_install.sh DEB-DIR APP-ID VERSION
set -euo pipefail
out=$1 app_id=$2 version=$3
skip=77

if [ "${KLURVA_TEST_DEB_INSTALL:-0}" != 1 ]; then
    echo "SKIP: installing the package changes this machine; set KLURVA_TEST_DEB_INSTALL=1 (as root) to allow it"
    exit $skip
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root"
    exit $skip
fi
# dpkg's own word for the package: empty or not-installed when this machine has never had it.
package_state() { dpkg-query -W -f='${db:Status-Status}' klurva 2>/dev/null || true; }
case "$(package_state)" in
"" | not-installed) ;;
*)
    echo "SKIP: a klurva package is already on this machine ($(package_state)); leaving it alone"
    exit $skip
    ;;
esac

deb=$out/klurva_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    echo "FAIL: no $deb"
    exit 1
}

files=(
    /usr/bin/klurva
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
)
for size in 16 24 32 48 64 128 256; do
    files+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done

export DEBIAN_FRONTEND=noninteractive
installed=0
game=
home=$(mktemp -d)
# Whatever happens, the machine is left without the package and without a running game.
clean_up() {
    if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
        kill -KILL "$game" 2>/dev/null || true
    fi
    if [ "$installed" = 1 ]; then
        apt-get remove -y -qq klurva </dev/null >/dev/null 2>&1 || true
    fi
    rm -rf "$home"
}
trap clean_up EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

installed=1
apt-get install -y -qq --no-install-recommends "$deb" </dev/null || fail "apt-get cannot install $deb"
[ "$(dpkg-query -W -f='${Status} ${Version}' klurva)" = "install ok installed $version" ] \
    || fail "dpkg does not list klurva $version as installed"
dpkg -s klurva >/dev/null || fail "dpkg -s klurva fails"
for file in "${files[@]}"; do
    [ -f "$file" ] || fail "$file is not installed"
done

# The game must start from its installed place, with only the libraries the package pulled in,
# and keep running until it is told to stop. It gets a home of its own, so whatever it keeps
# there goes away with the test.
mkdir -m 700 "$home/runtime"
HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config \
    XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen \
    /usr/bin/klurva </dev/null &
game=$!
sleep 1
kill -0 "$game" 2>/dev/null || {
    status=0
    wait "$game" || status=$?
    game=
    fail "/usr/bin/klurva ended by itself within a second, with status $status"
}
kill -TERM "$game"
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "/usr/bin/klurva is still running 5 seconds after SIGTERM"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 143 ] || fail "/usr/bin/klurva ended with status $status on SIGTERM, not 143"

apt-get remove -y -qq klurva </dev/null || fail "apt-get cannot remove klurva"
installed=0
case "$(package_state)" in
"" | not-installed) ;;
*) fail "dpkg still lists klurva after its removal: $(package_state)" ;;
esac
for file in "${files[@]}"; do
    [ ! -e "$file" ] || fail "$file is still there after the package's removal"
done
echo "OK: $deb installs, starts, stops on SIGTERM and removes cleanly"
