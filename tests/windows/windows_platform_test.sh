#!/usr/bin/env bash
# Both Windows programs, as packed, started under the real Wine on Qt's
# "windows" platform in a virtual X server, on a copy of the sample game in
# C:\Games\Quendral: each window appears with its title and is drawn (a
# picture of it holds text and the program's colours, not one blank colour).
# Tarnhold's window starts with the focus in its Qen Path box, which shows
# the game's folder: the box (found by its focus frame, in the highlight
# colour) must hold drawn text, as a window whose fonts draw labels but no
# line edits passes the first test.
# The pictures are kept in OUTDIR as vorna-windows.png and
# tarnhold-windows.png.
#
#   tests/windows/windows_platform_test.sh STAGE SAMPLE_GAME PREFIX OUTDIR
set -uo pipefail
stage=$1 sample=$2 prefix=$3 out=$4
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$out/work
rm -rf "$work"
mkdir -p "$work" "$out"
failures=0

num=120
while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1' EXIT
export DISPLAY=":$num" QEN_WINE_DISPLAY=":$num"
for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The game in the prefix, and each program in a folder of its own that it
# can write, its settings naming the game.
"$repo/scripts/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1
game="$prefix/drive_c/Games/Quendral"
rm -rf "$game"
mkdir -p "$(dirname "$game")"
cp -r "$sample" "$game"

# Dark pixels inside the box framed in the highlight colour (Wine's 48 150
# 250), or nothing when no such frame is in the picture.
FocusedBoxInk() {
  local picture=$1 box w h x y
  box=$(convert "$picture" -alpha off -fuzz 15% -fill magenta -opaque '#3096fa' \
        -fill white +opaque magenta -format '%@' info: 2>/dev/null) || return 0
  read -r w h x y < <(echo "$box" | sed 's/[x+]/ /g')
  [ "${w:-0}" -gt 20 ] && [ "${h:-0}" -gt 10 ] || return 0
  convert "$picture" -alpha off -crop "$((w - 8))x$((h - 8))+$((x + 4))+$((y + 4))" +repage \
    -colorspace gray -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:
}

shoot() {
  local program=$1 title=$2 settings=$3 line=$4 focusedText=${5:-}
  local folder="$work/$program"
  cp -r "$stage/Qen Utilities" "$folder"
  printf '%s\r\n' "$line" >"$folder/$settings"
  "$repo/scripts/wine-run.sh" "$prefix" "$folder/$program.exe" >"$work/$program.log" 2>&1 &
  local wid=""
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  if [ -z "$wid" ]; then
    echo "FAIL $program: no window titled $title within two minutes"
    failures=$((failures + 1))
    return
  fi
  sleep 3  # the first paint, and Wine's frame
  local picture="$out/$program-windows.png"
  import -window "$wid" "$picture"
  local colours size
  colours=$(convert "$picture" -format %k info: 2>/dev/null || echo 0)
  size=$(identify -format '%wx%h' "$picture" 2>/dev/null)
  if [ "${colours:-0}" -ge 16 ]; then
    echo "ok   $program: its window is drawn ($size, $colours colours): $picture"
  else
    echo "FAIL $program: its window holds $colours colours ($size)"
    failures=$((failures + 1))
  fi
  if [ -n "$focusedText" ]; then
    local ink
    ink=$(FocusedBoxInk "$picture")
    if [ -z "$ink" ]; then
      echo "FAIL $program: no box with the focus frame in its window"
      failures=$((failures + 1))
    elif [ "$ink" -ge 30 ]; then
      echo "ok   $program: the box with the focus shows its text ($ink dark pixels)"
    else
      echo "FAIL $program: the box with the focus shows no text ($ink dark pixels)"
      failures=$((failures + 1))
    fi
  fi
  xdotool windowclose "$wid" >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1
}

shoot vorna '^V\.O\.R\.N\.A\.$' VORNA.ini '"C:\Games\Quendral\","0"'
shoot tarnhold '^Qen Server Configuration Utility( - Tarnhold)?$' Tarnhold.ini '"C:\Games\Quendral\"' focused-text
[ "$failures" -eq 0 ]
