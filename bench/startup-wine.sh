#!/usr/bin/env bash
# Start-up of the Windows programs under Wine, beside a minimal Qt window built the same way (static
# Qt for Windows, MinGW-w64), on one Xvfb: bench/startup.sh with the probes of the Windows build.
#
#   bench/startup-wine.sh [WINDOWS_BUILD_DIR]   (default: build-windows/, made by ./dev.sh windows)
#   RUNS=20   runs of each probe
# Each run includes Wine's own start of a Windows process (the prefix and its wineserver are kept
# warm between runs), which the minimal window pays too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-windows}" && pwd)
cmake --build "$build" --target benchmarks -j"${JOBS:-2}" >"$build/bench-build.log" 2>&1 ||
  { tail -n 30 "$build/bench-build.log" >&2; exit 1; }

export WINEPREFIX="$build/bench-wine-prefix" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -f "$WINEPREFIX/system.reg" ] || { /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1; /usr/lib/wine/wineserver -w; }
# A wineserver that stays between the runs, as it does in a Windows session's life.
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

PROBE_RUNNER=/usr/lib/wine/wine64 PROBE_SUFFIX=.exe "$here/startup.sh" "$build"
