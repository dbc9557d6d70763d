#!/usr/bin/env bash
# Builds for Windows with MinGW-w64 (preset windows-mingw), with the Qt for
# Windows of scripts/windows-qt.sh (built once into the user's cache folder)
# and the pictures drawn by the asset tool built for this machine
# (build/host-tools):
#
#   scripts/windows-build.sh [TARGET...]      (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

QEN_WINDOWS_QT=$(scripts/windows-qt.sh | tail -n 1)
export QEN_WINDOWS_QT

# The asset tool draws with Qt Svg, which the Windows Qt lacks: the build for
# Windows runs one built for this machine.
cmake -S . -B build/host-tools -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQEN_BUILD_TESTS=OFF -DQEN_BUILD_BENCH=OFF >/dev/null
cmake --build build/host-tools -j "$jobs" --target qen_make_assets
export QEN_HOST_MAKE_ASSETS=$PWD/build/host-tools/tools/qen_make_assets

# A build folder made with another toolchain (before the programs were built
# for Windows) or another Qt for Windows (another version of windows-qt.sh)
# is configured afresh; the Wine prefix stays.
cache=build/windows-mingw/CMakeCache.txt
if [ -f "$cache" ] && { ! grep -qx "CMAKE_TOOLCHAIN_FILE:FILEPATH=$PWD/cmake/windows-cross.cmake" "$cache" ||
                        ! grep -qx "QEN_WINDOWS_QT:PATH=$QEN_WINDOWS_QT" "$cache"; }; then
  rm -rf "$cache" build/windows-mingw/CMakeFiles
fi
cmake --preset windows-mingw -DQEN_BUILD_GUI=ON >/dev/null
# The build runs the test programs under Wine to list their tests.
scripts/wine-warm.sh build/windows-mingw/wineprefix
cmake --build --preset windows-mingw -j "$jobs" ${1:+--target "$@"}
