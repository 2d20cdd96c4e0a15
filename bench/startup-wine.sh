#!/usr/bin/env bash
# Start-up of the Windows programs under Wine, beside a minimal Qt window built the same way (static
# Qt for Windows, MinGW-w64), on one Xvfb: bench/startup.sh with the probes of the Windows build.
#
#   bench/startup-wine.sh [WINDOWS_BUILD_DIR]   (default: build-windows/, made by ./dev.sh windows)
#   RUNS=20   runs of each probe
#   RESULTS=  a file whose section "bench/startup-wine.sh" is rewritten with this run's output
#             (bench/results.md; see bench/results.sh)
# Each run includes Wine's own start of a Windows process (the prefix and its wineserver are kept
# warm between runs), which the minimal window pays too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/results.sh"
results_capture bench/startup-wine.sh "$0" "$@"
build=$(cd "${1:-$here/../build-windows}" && pwd)
cmake --build "$build" --target benchmarks -j"${JOBS:-2}" >"$build/bench-build.log" 2>&1 ||
  { tail -n 30 "$build/bench-build.log" >&2; exit 1; }

. "$here/../tests/windows/wine_env.sh"
export WINEPREFIX="$build/bench-wine-prefix"
[ -f "$WINEPREFIX/system.reg" ] || new_wine_prefix
# A wineserver that stays between the runs, as it does in a Windows session's life.
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

PROBE_RUNNER="$wine" PROBE_SUFFIX=.exe "$here/startup.sh" "$build"
