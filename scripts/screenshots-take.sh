#!/usr/bin/env bash
# The part of scripts/screenshots.sh that runs inside the scratch root, as
# its only user: a virtual X server of its own, then each program on a home
# made afresh for its picture, pictured by settled-grab.py once its window
# stopped changing. Reads /stage (the programs, the sample game), writes the
# pictures to /out. Arguments: the names of the pictures to make.
set -euo pipefail

export PATH=/usr/bin:/bin
export HOME=/home/player
export USER=player LOGNAME=player
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export DISPLAY=:1
export QT_QPA_PLATFORM=xcb
export QT_STYLE_OVERRIDE=Fusion
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=/run/user/player
# No session bus: nothing to start one on the fly, nothing heard from outside.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/player/no-bus
game_name="Quendral"

mkdir -p /tmp/.X11-unix "$XDG_RUNTIME_DIR"
chmod 1777 /tmp /tmp/.X11-unix
chmod 0700 "$XDG_RUNTIME_DIR"

Xvfb :1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >/tmp/xvfb.log 2>&1 &
xvfb=$!
app=""
stop() {
  local rc=$?
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  exit "$rc"
}
trap stop EXIT
for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { cat /tmp/xvfb.log >&2; echo "The virtual X server did not start." >&2; exit 1; }
# The pointer rests in a corner, away from where the windows open.
xdotool mousemove 1279 1023

# A home as a new player's: nothing but what the picture needs.
fresh_home() {
  rm -rf "$HOME"
  mkdir -p "$HOME/Qen" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
}

# Starts a program from a folder and waits for its window with that title.
start() {
  local dir=$1 prog=$2 title=$3
  (cd "$dir" && exec "$HOME/Qen/$prog" </dev/null >"/tmp/$prog.log" 2>&1) &
  app=$!
  wid=""
  local end=$((SECONDS + 120))
  while [ $SECONDS -lt $end ]; do
    wid=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    cat "/tmp/$prog.log" >&2
    echo "The window \"$title\" of $prog did not appear. Windows shown:" >&2
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "  \"$(xdotool getwindowname "$w" 2>/dev/null || true)\"" >&2
    done
    exit 1
  fi
  # No window manager hands out the focus: give it to the window, so that it
  # is drawn as the one the user works in.
  xdotool windowfocus --sync "$wid"
}

finish() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

grab() {
  python3 /stage/settled-grab.py "/out/$1.png" --windows "$2" --timeout 180
}

vorna_folder() {
  cp /stage/vorna /stage/Artifact.dat "$HOME/Qen/"
  cp -r /stage/Images "$HOME/Qen/"
}

for picture in "$@"; do
  fresh_home
  case "$picture" in
    vorna)
      mkdir -p "$HOME/Games"
      cp -r /stage/sample-game "$HOME/Games/$game_name"
      vorna_folder
      printf '"%s/","0"\r\n' "$HOME/Games/$game_name" >"$HOME/Qen/VORNA.ini"
      start "$HOME" vorna "V.O.R.N.A."
      grab vorna 1
      ;;
    tarnhold)
      mkdir -p "$HOME/Games"
      cp -r /stage/sample-game "$HOME/Games/$game_name"
      cp /stage/tarnhold "$HOME/Qen/"
      printf '"%s/"\r\n' "$HOME/Games/$game_name" >"$HOME/Qen/Tarnhold.ini"
      start "$HOME" tarnhold "Qen Server Configuration Utility"
      grab tarnhold 1
      ;;
    folder-dialog)
      # VORNA without its settings file asks for the game's folder. The game
      # lives in a Wine prefix; a Steam library stands beside it, empty.
      mkdir -p "$HOME/.wine/drive_c/Games" "$XDG_DATA_HOME/Steam/steamapps/common"
      cp -r /stage/sample-game "$HOME/.wine/drive_c/Games/$game_name"
      vorna_folder
      start "$HOME/.wine/drive_c/Games/$game_name" vorna "Find Qen Path..."
      # The folder list has the focus; back through the tab order to the
      # drive list, and open it: the Wine prefix and the Steam library show.
      # F4 opens a combo box's list and nothing in the other controls.
      opened=""
      for _ in 1 2 3 4 5 6 7 8; do
        xdotool key shift+Tab F4
        for _ in 1 2 3 4 5 6 7 8 9 10; do
          [ "$(python3 /stage/settled-grab.py --count-windows)" = 2 ] && { opened=1; break; }
          sleep 0.1
        done
        [ -n "$opened" ] && break
      done
      [ -n "$opened" ] || { echo "The drive list of the folder dialog did not open." >&2; exit 1; }
      grab folder-dialog 2
      ;;
    *)
      echo "No such picture: $picture" >&2
      exit 2
      ;;
  esac
  finish
done
