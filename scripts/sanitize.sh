#!/usr/bin/env bash
# Builds everything (core libraries, the programs, all tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests, the GUI
# ones offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
