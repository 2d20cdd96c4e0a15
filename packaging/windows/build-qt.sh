#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source of the Qt the Linux build uses, with
# Debian's MinGW-w64, once per machine: static, and only what the programs use (Core, Gui, Widgets,
# the windows platform plugin, the JPEG reader, and Print Support for the journal program's
# printing and PDF). The Direct2D platform plugin stays: without it Qt 6.4.2 builds its Windows
# plugin against a DirectWrite font database that Qt Gui then leaves out, and the programs do not
# link. Debian's Qt provides the host tools (moc, rcc, uic).
#   build-qt.sh            prints the install folder, building it first when it is missing
#   build-qt.sh --fetch    only fetches Debian's source when the folder is missing (and apt's source
#                          lists with it), so that a run can use the network before it builds
# The result lives outside the clone, in a folder named after the source version and a digest of
# the configuration below, so every build and CI run on the machine reuse it, and a changed
# configuration builds afresh beside the old one:
#   ${CLASSROOM_CACHE:-/var/cache/sewing-classroom}/qt-<version>-mingw64-static-<digest>
# (for a user other than root, ~/.cache/sewing-classroom instead)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# As root the machine's cache, which CI and every clone share; otherwise the user's own.
if [ "$(id -u)" -eq 0 ]; then
    cache="${CLASSROOM_CACHE:-/var/cache/sewing-classroom}"
    sudo=()
else
    cache="${CLASSROOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sewing-classroom}"
    sudo=(sudo)
fi

say() { echo "build-qt: $*" >&2; }

# Qt's licence texts and those of the libraries it builds in, which go with every copy of the
# programs, and where the source is.
copy_licences() {
    local from="$1" to="$2" dir
    mkdir -p "$to"
    cp "$from"/LICENSES/LGPL-3.0-only.txt "$from"/LICENSES/GPL-3.0-only.txt "$from"/LICENSES/GPL-2.0-only.txt "$to"/
    for dir in freetype harfbuzz-ng pcre2 zlib libpng libjpeg double-conversion md4c md5 sha3 blake2 rfc6234 \
               tinycbor forkfd easing icc; do
        [ -d "$from/src/3rdparty/$dir" ] || continue
        mkdir -p "$to/3rdparty/$dir"
        find "$from/src/3rdparty/$dir" -maxdepth 2 -type f \
            \( -iname 'LICENSE*' -o -iname 'LICENCE*' -o -iname 'COPYING*' -o -iname 'FTL.TXT' \
               -o -name 'qt_attribution.json' \) -exec cp {} "$to/3rdparty/$dir/" \;
    done
    cat >"$to/README.txt" <<TEXT
The programs are built with Qt $version (Debian's source package qt6-base, version $version),
linked statically, under the GNU Lesser General Public License version 3 (LGPL-3.0-only.txt);
Qt is also offered under GPL-2.0-only.txt and GPL-3.0-only.txt. The source of exactly this Qt is
Debian's: apt-get source qt6-base=$version. The programs' own source, under the GNU General Public
License version 3 or later (LICENSE.txt), is what you need to rebuild and relink them with a
changed Qt. The folder 3rdparty holds the licences of the libraries that Qt builds in.
TEXT
}

# The source version of the Qt that apt installed for the Linux build, e.g. 6.4.2+dfsg-10.
version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)"
[ -n "$version" ] || { say "qt6-base-dev is not installed"; exit 1; }
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=ON -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_opengl=ON
    -DINPUT_opengl=desktop -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF
)
digest="$(printf '%s\n' "${options[@]}" "$(cat "$here/mingw-w64.cmake")" | sha256sum | cut -c1-8)"
prefix="$cache/qt-$version-mingw64-static-$digest"
if [ -f "$prefix/.complete" ]; then
    [ "${1:-}" = --fetch ] || echo "$prefix"
    exit 0
fi

# Debian's source of exactly that version, through a deb-src line for the archive apt already uses.
work="$cache/work-qt-$version-$digest"
mkdir -p "$work"
if ! ls "$work"/qt6-base_*.dsc >/dev/null 2>&1; then
    if [ -z "$(apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -x Sources || true)" ]; then
        say "adding deb-src lines for the archive apt already uses"
        for list in /etc/apt/sources.list.d/*.sources; do
            [ -e "$list" ] || continue
            grep -q '^Types:.*deb-src' "$list" && continue
            sed 's/^Types: deb$/Types: deb-src/' "$list" |
                "${sudo[@]}" tee "/etc/apt/sources.list.d/classroom-src-$(basename "$list")" >/dev/null
        done
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list |
                "${sudo[@]}" tee /etc/apt/sources.list.d/classroom-src.list >/dev/null
        fi
        "${sudo[@]}" apt-get update -qq
    fi
    (cd "$work" && apt-get source --download-only "qt6-base=$version" >/dev/null)
fi
[ "${1:-}" = --fetch ] && exit 0
src="$work/src"
if [ ! -f "$src/CMakeLists.txt" ]; then
    rm -rf "$src"
    # With Debian's patches applied, as Debian builds it.
    dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$src" >/dev/null
fi

say "configuring Qt $version for Windows into $prefix"
rm -rf "$work/build"
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log" >&2; say "configure failed (log: $work/configure.log)"; exit 1; }

say "building (about 1,100 steps; half an hour on two cores)"
nice -n 5 cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -n 40 "$work/build.log" >&2; say "build failed (log: $work/build.log)"; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1
copy_licences "$src" "$prefix/licenses"
# What each step of the build took, for bench/ci_times.sh.
cp "$work/build/.ninja_log" "$prefix/build-steps.log" 2>/dev/null || true
touch "$prefix/.complete"
rm -rf "$work/build" "$src"
echo "$prefix"
