#!/usr/bin/env bash
# Builds the Debian package, installs it with its dependencies (and what it recommends), lists the
# teacher's guide it installed, starts each program from its installed path under Xvfb and (the
# four full-screen ones) on a Wayland desktop (weston, headless) both as a native Wayland client
# and, with qt6-wayland removed, through XWayland; ends it with SIGTERM, and removes the package
# again.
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
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  dpkg -r sewing-classroom >/dev/null 2>&1 || true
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
