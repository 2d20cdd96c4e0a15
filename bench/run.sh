#!/usr/bin/env bash
# Builds the benchmarks and runs them all: the in-process measurements (Google Benchmark, offscreen
# platform), then the start-up comparison on Xvfb.
#
#   bench/run.sh [extra Google Benchmark flags]
#   BUILD_DIR=build  the build directory (configured as Release when it does not exist yet)
#   JOBS=2           parallel build jobs
#   REPETITIONS=5    repetitions of each in-process benchmark; the medians are reported
#   RUNS=20          start-up runs of each probe (bench/startup.sh)
#   RESULTS=         a file whose section "bench/run.sh" is rewritten with this run's output
#                    (bench/results.md; see bench/results.sh)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/results.sh"
results_capture bench/run.sh "$0" "$@"
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build=$root/$build ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if ! cmake --build "$build" --target benchmarks -j"${JOBS:-2}" >"$build/bench-build.log" 2>&1; then
  tail -n 40 "$build/bench-build.log" >&2
  echo "run.sh: the build failed (no Google Benchmark, or the tests switched off?); see $build/bench-build.log" >&2
  exit 1
fi

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "== Build: $build ($build_type)"
case "$build_type" in Release | RelWithDebInfo) ;; *) echo "   (not an optimised build: the numbers are not representative)" ;; esac
echo

# Qt wants a private runtime directory; give it one rather than a warning.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== In process (offscreen platform), medians of ${REPETITIONS:-5} repetitions with their coefficient of variation (cv)"
"$build/bench/forms_bench" --benchmark_repetitions="${REPETITIONS:-5}" "$@"
echo

if [ -x "$build/bench/zhurnal_bench" ]; then
  echo "== The journal program with 10,000 records (offscreen platform), medians of ${REPETITIONS:-5} repetitions"
  "$build/bench/zhurnal_bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true "$@"
  echo
fi

echo "== Start-up"
"$root/bench/startup.sh" "$build"
