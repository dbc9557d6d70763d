#!/usr/bin/env bash
# Builds everything for Windows with MinGW-w64 (preset windows-mingw): the
# core libraries, both programs and all their tests, with the Qt for Windows
# of scripts/windows-qt.sh (built once into the user's cache folder), and the
# pictures drawn by the asset tool built for this machine (build/host-tools).
# Then runs the tests under Wine, in the build's own Wine prefix
# (build/windows-mingw/wineprefix, made without a display at the first run;
# scripts/wine-run.sh), the GUI tests on the offscreen platform.
# ctest's summary closes the output; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/windows-build.sh

echo "Windows: the tests under $(wine --version 2>/dev/null || echo Wine)"
prefix="$PWD/build/windows-mingw/wineprefix"
# One Wine server for the whole run (scripts/wine-warm.sh, also before the
# build, which lists each test program's tests): tests starting side by side
# never meet a server that is just going away.
scripts/wine-warm.sh "$prefix"
# Under load Wine's server can still drop a client ("recvmsg: Connection reset
# by peer") before the test has run a line: such a test is run once more; a
# test that fails twice fails the run.
set +e
ctest --preset windows-mingw -j "$jobs" --repeat until-pass:2 2>&1 | tee build/windows-mingw/ctest.log
status=${PIPESTATUS[0]}
set -e
# Nothing of the prefix outlives the run.
WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
# The count, as the run's last line (ctest lists skipped tests after its own).
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build/windows-mingw/ctest.log | tail -n 1)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
skipped=$(grep -c '(Skipped)$' build/windows-mingw/ctest.log || true)
if [ -n "$total" ]; then
  echo "windows: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
fi
exit $status
