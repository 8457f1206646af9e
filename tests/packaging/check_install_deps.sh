#!/usr/bin/env bash
# Runs scripts/install-deps for a user who is root or not, at a terminal or not, with or without
# sudo and with sudo that does or does not want a password, and checks what it runs and says.
# Nothing is installed: the tools the script calls (id, dpkg-query, sudo, apt-get) are stand-ins
# on a PATH of their own that log their calls, and dpkg-query reports some packages missing.
# usage: check_install_deps.sh INSTALL-DEPS
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools=$work/tools
mkdir "$tools"
ln -s "$(command -v bash)" "$tools/bash"
ln -s "$(command -v env)" "$tools/env"
cat >"$tools/id" <<'TOOL'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
TOOL
cat >"$tools/dpkg-query" <<'TOOL'
#!/bin/bash
for package in $FAKE_MISSING; do
    [ "${!#}" = "$package" ] && exit 1
done
printf 'install ok installed'
TOOL
cat >"$work/sudo" <<'TOOL'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
if [ "$1" = -n ]; then
    shift
    if [ "$FAKE_SUDO" = password ]; then
        echo "sudo: a password is required" >&2
        exit 1
    fi
fi
"$@"
TOOL
# Held by another apt, the lists' lock stops the first $FAKE_LOCKED updates; a dead network
# stops every one.
cat >"$tools/apt-get" <<'TOOL'
#!/bin/bash
echo "apt-get($DEBIAN_FRONTEND) $*" >>"$FAKE_LOG"
[[ " $* " == *" update "* ]] || exit 0
if [ "$FAKE_APT" = offline ]; then
    echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease" >&2
    exit 100
fi
updates=$(grep -c ' update ' "$FAKE_LOG")
if [ "$updates" -le "${FAKE_APT#locked}" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
TOOL
cat >"$tools/sleep" <<'TOOL'
#!/bin/bash
echo "sleep $*" >>"$FAKE_LOG"
TOOL
ln -s "$(command -v grep)" "$tools/grep"
chmod +x "$tools/id" "$tools/dpkg-query" "$work/sudo" "$tools/apt-get" "$tools/sleep"

waiting=$(dirname "$script")/apt-get-waiting
apt_update="$waiting update -qq"
apt_install="$waiting install -y -qq --no-install-recommends xdotool lintian"
ran_update="apt-get(noninteractive) -o DPkg::Lock::Timeout=300 update -qq"
ran_install="apt-get(noninteractive) -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends xdotool lintian"
asks="install-deps: cannot install without a password; please run: sudo apt-get install xdotool lintian"
no_sudo="install-deps: sudo is missing; please run as root: apt-get install xdotool lintian"

offline="E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease"

# name | uid | terminal | sudo (none, free, password) | apt (lockedN: the lists' lock held for
# N updates; offline) | argument | status | calls (;-separated) | says
cases=(
    "root installs by itself|0|no|password|locked0|--tests|0|$ran_update;$ran_install|Installing: xdotool lintian"
    "root at a terminal installs by itself|0|yes|password|locked0|--tests|0|$ran_update;$ran_install|Installing: xdotool lintian"
    "without --tests the test tools are not wanted|1000|no|password|locked0||0||"
    "no terminal, sudo without a password|1000|no|free|locked0|--tests|0|sudo -n true;sudo -n $apt_update;$ran_update;sudo -n $apt_install;$ran_install|Installing: xdotool lintian"
    "no terminal, sudo wants a password|1000|no|password|locked0|--tests|1|sudo -n true|$asks"
    "at a terminal sudo may ask|1000|yes|password|locked0|--tests|0|sudo $apt_update;$ran_update;sudo $apt_install;$ran_install|Installing: xdotool lintian"
    "no sudo at all|1000|no|none|locked0|--tests|1||$no_sudo"
    "no sudo at a terminal|1000|yes|none|locked0|--tests|1||$no_sudo"
    "another apt holds the lists' lock a while|0|no|password|locked2|--tests|0|$ran_update;sleep 2;$ran_update;sleep 2;$ran_update;$ran_install|Installing: xdotool lintian"
    "an update that fails otherwise is not asked again|0|no|password|offline|--tests|100|$ran_update|Installing: xdotool lintian
$offline"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r -d '' name uid terminal sudo apt argument want_status want_calls want_says <<<"$case" || true
    want_says=${want_says%$'\n'}
    log=$work/log
    : >"$log"
    rm -f "$tools/sudo"
    [ "$sudo" = none ] || cp "$work/sudo" "$tools/sudo"
    run=(env -i PATH="$tools" HOME="$work" SHELL="$tools/bash" FAKE_UID="$uid" FAKE_SUDO="$sudo"
        FAKE_MISSING="xdotool lintian" FAKE_APT="$apt" FAKE_LOG="$log" "$script" ${argument:+"$argument"})
    status=0
    if [ "$terminal" = yes ]; then
        # script(1) gives the command a terminal of its own and passes on its exit status.
        command=$(printf '%q ' "${run[@]}")
        said=$(script -qec "$command" /dev/null </dev/null 2>&1) || status=$?
    else
        said=$("${run[@]}" </dev/null 2>&1) || status=$?
    fi
    said=${said//$'\r'/}
    calls=$(paste -sd ';' "$log")
    problems=()
    [ "$status" = "$want_status" ] || problems+=("exit status $status, not $want_status")
    [ "$calls" = "$want_calls" ] || problems+=("calls '$calls', not '$want_calls'")
    [ "$said" = "$want_says" ] || problems+=("says '$said', not '$want_says'")
    if [ ${#problems[@]} -ne 0 ]; then
        for problem in "${problems[@]}"; do
            echo "FAIL: $name: $problem"
        done
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "OK: ${#cases[@]} cases"
