#!/usr/bin/env bash
# Installs what is missing, builds, and then starts a program or runs the tests.
#   ./dev.sh run zadanie|kontrol|komplekt|otdelka|zhurnal
#   ./dev.sh test
#   ./dev.sh build
#   ./dev.sh windows      the Windows programs and their installer, build-windows/sewing-classroom-<version>-win64.exe
set -euo pipefail
cd "$(dirname "$0")"

# qt6-base-private-dev: the scene is scaled through Qt's high-dpi factor, set through its private API.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
                libx11-dev libxrandr-dev libxtst-dev libfontconfig-dev googletest libgtest-dev libbenchmark-dev
                fonts-liberation fonts-liberation2 qt6-translations-l10n)
# X servers for the display tests (Xvfb, and Xorg with the dummy driver, which can change its size),
# the tools that drive and inspect them, the desktop-entry checker and the Windows cross compiler;
# the window managers and the Wayland compositors (weston with its Xwayland and Qt's Wayland platform;
# cage, the kiosk compositor of the test-only session) that the desktop tests run the programs under,
# a terminal for icewm's terminal key to open (the way out kontrol's keyboard hold must close),
# Wine for the Windows programs, and what reads the journal program's output back: Python's csv
# module for its CSV, poppler's tools for its PDF.
TEST_PACKAGES=(xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils xauth xdotool
               desktop-file-utils g++-mingw-w64-x86-64-posix
               openbox icewm weston xwayland qt6-wayland cage xterm wine64 python3 poppler-utils)
# The Windows build: Debian's MinGW-w64 and NSIS; Qt for Windows is built from Debian's own source
# of the Qt above (packaging/windows/build-qt.sh, once per machine, outside the clone).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis dpkg-dev xz-utils)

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
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build build -j"$(nproc)"
}

build_windows() {
  local qt
  qt="$(packaging/windows/build-qt.sh)"
  # Static: each program is one self-contained executable that starts without loading a dozen DLLs,
  # and the installer is one folder of them. Qt's LGPL is met by the programs' own GPL source and
  # Qt's licence texts installed beside them.
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/packaging/windows/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_EXE_LINKER_FLAGS="-static -s" -DCLASSROOM_QT_LICENSES="$qt/licenses" \
    -DCLASSROOM_BUILD_TESTS=OFF -DCLASSROOM_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build-windows -j"$(nproc)"
  (cd build-windows && cpack -G NSIS >/dev/null)
  echo "build-windows/sewing-classroom-$(sed -n 's/^project(SewingClassroom VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win64.exe"
}

case "${1:-}" in
  run)
    program="${2:-zadanie}"
    install_missing "${BUILD_PACKAGES[@]}"
    build
    exec "build/$program/$program"
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    build_windows
    build -DCLASSROOM_WINDOWS_BUILD="$PWD/build-windows"
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  windows)
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    build_windows
    ;;
  build)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    ;;
  *)
    echo "usage: $0 run zadanie|kontrol|komplekt|otdelka|zhurnal | test | build | windows" >&2
    exit 2
    ;;
esac
