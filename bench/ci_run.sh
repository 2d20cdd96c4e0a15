#!/usr/bin/env bash
# Times a whole CI run: .ci/run in a fresh clone of this repository's HEAD, in a temporary folder,
# with its phases as ./dev.sh test reports them, and adds a row to bench/results.md.
#
#   bench/ci_run.sh warm     the machine's caches as they are (Qt for Windows, the Debian 13 root)
#   bench/ci_run.sh cold     new, empty caches (CLASSROOM_CACHE): Qt for Windows built and the
#                            Debian 13 root made afresh; the machine's Debian packages stay as they
#                            are (on a new machine, installing them adds a few minutes)
#   NOTE="..."               what the row says of the machine (quiet, busy with ...)
#   LOG=FILE                 the run's whole output is kept there as well
# The clone and a cold run's caches are removed afterwards.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
kind="${1:-}"
case "$kind" in warm | cold) ;; *) echo "usage: $0 warm|cold" >&2; exit 2 ;; esac

commit="$(git -C "$root" rev-parse --short HEAD)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
env_=(CI=true)
[ "$kind" = cold ] && env_+=(CLASSROOM_CACHE="$work/cache")
log="$work/run.log"
load="$(cut -d' ' -f1-3 /proc/loadavg)"
started=$(date +%s)
status=0
(cd "$work/clone" && env "${env_[@]}" bash .ci/run </dev/null) >"$log" 2>&1 || status=$?
total=$(($(date +%s) - started))
grep '^== dev.sh: ' "$log" || true
tail -n 5 "$log"
if [ -n "${LOG:-}" ]; then cp "$log" "$LOG"; fi

# The phases as minutes, in the order the run passed them.
phases="$(sed -n 's/^== dev.sh: \(.*\) done at \([0-9]*\) s$/\1 \2/p' "$log" |
  awk '{t=$NF; $NF=""; sub(/ $/, ""); printf "%s%s %.1f", sep, $0, (t-last)/60; sep="; "; last=t}')"
passed="$(grep -E '^[0-9]+% tests passed' "$log" | tr '\n' ' ' | sed 's/ $//')"
row="| $(date -u +%Y-%m-%d) | $commit | $kind | $(nproc) cores, load before ${load}${NOTE:+, $NOTE} | $((total / 60)) min $((total % 60)) s | $status | ${phases:-?} | ${passed:-?} |"
echo "$row"
# The row goes first under the table that follows the marker in bench/results.md, newest first.
results="$here/results.md"
if grep -q '<!-- ci-run table -->' "$results" 2>/dev/null; then
  ROW="$row" perl -0pi -e 's/(<!-- ci-run table -->\n[^\n]*\n[^\n]*\n)/$1$ENV{ROW}\n/' "$results"
fi
exit $status
