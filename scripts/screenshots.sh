#!/usr/bin/env bash
# Makes the user guide's Linux screenshots (docs/screenshots/vorna.png,
# tarnhold.png and folder-dialog.png): VORNA's and Tarnhold's windows on the
# sample game, and the folder dialog VORNA opens when it does not know the
# game's folder yet, its drive list dropped down.
#
# Every run draws the same pixels on every machine: the programs run in a
# scratch root of their own (a private mount namespace, chrooted; through a
# user namespace when not run by root), where the player's home is
# /home/player, the only fonts are the DejaVu faces of fonts-dejavu-core
# with a font configuration of our own, the screen a virtual X server of
# 1280x1024 at 96 dpi, the style Fusion and the locale C.UTF-8. A picture is
# taken once the windows stayed the same for 1.5 s (scripts/settled-grab.py).
# Nothing of the machine it runs on (paths, fonts, icon themes, the user's
# desktop settings) reaches the pictures.
#
# Usage: scripts/screenshots.sh [--build-dir DIR] [--out DIR] [PICTURE...]
#   Without --build-dir it builds what the pictures need in build/default
#   first; with it, it takes the programs built there as they are.
#   --out DIR  where the pictures go (default: docs/screenshots).
#   PICTURE    vorna, tarnhold or folder-dialog (default: all three).
# Exits with 77 when the system allows neither kind of namespace.
set -euo pipefail

# The system's /usr is mounted under /sys inside the scratch root, and /usr
# is a link to it: the programs list every mounted volume in the folder
# dialog's drive list except those under /dev, /proc and /sys, and the
# pictures show a player's drive list, not the namespace's inner workings.
if [ "${1:-}" = --in-namespace ]; then
  root=$2
  shift 2
  mount --bind /usr "$root/sys/usr"
  mount -o remount,bind,ro "$root/sys/usr"
  for d in bin lib lib32 lib64 libx32 sbin; do
    if [ -d "/$d" ] && [ ! -L "/$d" ]; then
      mount --bind "/$d" "$root/sys/$d"
      mount -o remount,bind,ro "$root/sys/$d"
    fi
  done
  mount --rbind /dev "$root/dev"
  # A proc of the new process namespace; where the system refuses to mount
  # one (masked paths in a container), the system's own.
  mount -t proc proc "$root/proc" 2>/dev/null || mount --rbind /proc "$root/proc"
  exec chroot "$root" /usr/bin/env -i /usr/bin/bash /stage/screenshots-take.sh "$@"
fi

cd "$(dirname "$0")/.."
top=$(pwd)
build=""
out="$top/docs/screenshots"
pictures=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build=$(cd "$2" && pwd); shift 2 ;;
    --out) mkdir -p "$2"; out=$(cd "$2" && pwd); shift 2 ;;
    vorna|tarnhold|folder-dialog) pictures+=("$1"); shift ;;
    *) echo "usage: $0 [--build-dir DIR] [--out DIR] [vorna|tarnhold|folder-dialog...]" >&2; exit 2 ;;
  esac
done
[ ${#pictures[@]} -gt 0 ] || pictures=(vorna tarnhold folder-dialog)

# The namespaces first: without them there is nothing to build for.
ns=()
for try in "unshare --mount --pid --net --fork --propagation private" \
           "unshare --user --map-root-user --mount --pid --net --fork --propagation private"; do
  # shellcheck disable=SC2086
  if $try true >/dev/null 2>&1; then read -r -a ns <<<"$try"; break; fi
done
if [ ${#ns[@]} -eq 0 ]; then
  echo "Screenshots skipped: this system lets this user make neither a private mount namespace" >&2
  echo "nor a user namespace (unshare --mount, unshare --user), and the pictures are only made" >&2
  echo "in a scratch root of their own." >&2
  exit 77
fi

if [ -z "$build" ]; then
  scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target vorna tarnhold vorna_assets
  build="$top/build/default"
fi
for f in vorna/ui/vorna tarnhold/ui/tarnhold assets/Artifact.dat assets/Images; do
  [ -e "$build/$f" ] || { echo "Not built: $build/$f" >&2; exit 1; }
done
fonts=(DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf
       DejaVuSerif.ttf DejaVuSerif-Bold.ttf)
for f in "${fonts[@]}"; do
  [ -f "/usr/share/fonts/truetype/dejavu/$f" ] ||
    { echo "Missing /usr/share/fonts/truetype/dejavu/$f: install fonts-dejavu-core (scripts/setup.sh does)." >&2; exit 1; }
done

# The scratch root. Its mounts live only in the namespace, which ends with
# the run: out here it is plain files and empty folders.
root="$build/screenshots-root"
rm -rf "$root"
mkdir -p "$root"/{dev,proc,sys/usr,etc/fonts,home,tmp,run,var/cache/fontconfig,var/lib/xkb,opt/fonts,stage,out}
ln -s sys/usr "$root/usr"
for d in bin lib lib32 lib64 libx32 sbin; do
  if [ -L "/$d" ]; then
    ln -s "$(readlink "/$d")" "$root/$d"
  elif [ -d "/$d" ]; then
    mkdir -p "$root/sys/$d"
    ln -s "sys/$d" "$root/$d"
  fi
done
chmod 1777 "$root/tmp"
cp /etc/ld.so.cache "$root/etc/"
printf 'root:x:0:0:Player:/home/player:/bin/sh\n' >"$root/etc/passwd"
printf 'root:x:0:\n' >"$root/etc/group"
printf 'passwd: files\ngroup: files\n' >"$root/etc/nsswitch.conf"
for f in "${fonts[@]}"; do cp "/usr/share/fonts/truetype/dejavu/$f" "$root/opt/fonts/"; done
cat >"$root/etc/fonts/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- The screenshots' fonts: the DejaVu faces of fonts-dejavu-core, drawn the
     same way whatever the machine's own configuration says. -->
<fontconfig>
  <dir>/opt/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>DejaVu Sans</string></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
EOF
cp "$build/vorna/ui/vorna" "$build/tarnhold/ui/tarnhold" "$build/assets/Artifact.dat" "$root/stage/"
cp -rH "$build/assets/Images" "$top/sample-game" "$root/stage/"
cp scripts/settled-grab.py scripts/screenshots-take.sh "$root/stage/"

"${ns[@]}" bash "$top/scripts/screenshots.sh" --in-namespace "$root" "${pictures[@]}"

mkdir -p "$out"
for p in "${pictures[@]}"; do
  cp "$root/out/$p.png" "$out/$p.png"
  echo "Screenshot: $out/$p.png"
done
