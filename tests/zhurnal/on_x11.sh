#!/usr/bin/env bash
# The journal program on a real X server with a window manager (Xvfb and openbox), as a teacher
# starts it on a folder of a class's records: its window shows them (the title counts them), is an
# ordinary window (not full screen, resized by the window manager), shows a record that arrives
# while it is open, shows its print preview on Ctrl+P, and ends on Ctrl+Q.
#   on_x11.sh ZHURNAL CLASS_FOLDER                  the Linux program
#   on_x11.sh --wine ZHURNAL.EXE CLASS_FOLDER       the Windows program under Wine
# CLASS_FOLDER is the tool that writes records as kontrol writes them. With DESKTOP_CHECK_SHOTS set
# to a folder, the screen is kept there as zhurnal-x11.png (zhurnal-wine.png) once the records show.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
wine_run=""
if [ "${1:-}" = --wine ]; then
    wine_run=yes
    shift
fi
program="${1:?zhurnal}" class_folder="${2:?class_folder}"
displays="${CLASSROOM_DESKTOP_DISPLAYS:-80 81 82 83 84 85 86 87 88 89}"
kind=x11
[ -n "$wine_run" ] && kind=wine

fail() {
    echo "zhurnal on $kind: FAILED: $*" >&2
    exit 1
}
ok() { echo "zhurnal on $kind: ok: $*"; }
for tool in Xvfb xdpyinfo openbox xdotool xprop; do
    command -v "$tool" >/dev/null || fail "no $tool (Debian packages xvfb, x11-utils, openbox, xdotool)"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/zhurnal-x11.XXXXXX")"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [ -n "$wine_run" ] && "$wineserver" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# An Xvfb of a teacher's screen on the first free display, ours only when its lock holds our pid.
display=""
for n in $displays; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 </dev/null &
    pid=$!
    pids+=("$pid")
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        if [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
            display=":$n"
            break
        fi
        sleep 0.1
    done
    [ -n "$display" ] && break
done
[ -n "$display" ] || fail "no Xvfb on any of the displays $displays"
export DISPLAY="$display"
openbox --sm-disable >"$work/openbox.log" 2>&1 </dev/null &
pids+=($!)
sleep 1

records="$work/journal"
"$class_folder" "$records" >/dev/null || fail "the class's records were not written"
count=$(ls "$records" | wc -l)
export HOME="$work/home"
mkdir -p "$HOME"
if [ -n "$wine_run" ]; then
    . "$here/../windows/wine_env.sh"
    [ -x "$wine" ] || fail "no 64-bit Wine: install the Debian package wine64"
    [ -f "$program" ] || fail "no $program: build the Windows programs first (./dev.sh windows)"
    export WINEPREFIX="$work/prefix"
    new_wine_prefix || fail "Wine made no prefix"
    # The Windows program names the folder as Windows does: Wine's drive Z: is the Linux root.
    folder="$("$wine" winepath -w "$records" 2>/dev/null | tr -d '\r')"
    [ -n "$folder" ] || fail "winepath gave no Windows path for $records"
    "$wine" "$program" "$folder" >"$work/program.log" 2>&1 &
else
    folder="$records"
    XDG_RUNTIME_DIR="$work" "$program" "$folder" >"$work/program.log" 2>&1 &
fi
program_pid=$!
pids+=("$program_pid")

# The window, titled by the program with the count of the records it shows.
window=""
for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name "Журнал теста — $count записей" 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
[ -n "$window" ] || { tail -n 20 "$work/program.log" >&2; fail "no window titled with $count records (titles: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"; }
ok "the window shows the $count records of $folder: \"$(xdotool getwindowname "$window")\""

# An ordinary window: not full screen, and the window manager can size it.
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && fail "the window is full screen"
xdotool windowsize --sync "$window" 1000 640 2>/dev/null
sleep 0.5
size="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
[ "$size" = 1000x640 ] || fail "the window manager could not size the window to 1000x640 (it is $size)"
ok "an ordinary window, not full screen, sized by the window manager to $size"
xdotool windowsize --sync "$window" 1280 720 2>/dev/null
sleep 1

if [ -n "${DESKTOP_CHECK_SHOTS:-}" ] && command -v import >/dev/null; then
    mkdir -p "$DESKTOP_CHECK_SHOTS"
    import -window root "$DESKTOP_CHECK_SHOTS/zhurnal-$kind.png" 2>/dev/null
fi

# A pupil finishes while it is open: the record shows without the teacher doing anything.
"$class_folder" "$records" 1 >/dev/null || fail "the arriving record was not written"
arrived=""
for _ in $(seq 150); do
    if xdotool search --onlyvisible --name "Журнал теста — $((count + 1)) запис" >/dev/null 2>&1; then arrived=yes; break; fi
    sleep 0.2
done
[ -n "$arrived" ] || fail "the record that arrived is not shown: \"$(xdotool getwindowname "$window")\""
ok "a record that arrived shows: \"$(xdotool getwindowname "$window")\""

# Ctrl+P shows the report's pages in Qt's print preview, from which the system prints (under Wine,
# which has no printer, into a PDF file); Escape closes it.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+p
preview=""
for _ in $(seq 100); do
    preview="$(xdotool search --onlyvisible --name "^Печать журнала$" 2>/dev/null | head -n 1)"
    [ -n "$preview" ] && break
    sleep 0.2
done
[ -n "$preview" ] || fail "Ctrl+P showed no print preview"
sleep 2
if [ -n "${DESKTOP_CHECK_SHOTS:-}" ] && command -v import >/dev/null; then
    import -window root "$DESKTOP_CHECK_SHOTS/zhurnal-$kind-preview.png" 2>/dev/null
fi
xdotool windowactivate --sync "$preview" 2>/dev/null
xdotool key --clearmodifiers Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name "^Печать журнала$" >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name "^Печать журнала$" >/dev/null 2>&1 && fail "Escape did not close the print preview"
ok "Ctrl+P showed the print preview, Escape closed it"

# Ctrl+Q ends it.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
ok "Ctrl+Q ended it"
