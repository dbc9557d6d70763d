#!/usr/bin/env bash
# Builds the core libraries and their tests for Windows with MinGW-w64
# (preset windows-mingw) and runs those tests under Wine, in the build's own
# Wine prefix (build/windows-mingw/wineprefix, made without a display at the
# first run; scripts/wine-run.sh). The Qt windows are not built here.
# ctest's summary closes the output; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset windows-mingw >/dev/null
cmake --build --preset windows-mingw -j "$jobs"

echo "Windows: the core tests under $(wine --version 2>/dev/null || echo Wine)"
status=0
ctest --preset windows-mingw -j "$jobs" || status=$?
# Nothing of the prefix outlives the run.
WINEPREFIX="$PWD/build/windows-mingw/wineprefix" wineserver -k >/dev/null 2>&1 || true
exit $status
