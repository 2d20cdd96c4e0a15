#!/usr/bin/env bash
# Runs a command against a private Xorg server with the dummy video driver, whose screen can
# really change size (Xvfb's cannot), and stops the server afterwards.
#   with_xorg.sh command [arguments...]
# The server takes the first free display of CLASSROOM_XORG_DISPLAYS (default :30 to :39) and
# starts at 1024 x 768. No server means a failure, never a silent pass.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
displays="${CLASSROOM_XORG_DISPLAYS:-30 31 32 33 34 35 36 37 38 39}"

fail() {
    echo "with_xorg: FAILED: $*" >&2
    exit 1
}

[ $# -ge 1 ] || fail "usage: with_xorg.sh command [arguments...]"
command -v Xorg >/dev/null || fail "no Xorg: install the Debian packages xserver-xorg-core and xserver-xorg-video-dummy"
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || fail "no dummy video driver: install xserver-xorg-video-dummy"
command -v xdpyinfo >/dev/null || fail "no xdpyinfo to see the server answer: install x11-utils"
[ "$(id -u)" -eq 0 ] || fail "Xorg with a private configuration must be started as root"

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-xorg.XXXXXX")"
mkdir "$work/conf.d" # empty: the system's snippets are not wanted
server=""

stop_server() {
    [ -n "$server" ] || return 0
    kill -TERM "$server" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
}
trap 'stop_server; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

started=""
for n in $displays; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xorg ":$n" -config "$here/xorg-dummy.conf" -configdir "$work/conf.d" -noreset -nolisten tcp \
        -novtswitch -logfile "$work/Xorg.$n.log" >"$work/Xorg.$n.out" 2>&1 </dev/null &
    server=$!
    for _ in $(seq 200); do # up to 20 s
        if ! kill -0 "$server" 2>/dev/null; then break; fi
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then
            started=":$n"
            break
        fi
        sleep 0.1
    done
    [ -n "$started" ] && break
    echo "with_xorg: no server on :$n; its log ends:" >&2
    tail -n 15 "$work/Xorg.$n.log" "$work/Xorg.$n.out" >&2 2>/dev/null
    stop_server
done
[ -n "$started" ] || fail "could not start Xorg with the dummy driver on any of the displays $displays"

echo "with_xorg: Xorg (dummy driver) on $started"
DISPLAY="$started" QT_QPA_PLATFORM=xcb "$@"
status=$?
if [ $status -ne 0 ]; then
    echo "with_xorg: the command failed ($status); the server log ends:" >&2
    tail -n 15 "$work/Xorg.${started#:}.log" >&2 2>/dev/null
fi
exit $status
