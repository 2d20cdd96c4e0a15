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
