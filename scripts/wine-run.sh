#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build's own:
#
#   scripts/wine-run.sh PREFIX PROGRAM [ARGUMENT...]
#
# The Windows build uses it as its cross-compiling emulator, so ctest and test
# discovery run the test programs through it. The prefix is made on first use
# (wineboot, no display, no Mono or Gecko), and gets a share
# \\localhost\C$ for drive C:, as a Windows machine has, so that tests can reach
# their files through a UNC path, and fonts in C:\windows\Fonts, as Windows
# has them (Debian's Wine brings none there; Qt's offscreen platform reads
# fonts from that folder alone): the host's DejaVu faces.
set -euo pipefail

prefix=$(realpath -m -- "$1")
shift

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# No display, unless QEN_WINE_DISPLAY names one (a virtual X server of a test).
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${QEN_WINE_DISPLAY:-}" ]; then export DISPLAY=$QEN_WINE_DISPLAY; fi

if [ ! -e "$prefix/.qen-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$prefix/.qen-ready" ]; then
    wine wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    [ -f "$prefix/system.reg" ] || { echo "wine-run: wineboot did not make $prefix" >&2; exit 1; }
    mkdir -p "$prefix/dosdevices/unc/localhost"
    ln -sfn ../../../drive_c "$prefix/dosdevices/unc/localhost/c\$"
    touch "$prefix/.qen-ready"
  fi
  exec 9>&-
fi
fonts=$prefix/drive_c/windows/Fonts
# Windows names its dialog font "MS Shell Dlg", which Wine takes for Tahoma;
# Debian's Wine finds no Tahoma, and GDI then hands out the first family it
# knows, DejaVu's mathematical face, in which Qt draws labels but no text in
# line edits. The prefix names DejaVu Sans for them, as Windows has Tahoma or
# Segoe UI.
if [ ! -e "$fonts/.qen-fonts-2" ]; then
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$fonts/.qen-fonts-2" ]; then
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
    for face in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v "$face" /t REG_SZ /d "DejaVu Sans" /f >/dev/null 2>&1
    done
    touch "$fonts/.qen-fonts-2"
  fi
  exec 9>&-
fi

# The program's output goes through files, passed on once it has ended: a
# Windows process it started that lives on (a console host, the desktop
# process) inherits where it writes, and would otherwise hold the reader
# (ctest, the build listing tests, a $(...) of a script) until that ends.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run.err.XXXXXX")
wine "$@" >"$out" 2>"$err" &
child=$!
trap 'kill "$child" 2>/dev/null; rm -f "$out" "$err"; exit 143' TERM INT
set +e
wait "$child"
status=$?
set -e
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit "$status"
