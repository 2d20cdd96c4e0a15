#!/usr/bin/env bash
# Runs one of the package's Windows programs under Wine on the X server in $DISPLAY (with_xorg.sh's
# Xorg with the dummy driver, whose mode Wine switches through RandR as Windows would switch the
# display) and lets desktop_check look at it and drive it as a pupil would. No window manager runs:
# the Windows program is its own window system's client.
#   on_wine.sh prepare PREFIX
#       makes the Wine prefix the tests share (the first start of Wine takes a while)
#   on_wine.sh run PREFIX desktop_check PROGRAM.exe END [switches] [--ignored-close] [--probe window_probe.exe]
#              [--rival rival.exe]
#       END as desktop_check takes it, where "close" sends WM_CLOSE to the program's windows
#       (taskkill without /f) and "session" ends the Windows session (WM_QUERYENDSESSION and
#       WM_ENDSESSION, as at log-off); --ignored-close first sends a WM_CLOSE that must change nothing;
#       "journal" (kontrol) ends by the password with the journal on: the machine's registry value
#       set with `wine reg add` for the run (and removed after it, the prefix being shared) names a
#       folder on drive C:, where the record the run leaves is read back from the Linux side; with
#       --journal-views ZHURNAL.EXE ZHURNAL_WINDOW_TEST the teacher then opens that folder in the
#       Windows journal program (its window, titled with the count of records it shows) and in the
#       Linux one (its window test's checks on the folder, offscreen);
#       "journal-list" (kontrol) as "journal" with a class list in the folder, the pupil typing
#       his name in lower case and "е" for "ё" (through rival.exe type): the record must spell it
#       as the list does;
#       "hold" (kontrol) tries the keys that leave a program on Windows and another Windows program
#       (rival.exe) coming forward on a level form, checks with window_probe.exe --in-front that the
#       test stays the foreground window on top, ends by the password and then sends the same keys
#       to the other program, which must be given them;
#       "policy" (kontrol, with --hash-tool password_hash) ends by the password with Group Policy's
#       values written into the registry as its client writes them (REG_SZ under
#       HKLM\Software\Policies\SewingClassroom\kontrol) over the machine's own of other values: the
#       record lands in the policy's folder and none in the machine's own, "5830" and the machine's
#       own password are refused, and the policy's ends the test;
#       "kill" ends the program by taskkill /f, and its display watcher must give the display back;
#       "kill-resized" first sets the display to 640 x 480 from another program, which must stay.
#       A program that switches the display runs with exactly one display-watch.exe beside it,
#       which has ended a moment after the program.
set -u
here="$(cd "$(dirname "$0")" && pwd)"

fail() {
    echo "on_wine: FAILED: $*" >&2
    exit 1
}

. "$here/wine_env.sh"
[ -x "$wine" ] || fail "no 64-bit Wine: install the Debian package wine64"

mode="${1:?prepare or run}"
export WINEPREFIX="${2:?prefix}"
mkdir -p "$(dirname "$WINEPREFIX")"
export WINEPREFIX="$(cd "$(dirname "$WINEPREFIX")" && pwd)/$(basename "$WINEPREFIX")"

if [ "$mode" = prepare ]; then
    new_wine_prefix || fail "Wine made no prefix in $WINEPREFIX"
    echo "on_wine: Wine prefix ready in $WINEPREFIX"
    exit 0
fi

checker="${3:?desktop_check}" exe="${4:?program.exe}" end="${5:?end}"
shift 5
switches="" ignored_close="" probe="" zhurnal_exe="" zhurnal_window_test="" rival="" hash_tool=""
while [ $# -gt 0 ]; do
    case "$1" in
        switches) switches=--switches ;;
        --ignored-close) ignored_close=yes ;;
        --probe) probe="$2"; shift ;;
        --rival) rival="$2"; shift ;;
        --hash-tool) hash_tool="$2"; shift ;;
        --journal-views) zhurnal_exe="$2" zhurnal_window_test="$3"; shift 2 ;;
        *) fail "unknown argument $1" ;;
    esac
    shift
done
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix in $WINEPREFIX (on_wine.sh prepare makes it)"
[ -f "$exe" ] || fail "no $exe: build the Windows programs first (./dev.sh windows)"
[ -n "${DISPLAY:-}" ] || fail "no X server in DISPLAY (run under with_xorg.sh)"

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-wine.XXXXXX")"
journal_key='HKLM\Software\SewingClassroom\kontrol\journal'
exit_key='HKLM\Software\SewingClassroom\kontrol\exit'
policy_key='HKLM\Software\Policies\SewingClassroom'
journal_folder="" machine_folder=""
cleanup() {
    if [ -n "$journal_folder" ]; then
        "$wine" reg delete "$journal_key" /f >/dev/null 2>&1
        if [ -n "$machine_folder" ]; then
            "$wine" reg delete "$exit_key" /f >/dev/null 2>&1
            "$wine" reg delete "$policy_key" /f >/dev/null 2>&1
            rm -rf "$machine_folder"
        fi
        "$wineserver" -w
        rm -rf "$journal_folder"
    fi
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# desktop_check knows a program by its name; Wine runs it.
name="$(basename "$exe" .exe)"
mkdir "$work/bin"
printf '#!/bin/sh\nexec %q %q\n' "$wine" "$exe" >"$work/bin/$name"
chmod +x "$work/bin/$name"

ending="$end"
args_password=()
args_end=()
while_running=()
# The commands below run in a shell: the paths in them quoted, since a clone may lie anywhere.
q_wine="$(printf '%q' "$wine")" q_rival="$(printf '%q' "$rival")" q_probe="$(printf '%q' "$probe")"
close="$q_wine taskkill /im $name.exe >/dev/null 2>&1"
case "$end" in
    close) end="command:$close" ;;
    session) end="command:$q_wine wineboot --end-session >/dev/null 2>&1" ;;
    kill | kill-resized)
        end="command:$q_wine taskkill /f /im $name.exe >/dev/null 2>&1"
        args_end=(--killed)
        if [ "$ending" = kill-resized ]; then
            [ -n "$rival" ] || fail "kill-resized needs --rival"
            # Just before the kill, once the program has been clicked at its own size.
            end="command:$q_wine $q_rival display 640 480 && $q_wine taskkill /f /im $name.exe >/dev/null 2>&1"
            args_end+=(--size-after 640x480)
        fi
        ;;
    hold)
        [ -n "$rival" ] && [ -n "$probe" ] || fail "hold needs --rival and --probe"
        keys_log="$work/rival-keys.log"
        : >"$keys_log"
        keys_log_windows="Z:${keys_log//\//\\}"
        args_end=(--hold windows --other "$q_wine $q_rival run '$keys_log_windows'"
                  --in-front "$q_wine $q_probe --in-front $name.exe"
                  --come-forward "$q_wine $q_rival front" --come-forward "$q_wine $q_rival top"
                  --come-forward "$q_wine $q_rival front-and-top"
                  --other-front "$q_wine $q_rival activate" --other-log "$keys_log")
        ;;
    password) args_password=(--refused-password 77) ;;
    journal | journal-list)
        # The journal on, into C:\sewing-journal-PID, for this run alone.
        journal_folder="$WINEPREFIX/drive_c/sewing-journal-$$"
        mkdir "$journal_folder"
        "$wine" reg add "$journal_key" /v folder /t REG_SZ /d "C:\\sewing-journal-$$" /f >/dev/null 2>&1 ||
            fail "wine reg add $journal_key"
        "$wineserver" -w
        end=password
        if [ "$ending" = journal ]; then
            # Latin letters: Wine does not reliably take the keys desktop_check maps for Cyrillic
            # ones while it runs.
            args_password=(--journal "$journal_folder" --pupil "Ivanova;Anna;7")
        else
            # A class list beside the journal, as the teacher's program stores it; the pupil types
            # the name in lower case with "е" for "ё", and the record must spell it as the list does.
            mkdir "$journal_folder/classes"
            printf '\xef\xbb\xbfФамилия;Имя;Класс\r\nЕльцов;Иван;7А\r\nЁлкина;Алёна;7А\r\n' \
                >"$journal_folder/classes/7А.csv"
            args_password=(--journal "$journal_folder" --pupil "елкина;алена;7а" --listed "Ёлкина;Алёна;7А")
            # Typed by Windows' Unicode key input: Wine takes no Cyrillic letter from an X key
            # mapped for it, whether mapped before it starts or while it runs.
            [ -n "$rival" ] || fail "journal-list needs --rival"
            args_password+=(--type-with "$q_wine $q_rival type")
        fi
        ;;
    policy)
        [ -x "$hash_tool" ] || fail "policy needs --hash-tool (the password_hash test program)"
        journal_folder="$WINEPREFIX/drive_c/sewing-policy-journal-$$"
        machine_folder="$WINEPREFIX/drive_c/sewing-machine-journal-$$"
        mkdir "$journal_folder" "$machine_folder"
        reg_value() { # key value data
            "$wine" reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null 2>&1 || fail "wine reg add $1 /v $2"
        }
        reg_value "$journal_key" folder "C:\\sewing-machine-journal-$$"
        reg_value "$exit_key" password "$("$hash_tool" machine7)"
        reg_value "$policy_key\\kontrol\\journal" folder "C:\\sewing-policy-journal-$$"
        reg_value "$policy_key\\kontrol\\exit" password "$("$hash_tool" policy7)"
        "$wineserver" -w
        end=password
        args_password=(--journal "$journal_folder" --pupil "Petrov;Ivan;8"
                       --refused-password 5830 --refused-password machine7 --password policy7)
        ;;
esac
args=(--program "$work/bin/$name" --view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY"
      --end "$end")
[ -n "$switches" ] && args+=("$switches")
args+=("${args_password[@]}" "${args_end[@]}")
[ -n "$ignored_close" ] && args+=(--ignored-close "$close")
# The window as Windows sees it, once the first form is on the screen; one display watcher beside
# a program that switches the display.
[ -n "$probe" ] && while_running=("$q_wine $q_probe $name.exe" "${while_running[@]}")
# The display watchers of this run's Wine prefix (other runs on the machine have their own).
cat >"$work/watchers" <<EOF
#!/bin/sh
n=0
for pid in \$(pgrep -f '[d]isplay-watch\\.exe'); do
    tr '\\0' '\\n' </proc/\$pid/environ 2>/dev/null | grep -qx 'WINEPREFIX=$WINEPREFIX' && n=\$((n + 1))
done
echo \$n
EOF
chmod +x "$work/watchers"
watchers() { "$work/watchers"; }
[ -n "$switches" ] &&
    while_running=("n=\$($(printf '%q' "$work/watchers")); echo \"on_wine: \$n display watcher(s) run\"; [ \"\$n\" -eq 1 ]" "${while_running[@]}")
if [ ${#while_running[@]} -gt 0 ]; then
    joined="${while_running[0]}"
    for c in "${while_running[@]:1}"; do joined="$joined && $c"; done
    args+=(--while-running "$joined")
fi
if [ -n "${DESKTOP_CHECK_SHOTS:-}" ]; then
    export DESKTOP_CHECK_SHOTS="$DESKTOP_CHECK_SHOTS/wine-$name-$ending"
    mkdir -p "$DESKTOP_CHECK_SHOTS"
fi
echo "on_wine: $name.exe under Wine on $DISPLAY"
"$checker" "${args[@]}" || exit 1
if [ -n "$machine_folder" ]; then
    [ -z "$(ls -A "$machine_folder")" ] || fail "a record in the machine's own journal folder: $(ls -A "$machine_folder")"
    echo "on_wine: ok: Group Policy's folder and password held over the machine's own"
fi
if [ -n "$switches" ]; then
    for _ in $(seq 50); do [ "$(watchers)" -eq 0 ] && break; sleep 0.2; done
    [ "$(watchers)" -eq 0 ] || fail "a display watcher still runs 10 s after the program's end"
    echo "on_wine: ok: the display watcher has ended with the program"
fi
[ -n "$journal_folder" ] && [ -n "$zhurnal_exe" ] || exit 0

# The teacher opens the folder the Windows kontrol wrote into: in the Windows journal program...
# A run leaves its begun record and its final one, which the program shows as one row.
records=$(find "$journal_folder" -maxdepth 1 -name '*.json' | wc -l)
finals=$(grep -l '"state": "finished"' "$journal_folder"/*.json 2>/dev/null | wc -l)
[ "$records" -ge 1 ] || fail "no record in $journal_folder to show"
[ "$records" -eq 2 ] && [ "$finals" -eq 1 ] && title="Журнал теста — 1 запись —" ||
    fail "$records records, $finals of them final, where the run leaves two, one final"
"$wine" "$zhurnal_exe" "C:\\sewing-journal-$$" >"$work/zhurnal.log" 2>&1 &
zhurnal_pid=$!
shown=""
for _ in $(seq 300); do
    shown="$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1)"
    [ -n "$shown" ] && break
    kill -0 "$zhurnal_pid" 2>/dev/null || break
    sleep 0.2
done
shown_title="$([ -n "$shown" ] && xdotool getwindowname "$shown" 2>/dev/null)"
if [ -n "${DESKTOP_CHECK_SHOTS:-}" ] && command -v import >/dev/null; then
    sleep 1
    import -window root "$DESKTOP_CHECK_SHOTS/zhurnal.png" 2>/dev/null
fi
"$wine" taskkill /im "$(basename "$zhurnal_exe")" >/dev/null 2>&1
for _ in $(seq 50); do kill -0 "$zhurnal_pid" 2>/dev/null || break; sleep 0.2; done
[ -n "$shown" ] || fail "zhurnal.exe shows no window titled \"$title ...\" (titles: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
echo "on_wine: ok: zhurnal.exe shows the record: \"$shown_title\""
# ... and in the Linux one.
ZHURNAL_RECORDS="$journal_folder" QT_QPA_PLATFORM=offscreen "$zhurnal_window_test" >"$work/zhurnal-linux.log" 2>&1 ||
    { grep -E '^(FAIL|   Loc)' "$work/zhurnal-linux.log" | head -n 6 >&2; fail "the Linux journal program's checks on the folder"; }
echo "on_wine: ok: the Linux journal program's checks pass on the folder ($(grep -c '^PASS.*ZHURNAL_RECORDS' "$work/zhurnal-linux.log") on it)"
