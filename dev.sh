#!/usr/bin/env bash
# Installs what is missing, builds, and then starts a program or runs the tests.
#   ./dev.sh run zadanie|kontrol|komplekt|otdelka|zhurnal
#   ./dev.sh test
#   ./dev.sh build
#   ./dev.sh windows      the Windows programs, their installer and their MSI package,
#                         build-windows/sewing-classroom-<version>-win64.exe and .msi
#                         (with the teacher's guide, which build/ makes first); signed when
#                         CLASSROOM_SIGN_PKCS12 names a code-signing certificate (packaging/windows/sign.sh)
#   ./dev.sh sanitize     the tests without a display, built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer in build-sanitize/
#   ./dev.sh install build|test|root
#                         only installs the packages of the build, of all tests, or of the tests that
#                         another Debian release runs in its root (.ci/debian_root.sh)
# The builds are CMake's presets (CMakePresets.json): default, windows, sanitize.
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
DISPLAY_TEST_PACKAGES=(xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils x11-xkb-utils xauth xdotool
                       desktop-file-utils openbox weston xwayland qt6-wayland cage python3 poppler-utils)
# Besides: icewm, a terminal for its terminal key to open (the way out kontrol's keyboard hold must
# close), the Windows cross compiler and Wine for the Windows programs, openssl for the throw-away
# certificate that signs them in a test, a browser that opens the installed teacher's guide, and
# what makes and enters another Debian release's root.
TEST_PACKAGES=("${DISPLAY_TEST_PACKAGES[@]}" icewm xterm g++-mingw-w64-x86-64-posix wine64 openssl
               chromium chromium-driver python3-selenium
               debootstrap util-linux iproute2)
# In that root, ccache keeps the compiler's work from one run to the next.
ROOT_PACKAGES=("${DISPLAY_TEST_PACKAGES[@]}" ccache)
# The Debian release whose root ./dev.sh test builds and tests the clone in as well (Debian 13),
# beside the machine's own; a machine of that release is tested by its own run alone.
ROOT_SUITE=trixie
# The Windows build: Debian's MinGW-w64, NSIS, wixl and msitools for the MSI package, osslsigncode
# for the signatures; Qt for Windows is built from Debian's own source of the Qt above
# (packaging/windows/build-qt.sh, once per machine, outside the clone).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis wixl msitools osslsigncode dpkg-dev xz-utils)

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
  cmake --preset default "$@" >/dev/null
  cmake --build --preset default -j"$(nproc)"
}

# The teacher's guide, made by the build for this machine: it takes the programs' pictures, which
# the Windows build cannot, and the Windows installer takes the guide from there.
build_guide() {
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target teacher_guide
}

build_windows() {
  local qt
  qt="$(packaging/windows/build-qt.sh)"
  # Static: each program is one self-contained executable that starts without loading a dozen DLLs,
  # and the installer is one folder of them. Qt's LGPL is met by the programs' own GPL source and
  # Qt's licence texts installed beside them.
  CLASSROOM_QT_WINDOWS="$qt" cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$(nproc)"
  (cd build-windows && cpack -G NSIS >/dev/null)
  packaging/windows/msi.sh build-windows >/dev/null
  local version
  version="$(sed -n 's/^project(SewingClassroom VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
  echo "build-windows/sewing-classroom-$version-win64.exe"
  echo "build-windows/sewing-classroom-$version-win64.msi"
  if [ -n "${CLASSROOM_SIGN_PKCS12:-}" ]; then
    echo "Signed with the certificate $CLASSROOM_SIGN_PKCS12, with the programs in them."
  else
    echo "Unsigned: no code-signing certificate was given (CLASSROOM_SIGN_PKCS12; see packaging/windows/sign.sh)."
  fi
}

# "== dev.sh: <what> done at <seconds> s": where a whole run spends its time (bench/ci_run.sh reads it).
phase() { echo "== dev.sh: $1 done at $SECONDS s"; }

# The work ./dev.sh test does in the background, and its logs, go with the run; an install under
# way is waited for rather than killed, which would leave dpkg half done.
test_packages="" test_packages_log="" root_prepare="" root_log="" qt_build="" qt_log=""
cleanup() {
  if [ -n "$test_packages" ]; then wait "$test_packages" 2>/dev/null || true; fi
  if [ -n "$root_prepare" ]; then kill -- -"$root_prepare" 2>/dev/null || kill "$root_prepare" 2>/dev/null || true; fi
  if [ -n "$qt_build" ]; then kill -- -"$qt_build" 2>/dev/null || true; fi
  rm -f "$test_packages_log" "$root_log" "$qt_log"
}

case "${1:-}" in
  run)
    program="${2:-zadanie}"
    install_missing "${BUILD_PACKAGES[@]}"
    build
    exec "build/$program/$program"
    ;;
  test)
    # What the builds need first, then the network's work beside the processor's: Debian's source
    # of Qt fetched now, the test packages installed and the other release's root made or brought
    # up to date while this machine's programs build. Qt for Windows builds from then on at the
    # lowest priority, beside this machine's build, its tests and the root's part: the tests wait on
    # X servers, Wine and timers more than they compute, and the build takes the processor they
    # leave. The Windows programs, their installers and their tests come last.
    trap cleanup EXIT
    test_packages_log="$(mktemp)"
    root_log="$(mktemp)"
    qt_log="$(mktemp)"
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" debootstrap util-linux iproute2
    packaging/windows/build-qt.sh --fetch
    phase "the build packages and Debian's source of Qt"
    # A process group of its own (job control on while it starts), in this session, so that its
    # priority counts against the other work's and a failed run can end all of it.
    set -m
    nice -n 19 packaging/windows/build-qt.sh >"$qt_log" 2>&1 &
    qt_build=$!
    set +m
    (install_missing "${TEST_PACKAGES[@]}") >"$test_packages_log" 2>&1 &
    test_packages=$!
    other_release=""
    [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = "$ROOT_SUITE" ] ||
      other_release="$ROOT_SUITE"
    if [ -n "$other_release" ]; then
      # In a process group of its own, so that a failed run ends all of it; a user other than root
      # keeps the terminal, where sudo asks for the password.
      setsid_=(setsid)
      [ "$(id -u)" -eq 0 ] || setsid_=()
      "${setsid_[@]}" .ci/debian_root.sh prepare "$other_release" >"$root_log" 2>&1 &
      root_prepare=$!
    fi
    # This machine's build first: it makes the teacher's guide that the Windows installer holds.
    build -DCLASSROOM_WINDOWS_BUILD="$PWD/build-windows"
    phase "this machine's build"
    if ! wait "$test_packages"; then
      cat "$test_packages_log"
      echo "dev.sh: the test packages could not be installed" >&2
      exit 1
    fi
    test_packages=""
    # Configured again now that the test tools are there: the tests that look for them are added.
    cmake --preset default >/dev/null
    phase "the test packages"
    status=0
    ctest --test-dir build --output-on-failure -j"$(nproc)" -LE '^windows$' || status=$?
    phase "this machine's tests"
    if [ -n "$other_release" ]; then
      echo "== The tests in a Debian $other_release root (.ci/debian_root.sh)"
      if wait "$root_prepare"; then
        root_prepare=""
        .ci/debian_root.sh test "$other_release" || status=1
      else
        root_prepare=""
        cat "$root_log"
        echo "dev.sh: the Debian $other_release root could not be made or brought up to date" >&2
        status=1
      fi
      phase "the Debian $other_release root's part"
    else
      echo "== This machine runs Debian $ROOT_SUITE: its own tests cover it, no root of it is made"
    fi
    if ! wait "$qt_build"; then
      qt_build=""
      cat "$qt_log"
      echo "dev.sh: Qt for Windows could not be built" >&2
      exit 1
    fi
    qt_build=""
    phase "Qt for Windows"
    build_windows
    phase "the Windows build"
    ctest --test-dir build --output-on-failure -j"$(nproc)" -L '^windows$' || status=$?
    phase "the Windows tests"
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
  sanitize)
    install_missing "${BUILD_PACKAGES[@]}"
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j"$(nproc)"
    ctest --preset sanitize -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run zadanie|kontrol|komplekt|otdelka|zhurnal | test | build | windows | sanitize" >&2
    exit 2
    ;;
esac
