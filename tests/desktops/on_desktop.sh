#!/usr/bin/env bash
# Starts a desktop of the kind schools run, then lets desktop_check run one program on it.
#   on_desktop.sh DESKTOP desktop_check PROGRAM [switches]
# DESKTOP is one of
#   openbox, icewm         that window manager on the X server in $DISPLAY (with_xorg.sh's Xorg)
#   xkill                  no window manager on $DISPLAY; the program's X connection is killed
#   sigkill                no window manager on $DISPLAY; the program starts while another client
#                          holds the keyboard, takes it once free, and is killed with SIGKILL while
#                          it holds it, which another client must then be able to take
#   journal-openbox        kontrol on openbox on $DISPLAY with its journal on: the machine's settings
#                          folder (HIDE_FOLDER) hidden and a settings file of the test's own there
#                          under the name of the machine's (SETTINGS_FILE), naming a journal folder
#                          of the test's own; ended by the password, the record then checked
#   hold-openbox, hold-icewm, hold-bare
#                          kontrol on that window manager (bare: none) on $DISPLAY, tried with the
#                          window manager's ways out of a window while another window is open; on
#                          openbox and icewm with Russian and Latin layouts and the X server's
#                          grab-breaking keys on (setxkbmap -option grab:break_actions), which are
#                          tried too, bare with the server's keymap as it starts
#   xvfb-WxH               Xvfb of that size, which cannot switch its mode
#   weston-headless-wayland, weston-headless-xwayland
#                          weston's headless backend (pixman, --debug for weston-screenshooter);
#                          the program talks Wayland, or X11 to weston's Xwayland (with no panel:
#                          see start_weston's caller)
#   weston-x11-wayland, weston-x11-xwayland, weston-x11-keyboard
#                          weston's x11 backend in an Xvfb of its own: its output is the Xvfb's
#                          root window, and XTest input on that Xvfb reaches weston and its clients;
#                          weston-x11-keyboard types into kontrol with weston's on-screen keyboard;
#                          the others first press weston's keys that maximise and leave full screen
#   session-x11            the test-only session's command (CLASSROOM_TEST_SESSION) for X11 in an
#                          Xvfb with no window manager; kontrol ends by its password
#   session-cage           the same command for Wayland: kontrol in cage, on wlroots' x11 backend in
#                          an Xvfb of its own (XTest input on that Xvfb reaches cage), run as the
#                          user nobody since cage refuses to run as root
# "switches" says the program switches the display (kontrol, komplekt, otdelka). A desktop that
# cannot be started is a failure, never a pass or a skip. Set DESKTOP_CHECK_SHOTS to a folder to
# keep the screenshots (running.png, acted.png, after.png) in a subfolder per desktop and program.
set -u
desktop="${1:?desktop}" checker="${2:?desktop_check}" program="${3:?program}" switches="${4:-}"
displays="${CLASSROOM_DESKTOP_DISPLAYS:-80 81 82 83 84 85 86 87 88 89}"

fail() {
    echo "on_desktop: FAILED: $*" >&2
    exit 1
}
need() {
    command -v "$1" >/dev/null || fail "no $1: install the Debian package $2"
}

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-desktop.XXXXXX")"
pids=()
user_folders=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work" "${user_folders[@]}"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

show_log() {
    echo "on_desktop: $1 ends:" >&2
    tail -n 20 "$2" >&2 2>/dev/null
}

# An Xvfb of the given size on the first free display; sets xvfb_display.
start_xvfb() {
    need Xvfb xvfb
    need xdpyinfo x11-utils
    local n pid
    xvfb_display=""
    for n in $displays; do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
        Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 </dev/null &
        pid=$!
        pids+=("$pid")
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            # Ours only when the lock holds our server's pid: another test may have won the display.
            if [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ] &&
                xdpyinfo -display ":$n" >/dev/null 2>&1; then
                xvfb_display=":$n"
                return 0
            fi
            sleep 0.1
        done
        show_log "Xvfb :$n" "$work/xvfb.log"
    done
    fail "could not start Xvfb $1 on any of the displays $displays"
}

# Weston with the given backend options; sets wayland_socket, and xwayland_display when asked.
#   start_weston yes|no PANEL OPTION...   PANEL: where weston's panel goes (top, or none)
start_weston() {
    need weston weston
    local with_xwayland="$1" panel="$2"
    shift 2
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    wayland_socket="classroom-$$"
    # Weston's settings of its own, none of the machine's. No fade-in at its start: weston 14 gives
    # the pointer to no client while it fades in (its first second), so a click then is lost.
    printf '[shell]\nstartup-animation=none\npanel-position=%s\n' "$panel" >"$work/weston.ini"
    local extra=()
    if [ "$with_xwayland" = yes ]; then
        need Xwayland xwayland
        extra+=(--xwayland)
        # Weston's Xwayland listens in /tmp/.X11-unix, which an X server makes when it is missing
        # (a /tmp of a container's own) and weston does not: weston 14 then crashes.
        [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix || fail "cannot make /tmp/.X11-unix"
    fi
    weston "$@" --config="$work/weston.ini" --socket="$wayland_socket" --idle-time=0 --log="$work/weston.log" \
        "${extra[@]}" </dev/null >"$work/weston.out" 2>&1 &
    pids+=("$!")
    for _ in $(seq 100); do
        kill -0 "${pids[-1]}" 2>/dev/null || break
        if [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] &&
            { [ "$with_xwayland" != yes ] || grep -q 'xserver listening on display' "$work/weston.log"; }; then
            break
        fi
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] || { show_log weston "$work/weston.log"; fail "weston did not start"; }
    xwayland_display=""
    if [ "$with_xwayland" = yes ]; then
        xwayland_display="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | tail -n 1)"
        [ -n "$xwayland_display" ] || { show_log weston "$work/weston.log"; fail "weston started no Xwayland"; }
        # Xwayland itself starts at the first X client; make sure it answers.
        DISPLAY="$xwayland_display" timeout 20 xdpyinfo >/dev/null 2>&1 ||
            { show_log weston "$work/weston.log"; fail "weston's Xwayland on $xwayland_display does not answer"; }
    fi
    echo "on_desktop: weston $* on $wayland_socket${xwayland_display:+, Xwayland on $xwayland_display}"
}

# The window manager on $DISPLAY, with a home of its own so that no personal settings count.
start_wm() {
    need xprop x11-utils
    export HOME="$work/home"
    mkdir -p "$HOME"
    case "$1" in
        openbox) need openbox openbox; openbox --sm-disable >"$work/wm.log" 2>&1 </dev/null & ;;
        icewm) need icewm icewm; icewm >"$work/wm.log" 2>&1 </dev/null & ;;
    esac
    pids+=("$!")
    for _ in $(seq 100); do
        kill -0 "${pids[-1]}" 2>/dev/null || break
        # An EWMH window manager announces itself on the root window.
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            sleep 0.5 # let it finish setting up (icewm maps its panel)
            echo "on_desktop: $1 runs on $DISPLAY"
            return 0
        fi
        sleep 0.1
    done
    show_log "$1" "$work/wm.log"
    fail "$1 did not start on $DISPLAY"
}

args=(--program "$program")
if [ -n "${DESKTOP_CHECK_SHOTS:-}" ]; then
    export DESKTOP_CHECK_SHOTS="$DESKTOP_CHECK_SHOTS/$desktop-$(basename "$program")"
    mkdir -p "$DESKTOP_CHECK_SHOTS"
fi
[ "$switches" = switches ] && switch_arg=(--switches) || switch_arg=()

# The program on weston: through its Xwayland (yes) or as a native Wayland client (no).
program_on_weston() {
    if [ "$1" = yes ]; then
        export DISPLAY="$xwayland_display" QT_QPA_PLATFORM=xcb
        args+=(--program-display "$DISPLAY")
    else
        unset DISPLAY
        export QT_QPA_PLATFORM=wayland
    fi
}

case "$desktop" in
    openbox | icewm)
        [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under with_xorg.sh"
        start_wm "$desktop"
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --wm --end click "${switch_arg[@]}")
        ;;
    journal-openbox)
        [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under with_xorg.sh"
        start_wm openbox
        mkdir -p "$work/journal" "$work/settings"
        settings="$work/settings/$(basename "${SETTINGS_FILE:?the file of the machine settings}")"
        printf '[journal]\nfolder=%s\n' "$work/journal" >"$settings"
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --wm --end password
               --hide "${HIDE_FOLDER:?the folder of the machine settings}" --settings "$settings"
               --journal "$work/journal" "${switch_arg[@]}")
        ;;
    hold-openbox | hold-icewm | hold-bare)
        # kontrol holds the pupil: the ways out of each window manager, an ordinary window open
        # beside the test, the machine's own password setting hidden (HIDE_FOLDER: its folder).
        [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under with_xorg.sh"
        need xmessage x11-utils
        wm="${desktop#hold-}"
        level=1
        [ "$wm" = icewm ] && level=2
        # icewm's terminal key must really open one, or the test would not see it closed.
        [ "$wm" = icewm ] && need x-terminal-emulator xterm
        if [ "$wm" = bare ]; then
            wm=none
        else
            need setxkbmap x11-xkb-utils
            setxkbmap -layout us,ru -option grab:break_actions || fail "setxkbmap could not set grab:break_actions"
            args+=(--grab-break-actions)
            start_wm "$wm"
        fi
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --hold "$wm" --level "$level"
               --hide "${HIDE_FOLDER:-}" "${switch_arg[@]}")
        ;;
    sigkill)
        [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under with_xorg.sh"
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --end sigkill "${switch_arg[@]}")
        ;;
    xkill)
        [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under with_xorg.sh"
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --end xkill "${switch_arg[@]}")
        ;;
    xvfb-*)
        start_xvfb "${desktop#xvfb-}"
        export DISPLAY="$xvfb_display" QT_QPA_PLATFORM=xcb
        echo "on_desktop: Xvfb ${desktop#xvfb-} on $DISPLAY"
        args+=(--view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" --end click)
        ;;
    weston-headless-wayland | weston-headless-xwayland)
        need weston-screenshooter weston
        xw=no
        [ "$desktop" = weston-headless-xwayland ] && xw=yes
        # Through Xwayland with no panel: weston 14's headless backend puts a full-screen X window
        # under its panel at the window's second frame, a bare X client's as well as the program's
        # (the x11 backend below keeps it over the panel, and there the panel is checked).
        panel=top
        [ "$xw" = yes ] && panel=none
        start_weston "$xw" "$panel" --backend=headless-backend.so --use-pixman --width=1280 --height=800 --debug
        export WAYLAND_DISPLAY="$wayland_socket"
        args+=(--view shot --input none)
        program_on_weston "$xw"
        ;;
    weston-x11-wayland | weston-x11-xwayland | weston-x11-keyboard)
        start_xvfb 1024x768
        outer="$xvfb_display"
        xw=no
        [ "$desktop" = weston-x11-xwayland ] && xw=yes
        DISPLAY="$outer" start_weston "$xw" top --backend=x11-backend.so --use-pixman --width=1024 --height=768
        # The output window is mapped at the top-left corner of the bare Xvfb.
        for _ in $(seq 50); do
            xwininfo -display "$outer" -root -tree 2>/dev/null | grep -q 'Weston Compositor.*1024x768+0+0' && break
            sleep 0.1
        done
        xwininfo -display "$outer" -root -tree 2>/dev/null | grep -q 'Weston Compositor.*1024x768+0+0' ||
            fail "weston's output window is not at 0,0 of $outer"
        export WAYLAND_DISPLAY="$wayland_socket"
        args+=(--view "x11:$outer" --input "weston:$outer" --end click)
        # Weston's own keys for maximise and full screen, then the usual clicks.
        [ "$desktop" = weston-x11-keyboard ] && args+=(--on-screen-keyboard) || args+=(--compositor-requests)
        program_on_weston "$xw"
        ;;
    session-x11 | session-cage)
        session="${CLASSROOM_TEST_SESSION:?CLASSROOM_TEST_SESSION: the test-only session command}"
        start_xvfb 1024x768
        # The password that holds without the teacher's setting: the machine's folder of it hidden.
        args+=(--view "x11:$xvfb_display" --input "x11:$xvfb_display" --end password --hide "${HIDE_FOLDER:-}")
        if [ "$desktop" = session-x11 ]; then
            export DISPLAY="$xvfb_display"
            args+=(--program-display "$DISPLAY" --takes-focus -- "$session" x11 "$program")
        else
            need cage cage
            need setpriv util-linux
            # Cage runs only as an ordinary user: nobody. What nobody runs (the session command and
            # kontrol) is copied into a folder of its own that nobody can reach, with its runtime
            # folder beside it: the clone and the build tree may lie in a private folder (a home of
            # mode 0700, a mktemp -d) that nobody cannot enter.
            as_user=()
            session_copy="$session" program_copy="$program" runtime="$work/runtime"
            if [ "$(id -u)" -eq 0 ]; then
                as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
                user_folder="$(mktemp -d /tmp/classroom-nobody.XXXXXX)" || fail "cannot make a folder for nobody"
                user_folders+=("$user_folder")
                chmod 0711 "$user_folder"
                mkdir -m 0755 "$user_folder/bin"
                session_copy="$user_folder/bin/$(basename "$session")"
                program_copy="$user_folder/bin/$(basename "$program")"
                install -m 0755 "$session" "$session_copy" && install -m 0755 "$program" "$program_copy" ||
                    fail "cannot copy the session command and $program for nobody"
                runtime="$user_folder/runtime"
                mkdir -m 0700 "$runtime" && chown nobody "$runtime" || fail "cannot give $runtime to nobody"
                "${as_user[@]}" test -x "$session_copy" -a -x "$program_copy" -a -w "$runtime" ||
                    fail "nobody cannot reach $user_folder"
            else
                mkdir -m 0700 "$runtime"
            fi
            args+=(-- "${as_user[@]}" env -u WAYLAND_DISPLAY DISPLAY="$xvfb_display" XDG_RUNTIME_DIR="$runtime"
                   WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "$session_copy" wayland "$program_copy")
        fi
        echo "on_desktop: the test-only session ($desktop) on $xvfb_display"
        ;;
    *) fail "unknown desktop $desktop" ;;
esac

"$checker" "${args[@]}"
status=$?
if [ $status -ne 0 ] && [ -e "$work/weston.log" ]; then show_log weston "$work/weston.log"; fi
exit $status
