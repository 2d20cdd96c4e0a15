#!/usr/bin/env bash
# Builds and tests a clone on another Debian release, in a root of that release made with debootstrap
# from the Debian archive apt already uses, checked with the same keyring.
#   debian_root.sh prepare SUITE          makes the root once, or brings it up to date (apt-get upgrade)
#                                         with what dev.sh installs for these tests; prints its folder
#   debian_root.sh test SUITE [CLONE]     builds CLONE (default: this clone) in the root, benchmarks
#                                         included, and runs its tests labelled offscreen, display,
#                                         package, openbox and hold-openbox (ctest -L), or those
#                                         whose label matches CLASSROOM_ROOT_LABELS (a ctest -L
#                                         regular expression, e.g. '^weston-' for weston's)
# The root lives outside the clone and is made once per machine:
#   ${CLASSROOM_CACHE:-/var/cache/sewing-classroom}/debian-SUITE-root
# (for a user other than root ~/.cache/sewing-classroom, the root entered through sudo). It is made
# in a temporary folder beside it and only renamed to that name once complete, so an interrupted run
# leaves nothing that a later one would use. One run at a time uses a root (a lock beside it).
#
# Each run enters the root in namespaces of its own: mounts (/proc, /sys, /dev, /dev/pts, /tmp, /run
# and the clone, read-only, at /src), so nothing stays mounted when the run is killed; process ids,
# so nothing it started outlives it; and, for the build and the tests, the network, so their X
# servers never meet the machine's (an X server's abstract socket is per network namespace). The
# build folder is the root's own /build, made afresh each run; ccache in the root keeps the
# compiler's work between runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
say() { echo "debian_root: $*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

# The tests a second release runs: the screens offscreen, the display switch on Xorg, the package
# installed and started, each program under openbox and kontrol's hold there.
TEST_LABELS="${CLASSROOM_ROOT_LABELS:-^(offscreen|display|package|openbox|hold-openbox)$}"

# Inside the namespaces (run by "enter" below): mount, run the command chrooted, and exit with it.
# Bash stays process 1 of the namespace so that it reaps the processes orphaned inside; a signal
# to it ends it, and the kernel then ends every process of the namespace (process 1 gets only the
# signals it has a handler for, hence the trap).
if [ "${1:-}" = __inside ]; then
    root="$2" clone="$3"
    shift 3
    mount --make-rprivate /
    # The root a mount of its own, so that inside it / is a mount point, as on a machine: a test
    # there may make a mount namespace of its own (unshare --propagation private).
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=0755 tmpfs "$root/run"
    mkdir -p "$root/src"
    if [ -n "$clone" ]; then
        mount --bind "$clone" "$root/src"
        mount -o remount,bind,ro "$root/src"
    fi
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    # In a network namespace of its own only the loopback device is there, and it starts down.
    ip link set lo up 2>/dev/null || true
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive \
        ${CLASSROOM_XORG_DISPLAYS:+CLASSROOM_XORG_DISPLAYS="$CLASSROOM_XORG_DISPLAYS"} \
        ${CLASSROOM_DESKTOP_DISPLAYS:+CLASSROOM_DESKTOP_DISPLAYS="$CLASSROOM_DESKTOP_DISPLAYS"} \
        "$@" <&0 &
    trap 'exit 143' TERM INT HUP
    status=0
    wait $! || status=$?
    exit $status
fi

action="${1:-}" suite="${2:-}"
case "$action" in prepare | test) ;; *) echo "usage: $0 prepare|test SUITE [CLONE]" >&2; exit 2 ;; esac
[ -n "$suite" ] || { echo "usage: $0 prepare|test SUITE [CLONE]" >&2; exit 2; }
clone="$(cd "${3:-$here/..}" && pwd)"

# As root the machine's cache, which CI and every clone share; otherwise the user's own, with the
# root made and entered through sudo.
if [ "$(id -u)" -eq 0 ]; then
    cache="${CLASSROOM_CACHE:-/var/cache/sewing-classroom}"
else
    cache="${CLASSROOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sewing-classroom}"
    exec sudo CLASSROOM_CACHE="$cache" CLASSROOM_XORG_DISPLAYS="${CLASSROOM_XORG_DISPLAYS:-}" \
        CLASSROOM_DESKTOP_DISPLAYS="${CLASSROOM_DESKTOP_DISPLAYS:-}" CLASSROOM_ROOT_LABELS="${CLASSROOM_ROOT_LABELS:-}" \
        "$0" "$action" "$suite" "$clone"
fi
for tool in debootstrap unshare chroot flock ip; do
    command -v "$tool" >/dev/null || fail "no $tool: ./dev.sh test installs it (debootstrap, util-linux, iproute2)"
done
root="$cache/debian-$suite-root"
mkdir -p "$cache"

# One run at a time per root: a second one waits.
exec 9>"$root.lock"
if ! flock -n 9; then
    say "waiting for another run on $root"
    flock 9
fi

# enter online|offline COMMAND...: COMMAND in the root, in namespaces of its own.
enter() {
    local net=()
    [ "$1" = offline ] && net=(--net)
    shift
    unshare --mount --propagation private --pid --fork --kill-child "${net[@]}" \
        bash "$here/debian_root.sh" __inside "$target" "$clone" "$@"
}

# The archive apt uses on this machine and the keyring it checks it with: the first source of the
# machine's own release.
host_suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$host_suite" ] || fail "/etc/os-release names no release (VERSION_CODENAME)"
archive_sources() {
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -e "$list" ] || continue
        # Types: deb stanzas only (deb-src lines added for building Qt are not wanted).
        awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*(^| )deb( |\n|$)/' "$list"
    done
}
mirror="$(archive_sources | awk -v s="$host_suite" '
    /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s && !found) found = uri }
    /^$/ { uri = "" } END { print found }')"
keyring="$(archive_sources | awk -v s="$host_suite" '
    /^URIs:/ { key = "" } /^Signed-By:/ { key = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) hit = 1 }
    /^$/ { if (hit && !found) found = key; hit = 0 } END { if (hit && !found) found = key; print found }')"
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
    mirror="$(awk -v s="$host_suite" '$1 == "deb" && $3 == s && $2 !~ /^\[/ { print $2; exit }' /etc/apt/sources.list)"
fi
[ -n "$mirror" ] || fail "no Debian archive found among apt's sources for $host_suite"
keyring="${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}"
[ -f "$keyring" ] || fail "no keyring $keyring"

# The same sources as the machine's, for the other release: each stanza of the machine's release
# (the release itself, its updates and its security archive) with the suite names changed.
write_sources() {
    archive_sources | sed "/^Suites:/ s/\b$host_suite\b/$suite/g" | grep -v '^#' | cat -s \
        >"$1/etc/apt/sources.list.d/debian.sources"
    rm -f "$1/etc/apt/sources.list"
}

# Brings the root's packages up to date and installs what dev.sh installs for these tests; the
# recommended qt6-wayland stays in apt's cache, so that the package test, which removes it and puts
# it back, needs no network. So do the package's own dependencies that are not there already
# (xdg-utils, passwd), with what they recommend, as apt brings them when that test installs it.
update_root() {
    enter online bash -c 'set -e
        apt-get update -qq
        apt-get upgrade -y -qq >/dev/null
        /src/dev.sh install root
        apt-get install -y -qq xdg-utils passwd >/dev/null
        apt-get install -y -qq --download-only --reinstall qt6-wayland >/dev/null'
}

fresh=""
if [ ! -d "$root" ]; then
    rm -rf "$root".new.*
    target="$(mktemp -d "$root.new.XXXXXX")"
    chmod 0755 "$target"
    say "making a Debian $suite root in $root from $mirror (once per machine)"
    # debootstrap mounts /proc and /sys into the root itself: in a mount namespace of its own.
    unshare --mount --propagation private \
        debootstrap --variant=minbase --keyring="$keyring" "$suite" "$target" "$mirror" >"$target.log" 2>&1 ||
        { tail -n 20 "$target.log" >&2; fail "debootstrap failed (log: $target.log)"; }
    write_sources "$target"
    # No service starts inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
    chmod 0755 "$target/usr/sbin/policy-rc.d"
    update_root >>"$target.log" 2>&1 || { tail -n 20 "$target.log" >&2; fail "installing the packages failed (log: $target.log)"; }
    rm -f "$target.log"
    mv "$target" "$root"
    fresh=1
    say "the root is ready: $root"
fi
target="$root"

case "$action" in
    prepare)
        log="$(mktemp)"
        # A root that cannot be brought up to date (the archive out of reach for a moment) is still
        # tested as it is: it was complete when it was made.
        if [ -z "$fresh" ] && ! update_root >"$log" 2>&1; then
            tail -n 20 "$log" >&2
            say "WARNING: could not bring $root up to date; it is used as it is"
        fi
        rm -f "$log"
        echo "$root"
        ;;
    test)
        say "building $clone in the Debian $suite root"
        enter offline bash -c 'set -e
            rm -rf /build
            mkdir /build
            export CCACHE_DIR=/var/cache/ccache
            cmake -S /src -B /build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
                -DCLASSROOM_BUILD_BENCHMARKS=ON >/build/configure.log 2>&1 || { cat /build/configure.log; exit 1; }
            cmake --build /build -j"$(nproc)"
            echo "debian_root: $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(dpkg-query -W -f="\${Version}" qt6-base-dev)"
            ctest --test-dir /build --output-on-failure -j"$(nproc)" -L "$1"' bash "$TEST_LABELS"
        ;;
esac
