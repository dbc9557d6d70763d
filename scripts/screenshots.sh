#!/usr/bin/env bash
# Makes the screenshots of the user guide (docs/screenshots/) from the
# headless run: VORNA's and Tarnhold's windows as ./run.sh shows them on the
# sample game, and the folder dialog VORNA opens when it does not know the
# game's folder yet. Needs no display: everything runs under a virtual X
# server.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
out="$top/docs/screenshots"
mkdir -p "$out"

for prog in vorna tarnhold; do
  env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh "$prog"
  cp "build/screenshots/$prog.png" "$out/$prog.png"
done

# The folder dialog: a program folder without VORNA.ini, HOME holding a Wine
# prefix and a Steam library with the sample game in them.
scratch="$top/build/scratch/folder-dialog"
rm -rf "$scratch"
mkdir -p "$scratch/app" "$scratch/home/.wine/drive_c/Games" "$scratch/home/.local/share/Steam/steamapps/common"
cp -r sample-game "$scratch/home/.wine/drive_c/Games/Quendral"
cp build/default/vorna/ui/vorna build/default/assets/Artifact.dat "$scratch/app/"
cp -r build/default/assets/Images "$scratch/app/"

num=99
while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$num"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$scratch/home/.wine/drive_c/Games/Quendral" &&
 HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" exec "$scratch/app/vorna") &
app=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name '^Find Qen Path\.\.\.$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "The folder dialog did not appear." >&2; exit 1; }
sleep 1
# Open the drive list, so the Wine prefix and the Steam library show.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
import -window "$wid" "$out/folder-dialog.png"
echo "Screenshots: $out/vorna.png, $out/tarnhold.png, $out/folder-dialog.png"
