#!/usr/bin/env bash
# The Debian package configured before it is installed, as a school rolls it out. A plain install
# asks nothing and writes no settings. A preseeded hash that is not one fails the configuration and
# writes nothing. The room's journal folder and exit password's hash answered with
# debconf-set-selections, a plain `apt-get install` writes them into the machine's settings (as the
# installed kontrol-password --show reads them); kontrol (the build's screens, driven offscreen by
# the test program journal_pupil, reading the installed settings file) then refuses "5830", ends
# with the preseeded password and leaves its record in the preseeded folder. Installed again, the
# settings file is not rewritten; dpkg-reconfigure asks both questions, asks again for a hash that is
# not one, and changes the folder; the
# password is never in debconf's database; a purge removes the settings file and the answers. The
# machine's own settings file, if it had one, is put back afterwards.
#   preseed_test.sh BUILD_DIR
set -euo pipefail
build_dir="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root"
  exit 77
fi
for tool in apt-get cpack debconf-set-selections dpkg-reconfigure; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing"; exit 1; }
done
hash_tool="$build_dir/tests/kontrol/password_hash"
pupil_program="$build_dir/tests/kontrol/journal_pupil"
for program in "$hash_tool" "$pupil_program"; do
  [ -x "$program" ] || { echo "FAILED: no $program: build the tests"; exit 1; }
done

settings=/etc/xdg/SewingClassroom/kontrol.ini
work=$(mktemp -d)
saved_settings=
if [ -e "$settings" ]; then
  saved_settings="$work/machine-settings.ini"
  cp -p "$settings" "$saved_settings"
fi
cleanup() {
  dpkg -P sewing-classroom >/dev/null 2>&1 || true
  # Answers left by a run that stopped before the purge.
  echo PURGE | debconf-communicate sewing-classroom >/dev/null 2>&1 || true
  if [ -n "$saved_settings" ]; then
    mkdir -p "$(dirname "$settings")"
    cp -p "$saved_settings" "$settings"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# A machine without the package and its settings, as a new classroom computer.
dpkg -P sewing-classroom >/dev/null 2>&1 || true
rm -f "$settings"

(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB >cpack.log 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'debconf' || fail "the package does not depend on debconf"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './config' || fail "no config script in the package"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './templates' || fail "no templates in the package"

password='Учитель-7Б'
hash=$("$hash_tool" "$password")
# The room's shared folder, as a mounted share would be: pupils add records, only the owner lists.
room="$work/room journal"
install -d -m 1733 "$room"
questions='sewing-classroom/journal-folder|sewing-classroom/exit-password-hash|Folder of the journal|Папка журнала|Hash of the password|Хеш пароля выхода'

# A plain install asks nothing: a frontend that would read answers from standard input reads none.
printf '/junk\n/junk\n' >"$work/junk"
DEBIAN_FRONTEND=teletype apt-get install -y -qq "$deb" <"$work/junk" >"$work/plain.log" 2>&1 ||
  { cat "$work/plain.log"; fail "the plain install"; }
grep -Eq "$questions" "$work/plain.log" && { cat "$work/plain.log"; fail "the plain install asked a question"; }
[ ! -e "$settings" ] || fail "the plain install wrote $settings"
dpkg -P sewing-classroom >/dev/null
echo "a plain install asks nothing and writes no settings"

# A preseeded hash that is not one: the configuration fails, saying which answer, and writes nothing.
printf 'sewing-classroom sewing-classroom/exit-password-hash string %s\nsewing-classroom sewing-classroom/journal-folder string %s\n' \
  "$password" "$room" | debconf-set-selections
if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/bad.log" 2>&1; then
  fail "the install with a password in place of its hash succeeded"
fi
grep -q "sewing-classroom/exit-password-hash" "$work/bad.log" || { cat "$work/bad.log"; fail "the failure does not name the answer"; }
grep -qF "$password" "$work/bad.log" && fail "the failed install's output shows what was given as the hash"
[ ! -e "$settings" ] || fail "the failed configuration wrote $settings"
dpkg -P sewing-classroom >/dev/null 2>&1 || fail "the half-configured package cannot be purged"
echo "a password given in place of its hash fails the configuration, and nothing is written"

printf 'sewing-classroom sewing-classroom/journal-folder string %s\nsewing-classroom sewing-classroom/exit-password-hash string %s\n' \
  "$room" "$hash" | debconf-set-selections
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "the preseeded install"; }
grep -qF "$hash" "$work/apt.log" && fail "the install's output shows the hash"
shown=$(/usr/bin/kontrol-password --show)
[ "$(echo "$shown" | sed -n 's/^journal=//p')" = "$room" ] || fail "the settings do not hold the folder: $shown"
[ "$(echo "$shown" | sed -n 's/^password=//p')" = "$hash" ] || fail "the settings do not hold the hash"
[ "$(stat -c '%a %U' "$settings")" = "644 root" ] || fail "$settings is $(stat -c '%a %U' "$settings"), not 644 root"
echo "installed with the answers given beforehand: the settings hold the folder and the hash (kontrol-password --show)"

# A pupil's kontrol on this machine: "5830" refused, the preseeded password ends it, the record in
# the room's folder.
install -d -m 0700 "$work/home"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen \
  timeout 120 "$pupil_program" --refused 5830 --password "$password" "$settings" 1 Петрова Анна 7А \
  >"$work/pupil.log" 2>&1 || { cat "$work/pupil.log"; fail "kontrol with the preseeded settings"; }
# The run's begun record and its final one.
[ "$(find "$room" -name '*.json' | wc -l)" -eq 2 ] && [ "$(grep -l '"state": "finished"' "$room"/*.json | wc -l)" -eq 1 ] ||
  fail "not a begun record and a final one in the preseeded folder: $(ls -A "$room")"
echo "kontrol refused 5830, ended with the preseeded password, and left its record in the preseeded folder"

# Installed again (an upgrade), the settings are as answered: the file is not written anew.
before=$(stat -c '%Y %i' "$settings")
sleep 1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >"$work/reinstall.log" 2>&1 ||
  { cat "$work/reinstall.log"; fail "installed again"; }
[ "$(stat -c '%Y %i' "$settings")" = "$before" ] || fail "installed again, the settings file was written anew"
echo "installed again, the settings file is left as it is"

# dpkg-reconfigure asks both questions (the answers typed at a plain terminal frontend): a new
# folder, then a hash that is not one, which is refused and asked again, then the same hash.
other="$work/other journal"
install -d -m 1733 "$other"
# Under script(1): debconf's teletype frontend wants a terminal, which a test run may not have.
printf '%s\nnot-a-hash\n%s\n' "$other" "$hash" |
  script -qefc 'DEBIAN_FRONTEND=teletype dpkg-reconfigure sewing-classroom' /dev/null \
  >"$work/reconfigure.log" 2>&1 || { cat "$work/reconfigure.log"; fail "dpkg-reconfigure"; }
[ "$(grep -Ec "$questions" "$work/reconfigure.log")" -ge 3 ] ||
  { cat "$work/reconfigure.log"; fail "dpkg-reconfigure did not ask both questions, the hash again after a wrong one"; }
grep -Eq "This value cannot be used|Это значение не подходит" "$work/reconfigure.log" ||
  { cat "$work/reconfigure.log"; fail "dpkg-reconfigure took a wrong hash without a word"; }
[ "$(/usr/bin/kontrol-password --show | sed -n 's/^journal=//p')" = "$other" ] || fail "the folder after dpkg-reconfigure"
[ "$(/usr/bin/kontrol-password --show | sed -n 's/^password=//p')" = "$hash" ] || fail "the hash after dpkg-reconfigure"
echo "dpkg-reconfigure asks both questions, refuses a wrong hash and asks again, and changes the folder"

for db in /var/cache/debconf/*.dat; do
  grep -qF "$password" "$db" && fail "the password is in $db"
done
echo "the password is nowhere in debconf's database"

dpkg -P sewing-classroom >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "the purge"; }
[ ! -e "$settings" ] || fail "the purge left $settings"
[ -z "$(debconf-show sewing-classroom 2>/dev/null)" ] || fail "the purge left debconf's answers: $(debconf-show sewing-classroom)"
[ "$(find "$room" -name '*.json' | wc -l)" -eq 2 ] || fail "the purge touched the journal's records"
echo "the purge removes the settings file and the answers, and leaves the records"
exit 0
