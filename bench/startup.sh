#!/usr/bin/env bash
# Start-up to the first painted frame of each program, against a minimal Qt Widgets program with
# one empty 800 x 600 window, side by side on one Xvfb of its own.
#
#   bench/startup.sh [BUILD_DIR]         (default: build/)
#   RUNS=20        runs of each probe (after one warm-up run each, not counted)
#   BENCH_DISPLAY=40  the X display number for Xvfb
#   SCREEN=800x600 the Xvfb screen's size: at another size the programs show the scene scaled to
#                  it (3840x2160: 3.6 times, the line art drawn at the screen's pixels)
#   PROBE_RUNNER=     a command the probes run under (bench/startup-wine.sh: Wine), PROBE_SUFFIX=
#                     the probes' file name ending (.exe)
#
# Each run is timed from the launch of the process to its exit (which it takes right after its first
# frame), wall clock, through /usr/bin/time for the peak resident set size. The probes run in turn,
# the order rotating every round, so that drift of the machine affects them all alike.
# Goals: median start-up at most 1.25x the minimal window's, peak RSS at most 15 MB above it.
# kontrol, komplekt and otdelka switch the display at start: Xvfb has one fixed size, so what is
# measured there is the attempt.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-20}
display=":${BENCH_DISPLAY:-40}"
screen=${SCREEN:-800x600}
ratio_goal=1.25
rss_goal_mb=15

runner=(${PROBE_RUNNER:-})
suffix=${PROBE_SUFFIX:-}
probes=()
for p in minimal zadanie komplekt otdelka kontrol; do
  if [ -f "$build/bench/startup_probe_$p$suffix" ]; then
    probes+=("$p")
  elif [ "$p" = minimal ]; then
    echo "startup.sh: $build/bench/startup_probe_minimal is missing; build the target 'benchmarks'" >&2
    exit 1
  else
    echo "startup.sh: no probe for $p (its screen library is not built), left out" >&2
  fi
done

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "startup.sh: display $display is already in use; pick another with BENCH_DISPLAY" >&2
  exit 1
fi
# -noreset: the server is not regenerated each time the last client leaves, so no run pays for it.
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
# A Windows Qt under Wine has its own platform plugin and reads the same environment.
[ ${#runner[@]} -eq 0 ] || unset QT_QPA_PLATFORM
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A desktop session has a session bus, which Qt's accessibility bridge asks at the first label;
# without one it tries to start a bus (dbus-launch) on every run, which no pupil's session does.
if command -v dbus-daemon >/dev/null; then
  read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS
else
  echo "startup.sh: no dbus-daemon: the programs run without a session bus (install the Debian package dbus)" >&2
  unset DBUS_SESSION_BUS_ADDRESS
fi

# One run: "<milliseconds> <peak RSS in KiB>" appended to the probe's file.
run_probe() {
  local p=$1 start end rss
  start=$EPOCHREALTIME
  if ! timeout 60 /usr/bin/time -f "%M" -o "$work/rss" "${runner[@]}" "$build/bench/startup_probe_$p$suffix" >/dev/null 2>"$work/err"; then
    echo "startup.sh: startup_probe_$p failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  rss=$(tail -n 1 "$work/rss")
  echo "$(( (${end/./} - ${start/./}) / 1000 )).$(( (${end/./} - ${start/./}) % 1000 / 100 )) $rss" >>"$work/$p.runs"
}

for p in "${probes[@]}"; do run_probe "$p"; : >"$work/$p.runs"; done # warm-up
n=${#probes[@]}
for ((round = 0; round < runs; round++)); do
  for ((i = 0; i < n; i++)); do run_probe "${probes[(i + round) % n]}"; done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Start-up to the first painted frame, $runs runs each, Xvfb ${screen}x24${DBUS_SESSION_BUS_ADDRESS:+ with a session bus}, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
base_ms=$(cut -d' ' -f1 "$work/minimal.runs" | median)
base_kb=$(cut -d' ' -f2 "$work/minimal.runs" | median)
printf "%-9s %11s %15s %8s %14s %11s %9s %9s\n" program "median (ms)" "range (ms)" ratio "goal <=${ratio_goal}x" "peak RSS(MB)" "diff (MB)" "goal <=+${rss_goal_mb}"
for p in "${probes[@]}"; do
  ms=$(cut -d' ' -f1 "$work/$p.runs" | median)
  kb=$(cut -d' ' -f2 "$work/$p.runs" | median)
  lo=$(cut -d' ' -f1 "$work/$p.runs" | sort -n | head -n 1)
  hi=$(cut -d' ' -f1 "$work/$p.runs" | sort -n | tail -n 1)
  awk -v p="$p" -v ms="$ms" -v kb="$kb" -v lo="$lo" -v hi="$hi" -v bms="$base_ms" -v bkb="$base_kb" \
      -v rg="$ratio_goal" -v mg="$rss_goal_mb" 'BEGIN {
    ratio = ms / bms; mb = kb / 1024; diff = (kb - bkb) / 1024
    if (p == "minimal") { g1 = "-"; g2 = "-" }
    else { g1 = (ratio <= rg) ? "PASS" : "MISS"; g2 = (diff <= mg) ? "PASS" : "MISS" }
    printf "%-9s %11.1f %15s %7.2fx %14s %12.1f %+9.1f %9s\n", p, ms, lo "-" hi, ratio, g1, mb, diff, g2
  }'
done
echo "(komplekt, otdelka and kontrol switch the display at start; Xvfb has one fixed size, so their runs include only the attempt)"
