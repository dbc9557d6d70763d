#!/usr/bin/env bash
# Builds the probe against the Windows Qt of scripts/windows-qt.sh (built
# first when the cache lacks it) and runs it under Wine twice: headless on the
# offscreen platform, then on the windows platform with an Xvfb display. Each
# run grabs its window into a PNG in OUTDIR; fails when either run fails.
#
#   tests/windows_qt_probe/run.sh [OUTDIR]      (default /tmp/windows_qt_probe)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m -- "${1:-/tmp/windows_qt_probe}")
mkdir -p "$out"
# A host path as Windows programs under Wine name it.
WinPath() { printf 'Z:%s' "${1//\//\\}"; }

qt=$("$repo/scripts/windows-qt.sh" | tail -1)
# Qt's toolchain file puts its prefix on the find root, then loads ours.
cmake -S "$repo/tests/windows_qt_probe" -B "$out/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" >"$out/configure.log"
cmake --build "$out/build" >"$out/build.log"
exe=$out/windows_qt_probe.exe
x86_64-w64-mingw32-strip -o "$exe" "$out/build/windows_qt_probe.exe"
echo "probe: $(stat -c %s "$out/build/windows_qt_probe.exe") bytes, stripped $(stat -c %s "$exe")"
# Everything it needs is inside: no DLL beyond those of Windows itself.
x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' '
echo

prefix=$out/wineprefix
rm -rf "$prefix" "$prefix.lock"
status=0

# The offscreen platform reads fonts from one folder, C:\windows\Fonts unless
# QT_QPA_FONTDIR names another. Debian's Wine puts no fonts there, and keeps
# the host's QT_* variables from Windows programs: the prefix's own
# environment names the host's fonts, through drive Z:.
"$repo/scripts/wine-run.sh" "$prefix" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR \
  /d 'Z:\usr\share\fonts\truetype\dejavu' /f >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -w

echo "== offscreen"
"$repo/scripts/wine-run.sh" "$prefix" "$exe" -platform offscreen "$(WinPath "$out/offscreen.png")" || status=1

# Without fonts Qt draws boxes: the probe must see that and fail.
echo "== offscreen without fonts (must fail)"
mkdir -p "$out/no-fonts"
if "$repo/scripts/wine-run.sh" "$prefix" cmd /c "set QT_QPA_FONTDIR=$(WinPath "$out/no-fonts")&& \
     $(WinPath "$exe") -platform offscreen $(WinPath "$out/no-fonts.png")"; then
  echo "the probe passed without fonts"
  status=1
fi

# Wine's desktop process, started without a display by the run above, goes
# down first: the next one starts with the display.
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix wineserver -w

echo "== windows (Xvfb)"
display=91
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  wine "$exe" -platform windows "$(WinPath "$out/windows.png")" || status=1

exit $status
