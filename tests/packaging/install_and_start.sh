#!/usr/bin/env bash
# Builds the Debian package, installs it with its dependencies (and what it recommends), lists the
# teacher's guide it installed, starts each program from its installed path under Xvfb and (the
# four full-screen ones) on a Wayland desktop (weston, headless) both as a native Wayland client
# and, with qt6-wayland removed, through XWayland; ends it with SIGTERM, and purges the package
# again. The journal's drop box the package makes is tried with three other accounts: a pupil's
# kontrol delivers a record into it, another pupil cannot list, read, remove or overwrite that
# record, a teacher in the package's group lists and reads it.
set -euo pipefail
build_dir="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root"
  exit 77
fi
for tool in Xvfb xdotool apt-get cpack weston Xwayland; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
weston_pid=
wayland_plugin_removed=
journal=/var/lib/sewing-classroom/journal
teachers=sewing-teachers
group_existed=
getent group "$teachers" >/dev/null && group_existed=1
journal_files_before=
# The purge at the end removes the machine's settings file: one the machine had is put back.
settings=/etc/xdg/SewingClassroom/kontrol.ini
saved_settings=
if [ -e "$settings" ]; then
  saved_settings="$work/machine-settings.ini"
  cp -p "$settings" "$saved_settings"
fi
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  # The files this test put into the drop box, and then the package with its empty folder.
  if [ -d "$journal" ] && [ -n "$journal_files_before" ]; then
    comm -13 "$journal_files_before" <(find "$journal" -mindepth 1 -maxdepth 1 | sort) | xargs -r rm -f
  fi
  dpkg -P sewing-classroom >/dev/null 2>&1 || true
  if [ -n "$saved_settings" ]; then
    mkdir -p "$(dirname "$settings")"
    cp -p "$saved_settings" "$settings"
  fi
  [ -n "$group_existed" ] || groupdel "$teachers" 2>/dev/null || true
  # The machine gets back the Wayland plugin it had.
  if [ -n "$wayland_plugin_removed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq qt6-wayland >/dev/null 2>&1 ||
      echo "WARNING: could not reinstall qt6-wayland"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB >cpack.log 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }

for path in /usr/bin/zadanie /usr/bin/kontrol /usr/bin/komplekt /usr/bin/otdelka /usr/bin/zhurnal /usr/bin/kontrol-password \
            /usr/share/applications/sewing-classroom-zadanie.desktop \
            /usr/share/applications/sewing-classroom-zhurnal.desktop \
            /usr/share/icons/hicolor/128x128/apps/sewing-classroom-otdelka.png \
            /usr/share/icons/hicolor/128x128/apps/sewing-classroom-zhurnal.png \
            /usr/libexec/sewing-classroom/sewing-classroom-test-session \
            /usr/share/wayland-sessions/sewing-classroom-test.desktop /usr/share/xsessions/sewing-classroom-test.desktop \
            /usr/share/applications/sewing-classroom-guide.desktop \
            /usr/share/icons/hicolor/128x128/apps/sewing-classroom-guide.png; do
  [ -e "$path" ] || { echo "FAILED: $path is not installed"; exit 1; }
done

# The teacher's guide: the whole folder the build made, and a menu entry that opens it.
guide=/usr/share/doc/sewing-classroom/guide
if [ ! -f "$guide/index.html" ]; then
  echo "FAILED: $guide/index.html is not installed"
  # Minimal images tell dpkg to leave documentation out.
  grep -hs "path-exclude.*/usr/share/doc" /etc/dpkg/dpkg.cfg.d/* && echo "(dpkg leaves /usr/share/doc out here)"
  exit 1
fi
echo "the teacher's guide in $guide:"
(cd "$guide" && find . -type f | sort | sed 's|^\./|  |')
diff <(cd "$build_dir/guide" && find . -type f | sort) <(cd "$guide" && find . -type f | sort) ||
  { echo "FAILED: the installed guide is not the one the build made"; exit 1; }
grep -qx "Exec=xdg-open $guide/index.html" /usr/share/applications/sewing-classroom-guide.desktop ||
  { echo "FAILED: the guide's menu entry does not open $guide/index.html"; exit 1; }
command -v xdg-open >/dev/null || { echo "FAILED: xdg-open is not installed with the package"; exit 1; }

# ---- The journal's drop box ----------------------------------------------------------------------
getent group "$teachers" >/dev/null || { echo "FAILED: the group $teachers was not made"; exit 1; }
[ "$(stat -c '%a %U %G' "$journal")" = "3753 root $teachers" ] ||
  { echo "FAILED: $journal is $(stat -c '%a %U %G' "$journal"), not 3753 root $teachers"; exit 1; }
# The class lists beside it: the teachers write them, every account reads them.
[ "$(stat -c '%a %U %G' "$journal/classes")" = "2775 root $teachers" ] ||
  { echo "FAILED: $journal/classes is $(stat -c '%a %U %G' "$journal/classes"), not 2775 root $teachers"; exit 1; }
journal_files_before="$work/journal-before"
find "$journal" -mindepth 1 -maxdepth 1 | sort >"$journal_files_before"
# The administrator's tool sets the package's folder; the machine's own settings stay as they are,
# the tool writing into an empty /etc/xdg of a mount namespace of its own.
tool_out=$(unshare --mount --propagation private sh -c \
  'mount -t tmpfs tmpfs /etc/xdg && /usr/bin/kontrol-password --journal && cat /etc/xdg/SewingClassroom/kontrol.ini' 2>&1) ||
  { echo "FAILED: kontrol-password --journal: $tool_out"; exit 1; }
echo "$tool_out" | grep -qx "folder=$journal" || { echo "FAILED: kontrol-password --journal wrote: $tool_out"; exit 1; }
echo "$tool_out" | grep -q "Внимание" && { echo "FAILED: the drop box draws a warning: $tool_out"; exit 1; }
echo "kontrol-password --journal: the package's folder, no warning"

# A pupil's kontrol (the real screens, driven offscreen by the test program journal_pupil) as the
# account nobody, with the journal in the drop box; what nobody runs and reads lies in a folder of
# this test's own.
pupil_program="$build_dir/tests/kontrol/journal_pupil"
[ -x "$pupil_program" ] || { echo "FAILED: no $pupil_program: build the tests"; exit 1; }
chmod 0711 "$work"
install -m 0755 "$pupil_program" "$work/journal_pupil"
printf '[journal]\nfolder=%s\n' "$journal" >"$work/kontrol.ini"
chmod 0644 "$work/kontrol.ini"
install -d -m 0700 -o nobody -g nogroup "$work/pupil"
env -i PATH=/usr/bin:/bin HOME="$work/pupil" XDG_DATA_HOME="$work/pupil/data" XDG_RUNTIME_DIR="$work/pupil" \
  QT_QPA_PLATFORM=offscreen setpriv --reuid=nobody --regid=nogroup --clear-groups \
  timeout 120 "$work/journal_pupil" "$work/kontrol.ini" 1 Петрова Анна 7А >"$work/pupil.log" 2>&1 ||
  { echo "FAILED: a pupil's kontrol with the journal on"; cat "$work/pupil.log"; exit 1; }
# A run leaves two records: the one made when the level began, and the final one at the mark.
records=$(comm -13 "$journal_files_before" <(find "$journal" -mindepth 1 -maxdepth 1 | sort))
record=$(grep -l '"state": "finished"' $records 2>/dev/null || true)
[ "$(echo "$records" | wc -w)" -eq 2 ] && [ "$(echo "$record" | wc -w)" -eq 1 ] && [ "${record%.json}" != "$record" ] ||
  { echo "FAILED: the pupil's kontrol left '$records' in the drop box, not a begun record and a final one"; exit 1; }
for r in $records; do
  [ "$(stat -c '%a %U %G' "$r")" = "640 nobody $teachers" ] ||
    { echo "FAILED: the record $r is $(stat -c '%a %U %G' "$r"), not 640 nobody $teachers"; exit 1; }
done
echo "a pupil's kontrol delivered $(basename "$record") into the drop box, 640 nobody $teachers"
as_other_pupil=(setpriv --reuid=daemon --regid=daemon --clear-groups)
as_teacher=(setpriv --reuid=bin --regid=bin --groups="$teachers")
refused() { # what, command...: the command must fail and leave the record as it was
  local what="$1" before
  shift
  before=$(md5sum <"$record")
  if "$@" >/dev/null 2>&1 || [ ! -e "$record" ] || [ "$(md5sum <"$record")" != "$before" ]; then
    echo "FAILED: $what"; exit 1
  fi
}
refused "another pupil lists the drop box" "${as_other_pupil[@]}" ls "$journal"
refused "another pupil reads the record" "${as_other_pupil[@]}" cat "$record"
refused "another pupil removes the record" "${as_other_pupil[@]}" rm -f "$record"
refused "another pupil overwrites the record" "${as_other_pupil[@]}" sh -c 'echo forged >"$1"' sh "$record"
refused "another pupil renames the record" "${as_other_pupil[@]}" mv "$record" "$journal/moved.json"
refused "a teacher removes the record" "${as_teacher[@]}" rm -f "$record"
"${as_other_pupil[@]}" sh -c 'echo "{}" >"$1/another-pupil.json"' sh "$journal" ||
  { echo "FAILED: another pupil cannot add a file"; exit 1; }
"${as_teacher[@]}" ls "$journal" | grep -qx "$(basename "$record")" || { echo "FAILED: a teacher cannot list the drop box"; exit 1; }
"${as_teacher[@]}" cat "$record" | grep -q '"surname": "Петрова"' || { echo "FAILED: a teacher cannot read the record"; exit 1; }
echo "the drop box: another pupil adds a file but cannot list, read, remove, overwrite or rename the record; a teacher lists and reads it"

display=
for n in $(seq 60 79); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "FAILED: no free X display"; exit 1; }
# The sessions start the installed command, and the Wayland one is listed only where cage is.
grep -qx "Exec=/usr/libexec/sewing-classroom/sewing-classroom-test-session wayland" \
  /usr/share/wayland-sessions/sewing-classroom-test.desktop || { echo "FAILED: the Wayland session's Exec"; exit 1; }
grep -qx "Exec=/usr/libexec/sewing-classroom/sewing-classroom-test-session x11" \
  /usr/share/xsessions/sewing-classroom-test.desktop || { echo "FAILED: the X11 session's Exec"; exit 1; }
echo "$(dpkg-deb -f "$deb" Recommends)" | grep -qw cage || { echo "FAILED: cage is not recommended"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

failed=0
cd /
# The teacher's journal program among them: an ordinary window, started and ended the same way.
for program in zadanie kontrol komplekt otdelka zhurnal; do
  # From a neutral folder with a clean environment, as a desktop menu would start it.
  env -i DISPLAY="$display" HOME="$work" PATH=/usr/bin:/bin "/usr/bin/$program" >"$work/$program.log" 2>&1 &
  pid=$!
  if DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1; then
    kill -TERM "$pid"
    if timeout 10 tail --pid="$pid" -f /dev/null; then
      echo "$program: started from /usr/bin/$program and ended on SIGTERM"
    else
      echo "FAILED: $program did not end on SIGTERM"; kill -KILL "$pid"; failed=1
    fi
  else
    echo "FAILED: $program showed no window"; cat "$work/$program.log"; kill -KILL "$pid" 2>/dev/null || true; failed=1
  fi
done

# A Wayland desktop: weston without a screen, with XWayland for X clients.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket=classroom-package-test
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --width=1280 --height=800 --socket="$socket" \
  --xwayland --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do grep -q "xserver listening on display" "$work/weston.log" && break; sleep 0.1; done
xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
[ -S "$runtime/$socket" ] && [ -n "$xwayland_display" ] || { echo "FAILED: weston did not start"; cat "$work/weston.log"; exit 1; }

# Starts the program as a Wayland session's menu would; it must ask for a full-screen window and
# draw into it, then end on SIGTERM. How: "native" reads the client's own Wayland protocol log,
# "xwayland" waits for its X window on weston's XWayland server.
start_on_wayland() {
  local program=$1 how=$2 log="$work/$1-$2.log" pid shown=0
  env -i XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" DISPLAY="$xwayland_display" \
    HOME="$work" PATH=/usr/bin:/bin WAYLAND_DEBUG=client "/usr/bin/$program" >"$log" 2>&1 &
  pid=$!
  if [ "$how" = native ]; then
    for _ in $(seq 100); do
      # libwayland names an object "xdg_toplevel@15", or from 1.23 on "xdg_toplevel#15".
      grep -q "xdg_toplevel[@#][0-9]*\.set_fullscreen" "$log" && grep -q "wl_surface[@#][0-9]*\.attach" "$log" &&
        { shown=1; break; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  else
    DISPLAY="$xwayland_display" timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 && shown=1
    # The native plugin is gone: nothing may have spoken Wayland to the compositor.
    grep -q "xdg_toplevel" "$log" && shown=0
  fi
  if [ $shown -eq 1 ] && kill -TERM "$pid" 2>/dev/null && timeout 10 tail --pid="$pid" -f /dev/null; then
    echo "$program: full screen on Wayland ($how) and ended on SIGTERM"
  else
    echo "FAILED: $program on Wayland ($how)"; grep -v "^\[" "$log" | tail -n 5; kill -KILL "$pid" 2>/dev/null || true
    failed=1
  fi
}

dpkg -s qt6-wayland >/dev/null 2>&1 || { echo "FAILED: the recommended qt6-wayland was not installed"; exit 1; }
for program in zadanie kontrol komplekt otdelka; do start_on_wayland "$program" native; done
dpkg -r qt6-wayland >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; exit 1; }
wayland_plugin_removed=1
for program in zadanie kontrol komplekt otdelka; do start_on_wayland "$program" xwayland; done
exit $failed
