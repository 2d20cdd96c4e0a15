#!/usr/bin/env bash
# The Windows installer as a school would use it, under Wine on the X server in $DISPLAY: a silent
# install into a fresh Wine prefix, the Start-menu entries, the teacher's guide in the program
# folder (the files of GUIDE, the guide this machine's build made), the journal's drop box under
# ProgramData (Wine's icacls does nothing, but says how it was called: the access list is checked as
# the installer asks for it, its effect only by design), an exit password and the journal set with
# the installed kontrol-password.exe (the installed kontrol.exe then refuses "5830", ends with the
# new password, and leaves its record in the drop box, read back from the Linux side), and a silent
# uninstall that leaves nothing behind but the journal's record; installed and uninstalled again
# with the drop box empty, nothing at all is left.
#   installer_test.sh INSTALLER.exe desktop_check GUIDE
set -u
installer="${1:?installer}" checker="${2:?desktop_check}" host_guide="${3:?guide folder}"
. "$(cd "$(dirname "$0")" && pwd)/wine_env.sh"
failures=0
fail() {
    echo "installer_test: FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "installer_test: ok: $*"; }
expect() { # what, command...
    local what="$1"
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
[ -x "$wine" ] || { echo "installer_test: FAILED: no 64-bit Wine: install wine64" >&2; exit 1; }
[ -f "$installer" ] || { echo "installer_test: FAILED: no $installer: ./dev.sh windows builds it" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-installer.XXXXXX")"
export WINEPREFIX="$work/prefix"
cleanup() {
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

new_wine_prefix || { echo "installer_test: FAILED: Wine made no prefix" >&2; exit 1; }
# What a fresh machine holds, to compare with after the uninstall.
(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) >"$work/files-before"

# A silent install, as for a whole room; Wine's icacls says how it was called.
WINEDEBUG=fixme+icacls "$wine" "$installer" /S 2>"$work/install.log"
"$wineserver" -w
root="$WINEPREFIX/drive_c/Program Files/SewingClassroom"
for file in bin/zadanie.exe bin/kontrol.exe bin/komplekt.exe bin/otdelka.exe bin/zhurnal.exe bin/kontrol-password.exe \
            LICENSE.txt licenses/qt/LGPL-3.0-only.txt licenses/qt/README.txt Uninstall.exe \
            policy/SewingClassroom.admx policy/ru-RU/SewingClassroom.adml policy/en-US/SewingClassroom.adml; do
    expect "installed: Program Files\\SewingClassroom\\$file" test -f "$root/$file"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Швейное дело"
for entry in "Силуэты одежды:zadanie" "Тест по конструированию юбок:kontrol" "Комплект фартука:komplekt" \
             "Отделка фартука:otdelka" "Журнал теста:zhurnal"; do
    link="$menu/${entry%%:*}.lnk"
    expect "Start-menu entry \"${entry%%:*}\"" test -f "$link"
    # A shell link names its target; for a Unicode path in UTF-16.
    expect "\"${entry%%:*}\" starts ${entry#*:}.exe" \
        sh -c "iconv -f UTF-16LE -t UTF-8 <\"\$1\" 2>/dev/null | tr -d '\\000' | grep -aq '${entry#*:}.exe' ||
               grep -aq '${entry#*:}.exe' \"\$1\"" _ "$link"
done
# The teacher's guide, with its own Start-menu entry.
echo "installer_test: the teacher's guide in Program Files\\SewingClassroom\\guide:"
(cd "$root/guide" 2>/dev/null && find . -type f | sort | sed 's|^\./|  |')
expect "the installed guide has the files of the one this build made" \
    diff <(cd "$host_guide" && find . -type f | sort) <(cd "$root/guide" 2>/dev/null && find . -type f | sort)
link="$menu/Руководство учителя.lnk"
expect "Start-menu entry \"Руководство учителя\"" test -f "$link"
expect "\"Руководство учителя\" opens guide\\index.html" \
    sh -c "iconv -f UTF-16LE -t UTF-8 <\"\$1\" 2>/dev/null | tr -d '\\000' | grep -aq 'guide.index\.html' ||
           grep -aq 'guide.index\.html' \"\$1\"" _ "$link"
expect "the uninstaller is listed among the installed programs" \
    sh -c "'$wine' reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SewingClassroom' 2>/dev/null | grep -q UninstallString"

# The journal's drop box, with the access list asked of icacls.
journal="$WINEPREFIX/drive_c/ProgramData/SewingClassroom/journal"
expect "the journal's folder ProgramData\\SewingClassroom\\journal is made" test -d "$journal"
acl='"C:\\ProgramData\\SewingClassroom\\journal" "/inheritance:r" "/grant:r" "*S-1-5-18:(OI)(CI)F" "*S-1-5-32-544:(OI)(CI)F" "*S-1-3-0:(OI)(CI)(IO)M" "*S-1-5-32-545:(WD,X,S)"'
expect "icacls is asked for the drop box's access list ($(grep -a 'icacls:main stub' "$work/install.log" | head -n 1))" \
    grep -aqF "$acl" "$work/install.log"

# The teacher's password, set with the installed tool, lives in the machine's registry.
printf '1234\r\n1234\r\n' | "$wine" "C:\\Program Files\\SewingClassroom\\bin\\kontrol-password.exe" >"$work/tool.out" 2>&1
status=$?
expect "kontrol-password.exe sets the password (exit status $status: $(tr -d '\r' <"$work/tool.out" | head -n 2 | tr '\n' ' '))" \
    test $status -eq 0
expect "the password hash is under HKLM\\Software\\SewingClassroom\\kontrol" \
    sh -c "'$wine' reg query 'HKLM\\Software\\SewingClassroom\\kontrol\\exit' 2>/dev/null | grep -q 'pbkdf2-sha256'"

# The journal on, into the package's folder, with the installed tool.
"$wine" "C:\\Program Files\\SewingClassroom\\bin\\kontrol-password.exe" --journal >"$work/journal.out" 2>&1
status=$?
expect "kontrol-password.exe --journal turns the journal on (exit status $status: $(tr -d '\r' <"$work/journal.out" | head -n 1))" \
    test $status -eq 0
expect "the journal folder is under HKLM\\Software\\SewingClassroom\\kontrol\\journal" \
    sh -c "'$wine' reg query 'HKLM\\Software\\SewingClassroom\\kontrol\\journal' /v folder 2>/dev/null | grep -q 'ProgramData.SewingClassroom.journal'"
expect "kontrol-password.exe left no probe file (the folder holds the class lists' folder alone)" \
    sh -c "[ \"\$(ls -A '$journal')\" = classes ]"

# The installed kontrol.exe: "5830" is refused, the new password ends it and restores the display;
# the pupil's record is in the drop box.
if check_installed_kontrol wine-installed-kontrol 1234 "$journal" "Petrova;Maria;11"; then
    ok "the installed kontrol.exe refuses 5830, ends with the password set, and leaves its record in the drop box"
else
    fail "the installed kontrol.exe with the password and the journal set"
fi

# A silent uninstall leaves nothing behind: no files, no Start-menu entries, no registry keys.
"$wine" "C:\\Program Files\\SewingClassroom\\Uninstall.exe" /S
"$wineserver" -w
for _ in $(seq 50); do [ -e "$root" ] || break; sleep 0.2; done  # the uninstaller runs from a copy
expect "the program folder is gone" test ! -e "$root"
expect "the Start-menu folder is gone" test ! -e "$menu"
# The uninstaller runs from a copy of itself in the user's temporary folder, which Windows removes
# at its next start, as it does for every NSIS uninstaller: that copy alone is not counted.
(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp/~nsu[^/]*\.tmp\(/Un\.exe\)\?$' |
    sort) >"$work/files-after"
# The school's records stay: the journal's folder with the run's two records (begun and final),
# nothing else; the class lists' folder, empty, goes.
records="$(cd "$journal" 2>/dev/null && ls)"
expect "the journal's records are left: $(echo $records)" sh -c "[ \"\$(echo '$records' | wc -w)\" -eq 2 ]"
{ printf './ProgramData/SewingClassroom\n./ProgramData/SewingClassroom/journal\n'
  for r in $records; do printf './ProgramData/SewingClassroom/journal/%s\n' "$r"; done; } | sort >"$work/files-kept"
expect "no other file is left outside C:\\windows ($(comm -13 "$work/files-before" "$work/files-after" | head -n 4 | tr '\n' ' '))" \
    sh -c "[ \"\$(comm -13 '$work/files-before' '$work/files-after')\" = \"\$(cat '$work/files-kept')\" ]"
expect "no registry key of the package is left" \
    sh -c "! grep -aiq 'SewingClassroom' '$WINEPREFIX/system.reg' && ! grep -aiq 'SewingClassroom' '$WINEPREFIX/user.reg'"

# With the drop box empty, an install and an uninstall leave nothing at all.
for r in $records; do rm -f "$journal/$r"; done
"$wine" "$installer" /S
"$wineserver" -w
expect "installed again, the journal's folder is there" test -d "$journal"
"$wine" "C:\\Program Files\\SewingClassroom\\Uninstall.exe" /S
"$wineserver" -w
for _ in $(seq 50); do [ -e "$root" ] || break; sleep 0.2; done
(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | grep -v '/Temp/~nsu[^/]*\.tmp\(/Un\.exe\)\?$' |
    sort) >"$work/files-after"
expect "uninstalled with the drop box empty, no file is left outside C:\\windows ($(comm -13 "$work/files-before" "$work/files-after" | head -n 3 | tr '\n' ' '))" \
    sh -c "[ -z \"\$(comm -13 '$work/files-before' '$work/files-after')\" ]"

echo "installer_test: $failures check(s) failed"
[ $failures -eq 0 ]
