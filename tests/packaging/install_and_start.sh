#!/usr/bin/env bash
# Builds the Debian package, installs it with its dependencies, starts each program from its
# installed path under Xvfb, ends it with SIGTERM, and removes the package again.
set -euo pipefail
build_dir="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root"
  exit 77
fi
for tool in Xvfb xdotool apt-get cpack; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  dpkg -r sewing-classroom >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB >cpack.log 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }

for path in /usr/bin/zadanie /usr/bin/kontrol /usr/bin/komplekt /usr/bin/otdelka /usr/bin/kontrol-password \
            /usr/share/applications/sewing-classroom-zadanie.desktop \
            /usr/share/icons/hicolor/128x128/apps/sewing-classroom-otdelka.png; do
  [ -e "$path" ] || { echo "FAILED: $path is not installed"; exit 1; }
done

display=
for n in $(seq 60 79); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "FAILED: no free X display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

failed=0
cd /
for program in zadanie kontrol komplekt otdelka; do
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
exit $failed
