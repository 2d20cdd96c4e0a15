# Keeps a benchmark script's own section of bench/results.md up to date with what the script
# printed. Sourced by bench/run.sh and bench/startup-wine.sh:
#
#   RESULTS=bench/results.md bench/run.sh
#
# The section lies between the lines "<!-- results: NAME begin -->" and "<!-- results: NAME end -->";
# the rest of the file is kept as it is. Only a run that succeeds replaces the section, with the
# date, the commit, the machine and the script's whole output.

# results_capture NAME SCRIPT [ARGS...]: when RESULTS names a file, runs SCRIPT again with its
# output copied, rewrites the section NAME and exits with the script's status. Without RESULTS, or
# in the run it started, it returns and the script goes on as usual.
results_capture() {
  local name=$1 script=$2
  shift 2
  if [ -z "${RESULTS:-}" ] || [ -n "${RESULTS_CAPTURED:-}" ]; then
    return 0
  fi
  local file begin="<!-- results: $name begin -->" end="<!-- results: $name end -->"
  [ -f "$RESULTS" ] || { echo "$name: no file $RESULTS" >&2; exit 1; }
  file=$(realpath -- "$RESULTS")
  # Checked before the run, which takes minutes.
  if ! grep -qxF -- "$begin" "$file" || ! grep -qxF -- "$end" "$file" ||
     [ "$(grep -nxF -- "$begin" "$file" | cut -d: -f1)" -gt "$(grep -nxF -- "$end" "$file" | cut -d: -f1)" ]; then
    echo "$name: $RESULTS has no section between the lines \"$begin\" and \"$end\"" >&2
    exit 1
  fi
  [ -w "$file" ] && [ -w "$(dirname -- "$file")" ] || { echo "$name: cannot rewrite $file" >&2; exit 1; }

  local out status=0
  out=$(mktemp)
  RESULTS_CAPTURED=1 "$script" "$@" | tee "$out" || status=$?
  if [ "$status" -eq 0 ]; then
    results_write "$name" "$file" "$begin" "$end" "$out" "$*" || status=1
  else
    echo "$name: the run failed; $RESULTS is left as it was" >&2
  fi
  rm -f "$out"
  exit "$status"
}

# results_write NAME FILE BEGIN END OUTPUT ARGS: the section NAME of FILE replaced by OUTPUT under a
# line of when and where it was measured.
results_write() {
  local name=$1 file=$2 begin=$3 end=$4 out=$5 args=$6
  local here commit cpu system body new
  here=$(cd "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
  commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
  git -C "$here" diff --quiet HEAD 2>/dev/null || commit="$commit with changes"
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  system=$(. /etc/os-release && echo "${PRETTY_NAME:-$ID}")
  body=$(mktemp)
  {
    echo "Measured $(date -u +%F) (commit $commit) on $system, $(nproc) cores${cpu:+ ($cpu)}, by"
    echo "\`RESULTS=... $name${args:+ $args}\`:"
    echo
    echo '```text'
    cat "$out"
    echo '```'
  } >"$body"
  # Written beside the file and renamed over it, so an interrupted rewrite loses nothing.
  new=$(mktemp "$file.XXXXXX")
  if BEGIN_LINE=$begin END_LINE=$end BODY=$body awk '
      $0 == ENVIRON["BEGIN_LINE"] { print; while ((getline line < ENVIRON["BODY"]) > 0) print line; inside = 1; next }
      $0 == ENVIRON["END_LINE"] { inside = 0 }
      !inside { print }' "$file" >"$new" && chmod --reference="$file" "$new" && mv -- "$new" "$file"; then
    echo "$name: its section of $file is rewritten"
  else
    rm -f "$new"
    echo "$name: could not rewrite $file" >&2
    rm -f "$body"
    return 1
  fi
  rm -f "$body"
}
