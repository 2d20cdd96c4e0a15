#!/usr/bin/env bash
# The Windows installer as a school would use it, under Wine on the X server in $DISPLAY: a silent
# install into a fresh Wine prefix, the Start-menu entries, the teacher's guide in the program
# folder (the files of GUIDE, the guide this machine's build made), an exit password set with the
# installed kontrol-password.exe (which then ends the installed kontrol.exe, while "5830" no longer
# does), and a silent uninstall that leaves nothing behind.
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

# A silent install, as for a whole room.
"$wine" "$installer" /S
"$wineserver" -w
root="$WINEPREFIX/drive_c/Program Files/SewingClassroom"
for file in bin/zadanie.exe bin/kontrol.exe bin/komplekt.exe bin/otdelka.exe bin/zhurnal.exe bin/kontrol-password.exe \
            LICENSE.txt licenses/qt/LGPL-3.0-only.txt licenses/qt/README.txt Uninstall.exe; do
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

# The teacher's password, set with the installed tool, lives in the machine's registry.
printf '1234\r\n1234\r\n' | "$wine" "C:\\Program Files\\SewingClassroom\\bin\\kontrol-password.exe" >"$work/tool.out" 2>&1
status=$?
expect "kontrol-password.exe sets the password (exit status $status: $(tr -d '\r' <"$work/tool.out" | head -n 2 | tr '\n' ' '))" \
    test $status -eq 0
expect "the password hash is under HKLM\\Software\\SewingClassroom\\kontrol" \
    sh -c "'$wine' reg query 'HKLM\\Software\\SewingClassroom\\kontrol\\exit' 2>/dev/null | grep -q 'pbkdf2-sha256'"

# The installed kontrol.exe: "5830" is refused, the new password ends it and restores the display.
mkdir "$work/bin"
printf '#!/bin/sh\nexec %s "%s"\n' "$wine" "C:\\Program Files\\SewingClassroom\\bin\\kontrol.exe" >"$work/bin/kontrol"
chmod +x "$work/bin/kontrol"
if [ -n "${DESKTOP_CHECK_SHOTS:-}" ]; then
    export DESKTOP_CHECK_SHOTS="$DESKTOP_CHECK_SHOTS/wine-installed-kontrol"
    mkdir -p "$DESKTOP_CHECK_SHOTS"
fi
if "$checker" --program "$work/bin/kontrol" --view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" \
    --switches --end password --refused-password 5830 --password 1234; then
    ok "the installed kontrol.exe refuses 5830 and ends with the password set"
else
    fail "the installed kontrol.exe with the password set"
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
expect "no file is left outside C:\\windows ($(comm -13 "$work/files-before" "$work/files-after" | head -n 3 | tr '\n' ' '))" \
    sh -c "[ -z \"\$(comm -13 '$work/files-before' '$work/files-after')\" ]"
expect "no registry key of the package is left" \
    sh -c "! grep -aiq 'SewingClassroom' '$WINEPREFIX/system.reg' && ! grep -aiq 'SewingClassroom' '$WINEPREFIX/user.reg'"

echo "installer_test: $failures check(s) failed"
[ $failures -eq 0 ]
