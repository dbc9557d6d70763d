#!/usr/bin/env bash
# Sets everything up, builds, and starts VORNA (or, with the argument
# "tarnhold", Tarnhold) on a fresh copy of the bundled sample game. Without a
# display the program runs under a virtual X server and a screenshot of its
# window is saved under build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

prog=${1:-vorna}
case "$prog" in
  vorna|tarnhold) ;;
  *) echo "usage: $0 [vorna|tarnhold]" >&2; exit 2 ;;
esac

scripts/setup.sh
cmake --preset default >/dev/null
targets=("$prog")
[ "$prog" = vorna ] && targets+=(vorna_assets)
cmake --build --preset default -j "$(nproc)" --target "${targets[@]}"

# A scratch copy of the sample game: the committed one is never written.
game="$top/build/scratch/game"
rm -rf "$game"
mkdir -p "$(dirname "$game")"
cp -r sample-game "$game"

# The program folder: the program, its settings file pointing at the copy, and
# for VORNA the shipped catalogue and pictures.
appdir="$top/build/run/$prog"
rm -rf "$appdir"
mkdir -p "$appdir"
bin=$(find build/default -type f -name "$prog" -perm -u+x | head -n 1)
[ -n "$bin" ] || { echo "The $prog program was not built." >&2; exit 1; }
cp "$bin" "$appdir/$prog"
if [ "$prog" = vorna ]; then
  cp build/default/assets/Artifact.dat "$appdir/"
  cp -r build/default/assets/Images "$appdir/"
  printf '"%s/","0"\r\n' "$game" > "$appdir/VORNA.ini"
  title="V.O.R.N.A."
else
  printf '"%s/"\r\n' "$game" > "$appdir/Tarnhold.ini"
  title="Qen Server Configuration Utility"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$appdir"
  exec "./$prog"
fi

# No display: a virtual X server, a screenshot of the window, then stop.
shots="$top/build/screenshots"
mkdir -p "$shots"
num=99
while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$num"
# A loaded machine may take a few seconds to bring the server up.
for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$appdir" && exec "./$prog") &
app=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$wid" ]; then
  kill "$app" 2>/dev/null || true
  echo "The $prog window did not appear." >&2
  exit 1
fi
sleep 1.5
import -window "$wid" "$shots/$prog.png"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "No display here: $prog ran under a virtual X server."
echo "Screenshot of its window: $shots/$prog.png"
