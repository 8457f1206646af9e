#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, starts the installed game in an X session
# from its desktop entry, reads its manual page, runs the package's autopkgtests, purges the
# package and checks that it left nothing behind. It changes the machine, so it runs only where
# that is asked for: as root, with KLURVA_TEST_DEB_INSTALL=1 or on CI (CI=true), which runs on a
# throwaway machine.
# usage: check_deb_install.sh DEB-DIR APP-ID VERSION PROGRAM X-SESSION WINDOW-CHECK AUTOPKGTESTS
#   AUTOPKGTESTS: the package's folder of autopkgtests, debian/tests
set -euo pipefail
out=$1 app_id=$2 version=$3 program=$4 x_session=$5 window_check=$6 autopkgtests=$7
skip=77

if [ "${KLURVA_TEST_DEB_INSTALL:-0}" != 1 ] && [ "${CI:-}" != true ]; then
    echo "SKIP: installing the package changes this machine; set KLURVA_TEST_DEB_INSTALL=1 (as root) to allow it"
    exit $skip
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root"
    exit $skip
fi
# Two test runs on one machine (two build trees, say) must not install and purge the game
# under each other's feet: one waits for the other.
exec 9>/run/lock/klurva-deb-install-test.lock
flock -w 900 9 || {
    echo "FAIL: another run held /run/lock/klurva-deb-install-test.lock for 15 minutes"
    exit 1
}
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

export DEBIAN_FRONTEND=noninteractive
# man-db's sandbox refuses the preloaded libraries of a run under faketime, and man then fails
# without a word; the page read is the one just installed.
export MAN_DISABLE_SECCOMP=1
# Other programs may be using apt at the same time; wait for them rather than fail.
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)
work=$(mktemp -d)
installed=0
# Whatever happens, the machine is left without the package.
clean_up() {
    if [ "$installed" = 1 ]; then
        "${apt[@]}" purge klurva </dev/null >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap clean_up EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Every path that bears the game's name, where a package may put or leave files. Other builds'
# trees on this machine (schroot sessions, chroots, container roots, pbuilder's and sbuild's
# places) come and go with their own jobs while this check runs, and are no part of it; /run
# and /srv, where schroot and chroots live too, are not searched at all.
other_trees=(/var/tmp /var/cache/apt/archives /var/lib/schroot /var/lib/lxc /var/lib/lxd /var/lib/docker /var/lib/containers /var/lib/machines
    /var/cache/pbuilder /var/lib/sbuild /var/lib/mock)
named_paths() {
    local prune=() tree
    for tree in "${other_trees[@]}"; do prune+=(-o -path "$tree"); done
    find /usr /etc /var /opt -xdev \( "${prune[@]:1}" \) -prune -o -name '*klurva*' -print \
        2>/dev/null | LC_ALL=C sort
}
named_paths >"$work/before"

installed=1
"${apt[@]}" install --no-install-recommends "$deb" </dev/null || fail "apt-get cannot install $deb"
[ "$(dpkg-query -W -f='${Status} ${Version}' klurva)" = "install ok installed $version" ] ||
    fail "dpkg does not list klurva $version as installed"
dpkg -L klurva | sort >"$work/owned"
for file in "$program" "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" /usr/share/man/man6/klurva.6.gz; do
    [ -f "$file" ] || fail "$file is not installed$(grep -ls '^path-exclude' /etc/dpkg/dpkg.cfg.d/* |
        sed 's/^/ (dpkg leaves out files by path-exclude in /; s/$/)/')"
    grep -qxF "$file" "$work/owned" || fail "dpkg -L klurva does not list $file"
done

# `man 6 klurva` finds the page and shows it. man-db keeps a formatted copy in /var/cache/man
# when it formats at its standard 80 columns; at 100 it keeps none, so the test adds no file of
# its own to what the purge must leave behind.
page=$(MANPAGER=cat MANWIDTH=100 LC_ALL=C.UTF-8 man 6 klurva 2>&1) || fail "man 6 klurva fails: $page"
grep -q 'klurva - code-breaking board game' <<<"$page" || fail "man 6 klurva shows: $page"
[ "$(man -w 6 klurva)" = /usr/share/man/man6/klurva.6.gz ] ||
    fail "man 6 klurva reads $(man -w 6 klurva), not the package's page"

"$x_session" "$window_check" "/usr/share/applications/$app_id.desktop" ||
    fail "the installed game did not start from its desktop entry in an X session"
# Each of the package's autopkgtests, as autopkgtest runs them: a word on stderr fails a test as
# much as an exit status does.
# shellcheck disable=SC2013 # the field lists the tests as words
for test in $(sed -n 's/^Tests: *//p' "$autopkgtests/control"); do
    "$autopkgtests/$test" 2>"$work/$test.stderr" || fail "the package's autopkgtest $test fails"
    [ ! -s "$work/$test.stderr" ] ||
        fail "the package's autopkgtest $test writes to stderr: $(cat "$work/$test.stderr")"
done

"${apt[@]}" purge klurva </dev/null || fail "apt-get cannot purge klurva"
installed=0
case "$(package_state)" in
"" | not-installed) ;;
*) fail "dpkg still lists klurva after the purge: $(package_state)" ;;
esac
# The folders the package shares with others may stay; none of its files may.
while IFS= read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        fail "$path is still there after the purge"
    fi
done <"$work/owned"
# Only what the purge left and was not there before counts: a path that went away meanwhile was
# another program's to remove.
named_paths >"$work/after"
LC_ALL=C comm -13 "$work/before" "$work/after" >"$work/left"
[ ! -s "$work/left" ] || fail "the purge left paths that were not there before: $(cat "$work/left")"
echo "OK: $deb installs, starts from its desktop entry, has its manual page and purges cleanly"
