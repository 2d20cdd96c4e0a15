#!/usr/bin/env bash
# A lesson with the journal on, in real processes: thirty pupils' kontrol (journal_pupil: the real
# screens, driven from inside) at the same moment; six of them are killed half-way through their
# test, after their answers were saved, while the others show their marks at once and deliver into
# one folder; the six then retake the test. Then, mid-lesson, the folder refuses records, then is
# gone, then comes back, a pupil being killed half-way each time, and every record arrives, once,
# at the next start of kontrol in its account, while a spool file cut in half is kept aside. Every
# run, finished or cut short, must be in the folder exactly once. Run as root, each pupil is the
# account nobody with a home of its own, the journal folder a drop box (others may add files but
# not list them): what nobody runs and reads is copied into a temporary folder of this test's own,
# whatever the permissions above the build tree.
# Given the journal program's window test, it then runs that test's checks of the table, sorting,
# filters, summary and both CSV files on the lesson's folder: records written by kontrol itself.
#   journal_lesson.sh journal_pupil journal_check [zhurnal_window_test]
set -u
pupil_program="${1:?journal_pupil}" checker="${2:?journal_check}" journal_window_test="${3:-}"
failures=0
fail() {
    echo "journal_lesson: FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "journal_lesson: ok: $*"; }

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-lesson.XXXXXX")"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

chmod 0711 "$work"
install -m 0755 "$pupil_program" "$work/journal_pupil"
as_pupil=()
if [ "$(id -u)" -eq 0 ]; then
    as_pupil=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
journal="$work/journal"
mkdir "$journal"
# The drop box: the owner reads; others (the pupils) add files, and cannot list or read them.
chmod 3733 "$journal"
settings="$work/kontrol.ini"
printf '[journal]\nfolder=%s\n' "$journal" >"$settings"
chmod 0644 "$settings"
mkdir -m 1777 "$work/sync"

letters=(А Б В Г Д Е Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Э Ю Я Ё Ы)
surname() { echo "Петрова-${letters[$(($1 % ${#letters[@]}))]}"; }
first_name() { if [ "$1" -lt ${#letters[@]} ]; then echo Анна; else echo Мария; fi; }
: >"$work/expected"

# Account N: a home of its own, where its spool lies.
account() {
    local home="$work/account-$1"
    if [ ! -d "$home" ]; then
        mkdir -m 0700 "$home"
        [ ${#as_pupil[@]} -eq 0 ] || chown nobody:nogroup "$home"
    fi
    echo "$home"
}
spool_of() { echo "$(account "$1")/data/SewingClassroom/journal-spool"; }
# journal_pupil for account N with the arguments after the settings, in the background; sets pid.
start_pupil() {
    local n="$1" home
    shift
    home="$(account "$n")"
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
        QT_QPA_PLATFORM=offscreen "${as_pupil[@]}" timeout 300 "$work/journal_pupil" "$settings" "$@" \
        >"$work/pupil-$n.log" 2>&1 &
    pid=$!
    pids+=("$pid")
}
# A pupil's level answered to the end (level 1: 5 right, mark 3; level 2: 8 right, mark 5), noted
# as expected; sets pid.
pupil_run() {
    local n="$1" level=$((1 + $1 % 2)) class="$((5 + $1 % 7))А"
    shift
    start_pupil "$n" "$level" "$(surname "$n")" "$(first_name "$n")" "$class" "$@"
    if [ "$level" -eq 1 ]; then marks="1;5;3"; else marks="2;8;5"; fi
    echo "$(surname "$n");$(first_name "$n");$class;$marks" >>"$work/expected"
}
# A pupil's level answered, each answer saved as given, and the program killed before the mark,
# noted as expected (a run cut short, with the cells its saved answers had right); waits until it
# is ready to be killed, then kills it.
pupil_cut() {
    local n="$1"
    start_cut "$n"
    for _ in $(seq 600); do
        [ -e "$work/sync/cut-$n" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -e "$work/sync/cut-$n" ] || fail "pupil $n never got ready to be killed: $(tail -n 3 "$work/pupil-$n.log" | tr '\n' ' ')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
# Starts pupil N's run that is to be cut short, noting it as expected; sets pid.
start_cut() {
    local n="$1" level=$((1 + $1 % 2)) class="$((5 + $1 % 7))А" right
    start_pupil "$n" "$level" "$(surname "$n")" "$(first_name "$n")" "$class" cut "$work/sync/cut-$n"
    if [ "$level" -eq 1 ]; then right=5; else right=8; fi
    echo "$(surname "$n");$(first_name "$n");$class;$level;begun;$right" >>"$work/expected"
}
finished() { # N pid: the pupil's process ended well
    wait "$2"
    local status=$?
    [ $status -eq 0 ] && return 0
    fail "pupil $1 ended with status $status: $(grep -v 'does not support raise' "$work/pupil-$1.log" | tail -n 3 | tr '\n' ' ')"
    return 1
}
records() { find "$1" -maxdepth 1 -name '*.json' 2>/dev/null | wc -l; }

# ---- Thirty pupils at once, six of them killed half-way ---------------------------------------------
started_at=$SECONDS
cut=(4 9 14 19 24 29)
is_cut() { case " ${cut[*]} " in *" $1 "*) return 0 ;; esac; return 1; }
all=()
for n in $(seq 0 29); do
    if is_cut "$n"; then start_cut "$n"; else pupil_run "$n" "$work/sync/ready-$n" "$work/sync/go"; fi
    all+=("$pid")
done
alive() {
    local n
    for n in $(seq 0 29); do
        is_cut "$n" && [ -e "$work/sync/cut-$n" ] && continue
        kill -0 "${all[$n]}" 2>/dev/null || return 1
    done
}
ready_count() { find "$work/sync" \( -name 'ready-*' -o -name 'cut-*' \) | wc -l; }
for _ in $(seq 1800); do
    [ "$(ready_count)" -eq 30 ] && break
    alive || break
    sleep 0.1
done
ready="$(ready_count)"
if [ "$ready" -ne 30 ]; then
    fail "only $ready of 30 pupils reached the results button (or, for the six, saved their answers)"
    for n in $(seq 0 29); do kill -0 "${all[$n]}" 2>/dev/null || finished "$n" "${all[$n]}"; done
    exit 1
fi
# The six killed as a program is killed, half-way through the test; the others press the button.
for n in "${cut[@]}"; do kill -KILL "${all[$n]}"; done
for n in "${cut[@]}"; do wait "${all[$n]}" 2>/dev/null; done
touch "$work/sync/go"
for n in $(seq 0 29); do is_cut "$n" || finished "$n" "${all[$n]}"; done
ok "24 pupils pressed the results button at once and ended by the password; 6 were killed half-way"
# The six take the test again, at once, in the same accounts.
retakes=()
for n in "${cut[@]}"; do
    pupil_run "$n"
    retakes+=("$pid")
done
for i in "${!cut[@]}"; do finished "${cut[$i]}" "${retakes[$i]}"; done
if "$checker" "$journal" "$work/expected" >"$work/check.log"; then
    ok "the folder holds the 30 finished runs and the 6 cut short, whole, each once, and nothing else"
else
    fail "the folder after 30 pupils at once: $(grep FAILED "$work/check.log" | head -n 5 | tr '\n' ' ')"
fi
if [ ${#as_pupil[@]} -gt 0 ]; then
    if "${as_pupil[@]}" ls "$journal" >/dev/null 2>&1; then fail "a pupil lists the drop box"; else ok "a pupil cannot list the drop box"; fi
fi

# ---- Mid-lesson: the folder refuses records, then is gone, then is back --------------------------
before="$(records "$journal")"
chmod 0555 "$journal"
for n in 30 31; do pupil_run "$n"; finished "$n" "$pid"; done
pupil_cut 34
mv "$journal" "$work/away"
for n in 32 33; do pupil_run "$n"; finished "$n" "$pid"; done
pupil_cut 35
empty=0
for n in 30 31 32 33 34 35; do [ "$(records "$(spool_of "$n")")" -gt 0 ] || empty=$((empty + 1)); done
[ "$empty" -eq 0 ] && ok "with the folder refusing records, then gone, the 6 runs wait in their accounts' spools" ||
    fail "$empty of the 6 accounts have nothing waiting"
[ "$(records "$work/away")" -eq "$before" ] && ok "and none went anywhere else" || fail "the folder changed while it refused records"

mv "$work/away" "$journal"
chmod 3733 "$journal"
# A spool file cut in half, beside account 30's waiting record.
half="$(spool_of 30)/20260101-080000-pc-00000000000000ab.json"
one="$(find "$journal" -maxdepth 1 -name '*.json' | head -n 1)"
head -c "$(($(stat -c %s "$one") / 2))" "$one" >"$work/half"
install -m 0600 "$work/half" "$half"
[ ${#as_pupil[@]} -eq 0 ] || chown nobody:nogroup "$half"
for n in 30 31 32 33 34 35; do start_pupil "$n" start; finished "$n" "$pid"; done
if "$checker" "$journal" "$work/expected" >"$work/check.log"; then
    ok "the folder back, each account's next start delivered what waited: 34 finished runs and 8 cut short, each once"
else
    fail "after the folder came back: $(grep FAILED "$work/check.log" | head -n 5 | tr '\n' ' ')"
fi
waiting=0
for n in 30 31 32 33 34 35; do waiting=$((waiting + $(records "$(spool_of "$n")"))); done
[ "$waiting" -eq 0 ] && ok "no spool holds a record any more" || fail "$waiting records still wait"
if cmp -s "$work/half" "$(spool_of 30)/aside/$(basename "$half")"; then
    ok "the spool file cut in half is kept aside as it was"
else
    fail "the spool file cut in half is not in $(spool_of 30)/aside"
fi

# ---- The teacher opens the lesson's folder --------------------------------------------------------
if [ -n "$journal_window_test" ]; then
    if ZHURNAL_RECORDS="$journal" QT_QPA_PLATFORM=offscreen "$journal_window_test" >"$work/zhurnal.log" 2>&1 &&
        grep -q 'ZHURNAL_RECORDS' "$work/zhurnal.log"; then
        ok "the journal program shows the lesson's 42 runs as its checks expect ($(grep -c '^PASS.*ZHURNAL_RECORDS' "$work/zhurnal.log") checks on them)"
    else
        fail "the journal program on the lesson's folder: $(grep -E '^(FAIL|   Loc)' "$work/zhurnal.log" | head -n 6 | tr '\n' ' ')"
    fi
fi

echo "journal_lesson: $failures check(s) failed, in $((SECONDS - started_at)) s"
[ $failures -eq 0 ]
