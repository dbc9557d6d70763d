#!/usr/bin/env bash
# Makes a build's Wine prefix ready for a run of many Windows programs, and
# keeps its server up until `WINEPREFIX=PREFIX wineserver -k`:
#
#   scripts/wine-warm.sh PREFIX
#
# The server is started afresh and kept up, with its services and its desktop
# process (explorer.exe /desktop) started here with nowhere to write. Started
# by a test program instead, the desktop process would hold that program's
# output open after it ended, and whoever reads it (ctest, or the build
# listing a test program's tests) would wait for it until its time ran out.
set -euo pipefail
prefix=$(realpath -m -- "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null || true
WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
WINEPREFIX="$prefix" wineserver -p >/dev/null 2>&1 </dev/null || true
"$repo/scripts/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null || true
for pid in $(pgrep -f 'explorer.exe /desktop' || true); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then exit 0; fi
done
echo "wine-warm.sh: Wine's desktop process did not start in $prefix" >&2
