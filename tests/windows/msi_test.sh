#!/usr/bin/env bash
# The MSI package as a school's administrator uses it, under Wine on the X server in $DISPLAY, in a
# fresh Wine prefix:
# - refused, with nothing installed: a password where its hash belongs, a journal folder that is not
#   a full path, and the NSIS installer's copy already on the machine;
# - msiexec /i /qn with the room's settings as properties (the journal folder, here with Russian
#   letters and a space in it, and the hash the build's kontrol-password.exe --hash prints): the
#   files of the install tree, the Start-menu entries, the entry in Apps & features, the settings
#   in the machine's registry key, the journal's drop box with its access list (asked of icacls,
#   which under Wine does nothing), and no program started;
# - the installed kontrol.exe switches the display and gives it back, refuses "5830", ends with
#   the new password, and leaves its record in the folder the property named;
# - the next version (the same install tree packed by msi.sh under a later version) installs over
#   it in place: one entry, the settings and the record kept;
# - msiexec /x removes the programs, the Start-menu entries and the entry; the machine's settings
#   and the journal's records (in the room's folder and in the drop box) stay.
#   msi_test.sh BUILD-WINDOWS desktop_check
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?Windows build}" checker="${2:?desktop_check}"
. "$here/wine_env.sh"
failures=0
fail() {
    echo "msi_test: FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "msi_test: ok: $*"; }
expect() { # what, command...
    local what="$1"
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
version="$(sed -n "s/^MSI_VERSION='\(.*\)'$/\1/p" "$build/packaging/windows/msi-package.sh" 2>/dev/null)"
msi="$build/sewing-classroom-$version-win64.msi"
[ -x "$wine" ] || { echo "msi_test: FAILED: no 64-bit Wine: install wine64" >&2; exit 1; }
[ -f "$msi" ] || { echo "msi_test: FAILED: no $msi: ./dev.sh windows builds it" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-msi-test.XXXXXX")"
export WINEPREFIX="$work/prefix"
cleanup() {
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
windows_path() { echo "Z:${1//\//\\}"; }
started=$SECONDS

# The next version, packed now from the same install tree (msi.sh installs it again into a folder
# of the test's own), while Wine makes its prefix.
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
"$here/../../packaging/windows/msi.sh" --version "$next" --stage "$work/stage" --output "$work/next/sewing-classroom-$next-win64.msi" \
    "$build" >"$work/next.log" 2>&1 &
packing=$!
new_wine_prefix || { echo "msi_test: FAILED: Wine made no prefix" >&2; exit 1; }
(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) >"$work/files-before"
echo "msi_test: the prefix is ready after $((SECONDS - started)) s"

# A value of the machine's registry as Wine keeps it (system.reg, written once the prefix's
# programs have ended): non-ASCII letters are \x escapes there.
reg_value() { # key under HKLM (with single backslashes), value name
    "$wineserver" -w
    KEY="$1" NAME="$2" perl -CSD -ne '
        BEGIN { ($k = lc $ENV{KEY}) =~ s/\\/\\\\/g }
        if (/^\[(.*)\]/) { $in = (lc $1 eq $k); next }
        if ($in && /^"\Q$ENV{NAME}\E"=(?:str\(\d\):)?"(.*)"$/) {
            ($v = $1) =~ s/\\x([0-9a-fA-F]{1,4})/chr hex $1/ge; $v =~ s/\\(.)/$1/g; print $v; exit }' "$WINEPREFIX/system.reg"
}
# The package's entries in Apps & features: one line per entry, "DisplayVersion DisplayName".
entries() {
    "$wineserver" -w
    perl -CSD -ne '
        if (/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\([^\]]*)\]/) { print_entry(); %e = (); $in = 1; next }
        if (/^\[/) { print_entry(); %e = (); $in = 0; next }
        if ($in && /^"(\w+)"=(?:str\(\d\):)?"(.*)"$/) { ($n, $v) = ($1, $2); $v =~ s/\\x([0-9a-fA-F]{1,4})/chr hex $1/ge; $e{$n} = $v }
        sub print_entry { print "$e{DisplayVersion} $e{DisplayName}\n" if ($e{Publisher} // "") eq "SewingClassroom" }
        END { print_entry() }' "$WINEPREFIX/system.reg"
}
installed="$WINEPREFIX/drive_c/Program Files/SewingClassroom"
# The package's programs running in this prefix.
programs_running() {
    local pid n=0
    for pid in $(pgrep -f 'SewingClassroom.bin.*\.exe'); do
        tr '\0' '\n' </proc/$pid/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && n=$((n + 1))
    done
    echo $n
}

# Refused before anything is installed: each line a reason, and the command line's properties.
while IFS='|' read -r what properties setup; do
    [ -n "$setup" ] && eval "$setup"
    eval "set -- $properties"
    "$wine" msiexec /i "$(windows_path "$msi")" /qn "$@" >/dev/null 2>&1
    status=$?
    "$wineserver" -w
    expect "refused: $what (msiexec exit status $status)" sh -c "[ $status -ne 0 ] && [ ! -e '$installed' ]"
    [ -n "$setup" ] && { "$wine" reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\SewingClassroom' /f >/dev/null 2>&1; "$wineserver" -w; }
done <<'EOF'
the password itself as EXIT_PASSWORD_HASH|EXIT_PASSWORD_HASH=2468|
a journal folder that is not a full path|JOURNAL_FOLDER=journal|
the NSIS installer's copy on the machine||"$wine" reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\SewingClassroom' /v UninstallString /d 'C:\Program Files\SewingClassroom\Uninstall.exe' /f >/dev/null 2>&1
EOF
expect "no entry in Apps & features after the refusals" test -z "$(entries)"

# The exit password's hash, as an administrator gets it: the password typed twice at the build's
# kontrol-password.exe --hash.
hash="$(printf '2468\r\n2468\r\n' | "$wine" "$(windows_path "$build/kontrol/kontrol-password.exe")" --hash 2>"$work/hash.err" | tr -d '\r')"
expect "kontrol-password.exe --hash prints a hash ($hash)" \
    grep -Eqx 'pbkdf2-sha256[$][0-9]+[$][0-9a-f]{32}[$][0-9a-f]{64}' <<<"$hash"

# The install, silent, with the room's settings.
room='C:\Журнал 7А'
room_host="$WINEPREFIX/drive_c/Журнал 7А"
mkdir "$room_host"
WINEDEBUG=fixme+icacls "$wine" msiexec /i "$(windows_path "$msi")" /qn /l*v "$(windows_path "$work/install.log")" \
    JOURNAL_FOLDER="$room" EXIT_PASSWORD_HASH="$hash" 2>"$work/install.err"
status=$?
expect "msiexec /i /qn installs (exit status $status)" test $status -eq 0
expect "no program of the package runs after the install" test "$(programs_running)" -eq 0
echo "msi_test: installed after $((SECONDS - started)) s"

wait $packing || { cat "$work/next.log" >&2; fail "msi.sh packs the next version"; }
# The package holds the install tree msi.sh made it from (its programs signed there, when they are).
expect "the installed files are those of the install tree, file for file" \
    diff -r --brief "$build/msi/stage" "$installed"
expect "the package installs per machine (ALLUSERS=1)" sh -c "msiinfo export '$msi' Property | grep -q '^ALLUSERS	1'"

# The Start menu. The package installs for all users; Wine's installer puts the Start menu of a
# per-machine install in the user's own folder all the same: the entries are looked for in the
# folder the install's log names as the Start menu's.
menu_windows="$(grep -a -o 'Property(S): ProgramMenuFolder = .*' "$work/install.log" | head -n 1 | sed 's/.* = //; s/\r$//')"
menu="$WINEPREFIX/drive_c/$(echo "${menu_windows#C:\\}" | tr '\\' '/')Швейное дело"
echo "msi_test: the Start menu's folder: $menu_windows"
for entry in "Силуэты одежды:zadanie.exe" "Тест по конструированию юбок:kontrol.exe" "Комплект фартука:komplekt.exe" \
             "Отделка фартука:otdelka.exe" "Журнал теста:zhurnal.exe" "Руководство учителя:guide.index\.html"; do
    link="$menu/${entry%%:*}.lnk"
    expect "Start-menu entry \"${entry%%:*}\" opens ${entry#*:}" \
        sh -c "tr -d '\\000' <\"\$1\" | grep -aq 'SewingClassroom.*${entry#*:}'" _ "$link"
done
expect "the Start-menu folder holds these six entries and nothing else" test "$(ls "$menu" 2>/dev/null | wc -l)" -eq 6

listed="$(entries)"
expect "one entry in Apps & features: $listed" test "$listed" = "$version Швейное дело: классный комплект упражнений"
product="$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t\(.*\)\r$/\1/p')"
expect "the entry removes the package with msiexec ($(reg_value "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product" UninstallString))" \
    test "$(reg_value "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product" UninstallString)" = "MsiExec.exe /X$product"

expect "the hash is the exit password's setting" \
    test "$(reg_value 'Software\SewingClassroom\kontrol\exit' password)" = "$hash"
expect "the journal folder is the journal's setting ($(reg_value 'Software\SewingClassroom\kontrol\journal' folder))" \
    test "$(reg_value 'Software\SewingClassroom\kontrol\journal' folder)" = "$room"

drop_box="$WINEPREFIX/drive_c/ProgramData/SewingClassroom/journal"
expect "the journal's drop box ProgramData\\SewingClassroom\\journal is made" test -d "$drop_box"
acl='"C:\\ProgramData\\SewingClassroom\\journal" "/inheritance:r" "/grant:r" "*S-1-5-18:(OI)(CI)F" "*S-1-5-32-544:(OI)(CI)F" "*S-1-3-0:(OI)(CI)(IO)M" "*S-1-5-32-545:(WD,X,S)"'
expect "icacls is asked for the drop box's access list ($(grep -a 'icacls:main stub' "$work/install.err" | head -n 1))" \
    grep -aqF "$acl" "$work/install.err"

# The installed kontrol.exe with the package's settings.
if check_installed_kontrol wine-msi-kontrol 2468 "$room_host" "Sidorov;Ivan;7"; then
    ok "the installed kontrol.exe switches the display and gives it back, refuses 5830, ends with the password the property set, and leaves its record in the property's folder"
else
    fail "the installed kontrol.exe with the package's settings"
fi
# The run's records: the one made when the level began, and the final one.
records="$(cd "$room_host" && ls)"
record="$(cd "$room_host" && grep -l '"state": "finished"' -- * 2>/dev/null)"
echo "msi_test: ran kontrol.exe after $((SECONDS - started)) s"
# A record delivered to the drop box as well, which the upgrade and the uninstall must leave.
[ -n "$record" ] && cp "$room_host/$record" "$drop_box/"

# The next version over it, silent, with no properties.
next_msi="$work/next/sewing-classroom-$next-win64.msi"
"$wine" msiexec /i "$(windows_path "$next_msi")" /qn /l*v "$(windows_path "$work/upgrade.log")" >/dev/null 2>&1
status=$?
expect "msiexec /i /qn installs version $next over $version (exit status $status)" test $status -eq 0
listed="$(entries)"
expect "still one entry in Apps & features, of the new version: $listed" \
    test "$listed" = "$next Швейное дело: классный комплект упражнений"
expect "the programs are in place" diff -r --brief "$work/stage" "$installed"
expect "the Start-menu entries are in place" test "$(ls "$menu" 2>/dev/null | wc -l)" -eq 6
expect "the exit password's setting is kept" test "$(reg_value 'Software\SewingClassroom\kontrol\exit' password)" = "$hash"
expect "the journal folder's setting is kept" test "$(reg_value 'Software\SewingClassroom\kontrol\journal' folder)" = "$room"
expect "the journal's records are kept: $(echo $records)" sh -c "[ -n '$record' ] && [ \"\$(cd '$room_host' && ls)\" = '$records' ]"
expect "the record in the drop box is kept" test -n "$record" -a -f "$drop_box/$record"
echo "msi_test: upgraded after $((SECONDS - started)) s"

# The uninstall.
next_product="$(msiinfo export "$next_msi" Property | sed -n 's/^ProductCode\t\(.*\)\r$/\1/p')"
"$wine" msiexec /x "$next_product" /qn >/dev/null 2>&1
status=$?
expect "msiexec /x /qn removes the package (exit status $status)" test $status -eq 0
expect "the program folder is gone" test ! -e "$installed"
expect "the Start-menu folder is gone" test ! -e "$menu"
expect "no entry in Apps & features" test -z "$(entries)"
expect "the machine's settings stay" sh -c "[ '$(reg_value 'Software\SewingClassroom\kontrol\exit' password)' = '$hash' ] &&
    [ '$(reg_value 'Software\SewingClassroom\kontrol\journal' folder)' = '$room' ]"
expect "the journal's records stay, in the room's folder and in the drop box" \
    test -n "$record" -a -f "$room_host/$record" -a -f "$drop_box/$record"
# Outside C:\windows: the room's folder (the test's own) and the drop box, each with its record,
# and nothing else.
(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) >"$work/files-after"
{ printf './Журнал 7А\n./ProgramData/SewingClassroom\n./ProgramData/SewingClassroom/journal\n./ProgramData/SewingClassroom/journal/%s\n' "$record"
  for r in $records; do printf './Журнал 7А/%s\n' "$r"; done; } | sort >"$work/files-kept"
left_over="$(comm -13 "$work/files-before" "$work/files-after" | comm -23 - "$work/files-kept")"
expect "no other file is left outside C:\\windows${left_over:+ (left: $(echo "$left_over" | head -n 5 | tr '\n' ' '))}" \
    test -z "$left_over"
echo "msi_test: the whole test took $((SECONDS - started)) s"

echo "msi_test: $failures check(s) failed"
[ $failures -eq 0 ]
