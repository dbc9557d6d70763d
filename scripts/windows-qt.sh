#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows, statically, with Debian's MinGW-w64 (posix
# threads), from Debian's own qt6-base source, the same version as the
# installed Linux Qt, whose moc, rcc and uic serve as the host tools:
#
#   QT=$(scripts/windows-qt.sh | tail -1)
#   cmake -S . -B build/win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE="$QT/lib/cmake/Qt6/qt.toolchain.cmake" \
#     -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
#
# (or "$QT/bin/qt-cmake", which loads the copy of that toolchain file kept in
# the prefix). Qt's toolchain file puts the prefix on CMake's find root, which
# ours alone confines to the MinGW sysroot. Programs link with -static (our
# toolchain file), so they need no DLL but Windows' own; of the platform
# plugins only "windows" is linked by default, headless runs need
# qt_import_plugins(TARGET INCLUDE Qt6::QOffscreenIntegrationPlugin).
#
# Only what the programs use is built: Core, Gui, Widgets and Test (for the
# GUI tests), the "windows" and "offscreen" platform plugins, the Windows
# styles and the bundled zlib, libpng, pcre2, freetype and harfbuzz. No
# network, SQL, D-Bus, OpenGL, Vulkan, print support, JPEG, Qt tests or
# examples.
#
# The result lands in a cache outside the clone, named after the Qt version
# and the digest of this script and the toolchain file, so a machine builds
# it once per version of the two:
#
#   ${XDG_CACHE_HOME:-~/.cache}/qen-build/qt-<version>-mingw-static-<digest>
#
# A stamp file written last marks it complete; while it is there the script
# only prints the path. Logs stay beside it (<name>.logs/); the source and
# the build tree (<name>.work/) are removed once the install has succeeded.
# The install prefix is always the last line of stdout; progress goes to
# stderr.
#
# Getting the source needs a deb-src entry; when apt knows no source for
# qt6-base, one is added for the suites of this release already in use
# (/etc/apt/sources.list.d/qen-deb-src.*), as root (sudo when not root).
set -euo pipefail

say() { echo "windows-qt: $*" >&2; }
die() { say "$*"; exit 1; }

self=$(realpath -- "${BASH_SOURCE[0]}")
repo=$(dirname "$(dirname "$self")")
# This script and the toolchain file decide what gets built.
digest=$(cat "$self" "$repo/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)

host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
[ -f "$host_cmake_dir/Qt6/Qt6Config.cmake" ] ||
  die "no host Qt 6 in $host_cmake_dir (install qt6-base-dev)"
src_package=$(dpkg-query -W -f='${source:Package}' qt6-base-dev)
src_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${src_version#*:}
qt_version=${qt_version%%[+~-]*}

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/qen-build
name=qt-$qt_version-mingw-static-$digest
prefix=$cache_root/$name
stamp=$prefix/.qen-complete
logs=$cache_root/$name.logs
work=$cache_root/$name.work

if [ -e "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
# One build at a time per prefix: a second caller waits, then finds the stamp.
exec 8>"$cache_root/$name.lock"
flock 8
if [ -e "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else die "needs root for: $*"
  fi
}

# The deb-src twins of the entries for this release's suites (bookworm,
# bookworm-updates, bookworm-security, ...), in the format they came in.
# Entries for other suites (third-party repositories) are left alone.
AddDebSrc() {
  local codename files f one_line="" deb822=""
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || die "cannot tell this release's codename from /etc/os-release"
  files=$(ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  for f in $files; do
    case $f in */qen-deb-src.*) continue ;; esac
    case $f in
      *.sources)
        deb822+=$(awk -v code="$codename" '
          function flush() {
            if (types ~ /(^|[ \t])deb([ \t]|$)/ && suites_ok) {
              print "Types: deb-src"; printf "%s", body; print ""
            }
            types = ""; body = ""; suites_ok = 0
          }
          /^[ \t]*$/ { flush(); next }
          /^#/ { next }
          /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
          /^Suites:/ {
            for (i = 2; i <= NF; i++) if ($i == code || index($i, code "-") == 1) suites_ok = 1
          }
          { body = body $0 "\n" }
          END { flush() }' "$f")$'\n\n'
        ;;
      *)
        one_line+=$(awk -v code="$codename" '
          $1 == "deb" {
            i = 2
            if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            suite = $(i + 1)
            if (suite == code || index(suite, code "-") == 1) { $1 = "deb-src"; print }
          }' "$f")$'\n'
        ;;
    esac
  done
  [ -n "${deb822//[$'\n']/}${one_line//[$'\n']/}" ] ||
    die "no apt entry for $codename to derive a deb-src entry from"
  if [ -n "${deb822//[$'\n']/}" ]; then
    say "adding /etc/apt/sources.list.d/qen-deb-src.sources"
    printf '# Source entries for the suites in use, added by windows-qt.sh\n%s' "$deb822" |
      as_root tee /etc/apt/sources.list.d/qen-deb-src.sources >/dev/null
  fi
  if [ -n "${one_line//[$'\n']/}" ]; then
    say "adding /etc/apt/sources.list.d/qen-deb-src.list"
    printf '# Source entries for the suites in use, added by windows-qt.sh\n%s' "$one_line" |
      as_root tee /etc/apt/sources.list.d/qen-deb-src.list >/dev/null
  fi
}

KnowsSource() {
  apt-cache showsrc "$src_package" 2>/dev/null | grep -qx "Version: $src_version"
}

EnsureSourceTools() {
  if ! KnowsSource; then
    [ -e /etc/apt/sources.list.d/qen-deb-src.sources ] ||
      [ -e /etc/apt/sources.list.d/qen-deb-src.list ] || AddDebSrc
    as_root apt-get update -qq >&2
    KnowsSource || die "apt knows no source $src_package $src_version"
  fi
  if ! command -v dpkg-source >/dev/null; then
    as_root apt-get install -y -qq --no-install-recommends dpkg-dev >&2
  fi
  local tool
  for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix cmake ninja perl; do
    command -v "$tool" >/dev/null || die "missing $tool"
  done
}

FetchSource() {
  rm -rf "$work"
  mkdir -p "$work/download"
  say "fetching $src_package $src_version"
  (cd "$work/download" &&
     apt-get source -qq --only-source "$src_package=$src_version") >"$logs/source.log" 2>&1 ||
    die "apt-get source failed, see $logs/source.log"
  src=$(find "$work/download" -mindepth 1 -maxdepth 1 -type d -name "$src_package-*" | head -1)
  [ -f "$src/CMakeLists.txt" ] || die "no source tree in $work/download"
}

ConfigureQt() {
  # A copy of the toolchain inside the prefix: Qt's own qt.toolchain.cmake
  # chain-loads the file it was configured with, so it must outlive the clone.
  mkdir -p "$prefix/lib/cmake/qen"
  cp "$repo/cmake/mingw-w64-x86_64.cmake" "$prefix/lib/cmake/qen/mingw-w64-x86_64.cmake"
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths below the work folder hash as relative ones, so that a build for
    # another digest of this script finds the objects of the last; Qt's
    # precompiled headers are cacheable only with this sloppiness.
    export CCACHE_BASEDIR=$work
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  fi
  # OpenGL goes through INPUT_opengl=no, as configure's -no-opengl: turning
  # the feature off alone leaves QT_OPENGL_DYNAMIC defined and the windows
  # plugin then does not compile. Debian's source lacks wintab.h, which tablet
  # events need. Direct2D stays on: without it 6.4.2 leaves out the DirectWrite
  # font database that the windows plugin still refers to.
  say "configuring (log: $logs/configure.log)"
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/qen/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DQT_FORCE_FIND_TOOLS=ON \
    -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF \
    "${launcher[@]}" \
    -DFEATURE_static_runtime=ON \
    -DFEATURE_sql=OFF \
    -DFEATURE_network=OFF \
    -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF \
    -DINPUT_opengl=no \
    -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_jpeg=OFF \
    -DFEATURE_icu=OFF \
    -DFEATURE_system_zlib=OFF \
    -DFEATURE_system_png=OFF \
    -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    >"$logs/configure.log" 2>&1 ||
    die "configure failed, see $logs/configure.log"
}

BuildQt() {
  say "building with $(nproc) jobs at nice 5 (log: $logs/build.log)"
  local start=$SECONDS
  nice -n 5 cmake --build "$work/build" -j"$(nproc)" >"$logs/build.log" 2>&1 ||
    die "build failed, see $logs/build.log"
  say "built in $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
  cmake --install "$work/build" >"$logs/install.log" 2>&1 ||
    die "install failed, see $logs/install.log"
}

mkdir -p "$logs"
EnsureSourceTools
FetchSource
rm -rf "$prefix"
ConfigureQt
BuildQt
rm -rf "$work"
echo "$src_package $src_version, $(date -u +%FT%TZ)" >"$stamp"
say "installed $(du -sh "$prefix" | cut -f1)"
echo "$prefix"
