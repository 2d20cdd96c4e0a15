#!/usr/bin/env bash
# Installs what is missing, builds, and then starts a program or runs the tests.
#   ./dev.sh run zadanie|kontrol|komplekt|otdelka
#   ./dev.sh test
#   ./dev.sh build
set -euo pipefail
cd "$(dirname "$0")"

# qt6-base-private-dev: the scene is scaled through Qt's high-dpi factor, set through its private API.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
                libx11-dev libxrandr-dev libxtst-dev libfontconfig-dev googletest libgtest-dev libbenchmark-dev
                fonts-liberation fonts-liberation2 qt6-translations-l10n)
# X servers for the display tests (Xvfb, and Xorg with the dummy driver, which can change its size),
# the tools that drive and inspect them, the desktop-entry checker and the Windows cross compiler;
# the window managers and the Wayland compositor (with its Xwayland and Qt's Wayland platform) that
# the desktop tests run the programs under, and a terminal for icewm's terminal key to open (the
# way out kontrol's keyboard hold must close).
TEST_PACKAGES=(xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils xauth xdotool
               desktop-file-utils g++-mingw-w64-x86-64-posix
               openbox icewm weston xwayland qt6-wayland xterm)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    program="${2:-zadanie}"
    install_missing "${BUILD_PACKAGES[@]}"
    build
    exec "build/$program/$program"
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  build)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    ;;
  *)
    echo "usage: $0 run zadanie|kontrol|komplekt|otdelka | test | build" >&2
    exit 2
    ;;
esac
