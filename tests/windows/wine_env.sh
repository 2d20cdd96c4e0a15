# Sourced by the Wine tests and the Wine benchmark: 64-bit Wine as they run it, quiet, without
# Mono or Gecko to offer and without menu entries made on the Linux side.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine hands the environment on to Windows programs: Qt for Windows has only its own platform.
unset QT_QPA_PLATFORM

# A fresh Wine prefix in WINEPREFIX (the first start of Wine there takes a while); false when Wine
# made none.
new_wine_prefix() {
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    [ -f "$WINEPREFIX/system.reg" ]
}

# The installed kontrol.exe checked by desktop_check ($checker) under Wine: the display switched
# and given back, "5830" refused, PASSWORD ends it, its record in JOURNAL (a host path), the pupil
# "Surname;Name;Class" typed. The screenshots, when kept, go into a folder named SHOTS. Status 0
# when every check held.
check_installed_kontrol() { # shots password journal pupil
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nexec %q %q\n' "$wine" "C:\\Program Files\\SewingClassroom\\bin\\kontrol.exe" >"$work/bin/kontrol"
    chmod +x "$work/bin/kontrol"
    (
        if [ -n "${DESKTOP_CHECK_SHOTS:-}" ]; then
            export DESKTOP_CHECK_SHOTS="$DESKTOP_CHECK_SHOTS/$1"
            mkdir -p "$DESKTOP_CHECK_SHOTS"
        fi
        "$checker" --program "$work/bin/kontrol" --view "x11:$DISPLAY" --input "x11:$DISPLAY" --program-display "$DISPLAY" \
            --switches --end password --refused-password 5830 --password "$2" --journal "$3" --pupil "$4"
    )
}
