#!/usr/bin/env bash
# Installs what is missing, builds, and then starts a program or runs the tests.
#   ./dev.sh run zadanie|kontrol|komplekt|otdelka|zhurnal
#   ./dev.sh test
#   ./dev.sh build
#   ./dev.sh windows      the Windows programs and their installer, build-windows/sewing-classroom-<version>-win64.exe
#                         (with the teacher's guide, which build/ makes first)
#   ./dev.sh install build|test|root
#                         only installs the packages of the build, of all tests, or of the tests that
#                         another Debian release runs in its root (tests/root/debian_root.sh)
set -euo pipefail
cd "$(dirname "$0")"

# qt6-base-private-dev: the scene is scaled through Qt's high-dpi factor, set through its private API.
# The Liberation fonts are embedded: fonts-liberation and beside it the narrow fonts' own package
# where the archive has one, or else fonts-liberation2 (there fonts-liberation holds the narrow
# fonts and fonts-liberation2 the newer regular ones). "A|B": the first that the archive offers.
# dpkg-dev and file: cpack reads the Debian package's dependencies off the programs (dpkg-shlibdeps).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config dpkg-dev file qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
                libx11-dev libxrandr-dev libxtst-dev libfontconfig-dev googletest libgtest-dev libbenchmark-dev
                fonts-liberation "fonts-liberation-sans-narrow|fonts-liberation2" qt6-translations-l10n)
# X servers for the display tests (Xvfb, and Xorg with the dummy driver, which can change its size),
# the tools that drive and inspect them, the desktop-entry checker; openbox, and weston with its
# Xwayland, Qt's Wayland platform and cage (the kiosk compositor of the test-only session), which
# the desktop and package tests run the programs under; what reads the journal program's output
# back (Python's csv module for its CSV, poppler's tools for its PDF). Another Debian release's root
# has these.
DISPLAY_TEST_PACKAGES=(xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils xauth xdotool
                       desktop-file-utils openbox weston xwayland qt6-wayland cage python3 poppler-utils)
# Besides: icewm, a terminal for its terminal key to open (the way out kontrol's keyboard hold must
# close), the Windows cross compiler and Wine for the Windows programs, a browser that opens the
# installed teacher's guide, and what makes and enters another Debian release's root.
TEST_PACKAGES=("${DISPLAY_TEST_PACKAGES[@]}" icewm xterm g++-mingw-w64-x86-64-posix wine64
               chromium chromium-driver python3-selenium
               debootstrap util-linux iproute2)
# In that root, ccache keeps the compiler's work from one run to the next.
ROOT_PACKAGES=("${DISPLAY_TEST_PACKAGES[@]}" ccache)
# The Debian release whose root ./dev.sh test builds and tests the clone in as well (Debian 13),
# beside the machine's own; a machine of that release is tested by its own run alone.
ROOT_SUITE=trixie
# The Windows build: Debian's MinGW-w64 and NSIS; Qt for Windows is built from Debian's own source
# of the Qt above (packaging/windows/build-qt.sh, once per machine, outside the clone).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis dpkg-dev xz-utils)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
lists_updated=""
update_lists() {
  [ -n "$lists_updated" ] && return 0
  "${sudo[@]}" apt-get update -qq
  lists_updated=1
}

# The first of the names A|B|... that the archive offers (apt has a candidate for it), for a
# package whose name is not the same in every release. Lists never read are read first.
first_offered() {
  local p names attempt
  IFS='|' read -r -a names <<<"$1"
  for attempt in 1 2; do
    for p in "${names[@]}"; do
      case "$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')" in
        "" | "(none)") ;;
        *) echo "$p"; return 0 ;;
      esac
    done
    [ $attempt -eq 1 ] && update_lists >&2
  done
  echo "dev.sh: the archive offers none of the packages $1" >&2
  return 1
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    [[ "$p" == *"|"* ]] && p="$(first_offered "$p")"
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  update_lists
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build build -j"$(nproc)"
}

# The teacher's guide, made by the build for this machine: it takes the programs' pictures, which
# the Windows build cannot, and the Windows installer takes the guide from there.
build_guide() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target teacher_guide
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
    -DCMAKE_EXE_LINKER_FLAGS="-static -s" -DCLASSROOM_QT_LICENSES="$qt/licenses" -DCLASSROOM_GUIDE="$PWD/build/guide" \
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
    # The other release's root is made or brought up to date (network and disk) while Qt for
    # Windows builds (processor); its own build and tests follow the machine's.
    other_release=""
    [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = "$ROOT_SUITE" ] ||
      other_release="$ROOT_SUITE"
    if [ -n "$other_release" ]; then
      root_log="$(mktemp)"
      # In a process group of its own, so that a failed run ends all of it; a user other than root
      # keeps the terminal, where sudo asks for the password.
      setsid_=(setsid)
      [ "$(id -u)" -eq 0 ] || setsid_=()
      "${setsid_[@]}" tests/root/debian_root.sh prepare "$other_release" >"$root_log" 2>&1 &
      root_prepare=$!
      trap 'kill -- -"$root_prepare" 2>/dev/null || kill "$root_prepare" 2>/dev/null || true; rm -f "$root_log"' EXIT
    fi
    # This machine's build first: it makes the teacher's guide that the Windows installer holds.
    build -DCLASSROOM_WINDOWS_BUILD="$PWD/build-windows"
    build_windows
    status=0
    ctest --test-dir build --output-on-failure -j"$(nproc)" || status=$?
    if [ -n "$other_release" ]; then
      echo "== The tests in a Debian $other_release root (tests/root/debian_root.sh)"
      started=$SECONDS
      if wait "$root_prepare"; then
        tests/root/debian_root.sh test "$other_release" || status=1
      else
        cat "$root_log"
        echo "dev.sh: the Debian $other_release root could not be made or brought up to date" >&2
        status=1
      fi
      echo "== The Debian $other_release root's part took $((SECONDS - started)) s after the machine's own tests"
    else
      echo "== This machine runs Debian $ROOT_SUITE: its own tests cover it, no root of it is made"
    fi
    exit $status
    ;;
  install)
    case "${2:-}" in
      build) install_missing "${BUILD_PACKAGES[@]}" ;;
      test) install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" ;;
      root) install_missing "${BUILD_PACKAGES[@]}" "${ROOT_PACKAGES[@]}" ;;
      *) echo "usage: $0 install build|test|root" >&2; exit 2 ;;
    esac
    ;;
  windows)
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    build_guide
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
