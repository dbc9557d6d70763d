#!/usr/bin/env bash
# Sets everything up and runs every test: everything under the sanitizers
# (GUI tests offscreen), the fuzz corpus replayed and short fuzz runs, the
# full build's tests (core and GUI, offscreen, and an install started under a
# virtual X server), then the core libraries' tests built for Windows and run
# under Wine. ctest's summary of the Windows run closes the output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

jobs=$(nproc)

if [ -x scripts/sanitize.sh ]; then scripts/sanitize.sh; fi
if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset default -j "$jobs"

scripts/windows.sh
