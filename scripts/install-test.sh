#!/usr/bin/env bash
# The installed programs, end to end: installs the build into a scratch
# DESTDIR, validates the desktop entries and the AppStream metainfo, asks both
# programs for --help and --version (the metainfo's release must be the version
# --version prints), then starts each under a virtual X server
# with a fresh HOME. VORNA is pointed at a copy of the sample game through the
# folder dialog's path field, adds an artifact to its catalogue, and must have
# seeded its per-user folder; the installed files must not change.
# Usage: scripts/install-test.sh [build folder]   (default build/default, built)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build=${1:-build/default}
work="$top/build/install-test"
rm -rf "$work"
mkdir -p "$work"
stage="$work/stage"
home="$work/home"
game="$work/game"
mkdir -p "$home"
cp -r sample-game "$game"
fail() { echo "install test: $*" >&2; exit 1; }
step() { echo "install test: $*"; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
bin="$stage/usr/bin"
share="$stage/usr/share"
for f in "$bin/vorna" "$bin/tarnhold" "$share/qen-utilities/vorna/Artifact.dat" "$share/qen-utilities/vorna/Images/Other.bmp" \
         "$share/icons/hicolor/scalable/apps/org.qenutilities.vorna.svg" "$share/icons/hicolor/48x48/apps/org.qenutilities.tarnhold.png"; do
  [ -f "$f" ] || fail "missing after install: ${f#$stage}"
done
desktop-file-validate "$share"/applications/org.qenutilities.*.desktop
appstreamcli validate --no-net "$share"/metainfo/org.qenutilities.*.metainfo.xml >/dev/null ||
  { appstreamcli validate --no-net "$share"/metainfo/*.xml; fail "AppStream metainfo does not validate"; }
step "installed files and validators ok"

snapshot() { (cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(snapshot)

# The version of an AppStream release must be the program's own. The rule:
# the numbers --version prints ("VORNA ver. 1. 0. 0" gives 1 0 0, Tarnhold's
# "... ver. 1. 0" gives 1 0) must each equal the release version's number at
# the same place, as whole numbers (so "00" is 0 and "0009" is 9). The release
# may carry more numbers than --version prints (Tarnhold's 1.00.0009 adds its
# revision, which the About box does not show), never fewer, and an empty or
# missing release version fails.
release_version() {
  sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$1" | head -n 1
}
numbers() { grep -oE '[0-9]+' | sed -E 's/^0+([0-9])/\1/'; }
same_version() {
  local prog=$1 shown=$2 release=$3
  [ -n "$release" ] || fail "$prog: the installed metainfo has no release version"
  local -a ours theirs
  mapfile -t ours < <(sed -n 's/.* ver\. //p' <<<"$shown" | numbers)
  mapfile -t theirs < <(numbers <<<"$release")
  [ "${#ours[@]}" -ge 2 ] || fail "$prog --version shows no version numbers: $shown"
  [ "${#theirs[@]}" -ge "${#ours[@]}" ] || fail "$prog: release $release has fewer numbers than --version: $shown"
  local i
  for i in "${!ours[@]}"; do
    [ "${ours[$i]}" = "${theirs[$i]}" ] || fail "$prog: release $release is not the version --version shows: $shown"
  done
}

export HOME="$home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY WINEPREFIX QT_QPA_PLATFORM
for prog in vorna tarnhold; do
  out=$(QT_QPA_PLATFORM=xcb "$bin/$prog" --version) || fail "$prog --version failed"
  [ -n "$out" ] || fail "$prog --version printed nothing"
  release=$(release_version "$share/metainfo/org.qenutilities.$prog.metainfo.xml")
  same_version "$prog" "$out" "$release"
  help=$(QT_QPA_PLATFORM=xcb "$bin/$prog" --help) || fail "$prog --help failed"
  grep -qF "$home/.config/$prog/" <<<"$help" || fail "$prog --help does not name the configuration folder: $help"
  step "$prog --version: $out (AppStream release $release)"
done
grep -qF "$home/.local/share/vorna/" <<<"$(QT_QPA_PLATFORM=xcb "$bin/vorna" --help)" ||
  fail "vorna --help does not name the per-user data folder"
grep -qF "$home/.local/state/vorna/" <<<"$(QT_QPA_PLATFORM=xcb "$bin/vorna" --help)" ||
  fail "vorna --help does not name the state folder"
[ ! -e "$home/.local" ] && [ ! -e "$home/.config" ] || fail "--help or --version wrote into HOME"

num=120
while [ -e "/tmp/.X${num}-lock" ]; do num=$((num + 1)); done
# -noreset: the server stays up when VORNA, its last client, goes.
Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$num"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Waits for a visible window whose title is exactly $1.
window() {
  local id=""
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
keys() { xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true; shift; xdotool "$@"; }
shown() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
# Waits until the program shows more windows than $1 (a menu opened).
more_than() {
  for _ in $(seq 100); do [ "$(shown)" -gt "$1" ] && return 0; sleep 0.1; done
  return 1
}
# Waits until command "$@" succeeds.
until_true() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# VORNA: no VORNA.ini yet, so it asks for the game's folder.
(cd "$work" && exec "$bin/vorna") &
app=$!
dialog=$(window 'Find Qen Path\.\.\.') || fail "VORNA's folder dialog did not appear"
keys "$dialog" key ctrl+l
keys "$dialog" type --delay 5 "$game"
keys "$dialog" key Return alt+o
main=$(window 'V\.O\.R\.N\.A\.') || fail "VORNA's window did not appear"
sleep 1
import -window "$main" "$work/vorna.png"
user="$home/.local/share/vorna"
cmp -s "$user/Artifact.dat" "$share/qen-utilities/vorna/Artifact.dat" || fail "the catalogue was not seeded into $user"
cmp -s "$user/Images/Other.bmp" "$share/qen-utilities/vorna/Images/Other.bmp" || fail "the pictures were not seeded"
grep -qF "$game/" "$home/.config/vorna/VORNA.ini" ||
  fail "VORNA.ini in $home/.config/vorna does not hold the chosen game folder"
[ ! -e "$user/VORNA.ini" ] || fail "VORNA.ini was written into the data folder $user"
step "VORNA started, seeded $user, remembered the game folder in ~/.config/vorna"

size=$(stat -c %s "$user/Artifact.dat")
before_menu=$(shown)
keys "$main" key alt+o
more_than "$before_menu" || fail "the Options menu did not open"
xdotool key a
add=$(window 'Add Artifact') || fail "the Add Artifact dialog did not appear"
keys "$add" type --delay 5 "Install Test"
keys "$add" key Tab
keys "$add" type --delay 5 "VelithInvInstallTest"
keys "$add" key Return
grown() { [ "$(stat -c %s "$user/Artifact.dat")" -eq $((size + 90)) ]; }
until_true grown || fail "Add Artifact did not reach $user/Artifact.dat"
keys "$add" key alt+d
grep -q "VelithInvInstallTest" "$user/Artifact.dat" || fail "the added artifact is not in the user's catalogue"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
step "Add Artifact wrote the user's catalogue"

# Tarnhold.ini where an earlier version left it: moved once to ~/.config.
old="$home/.local/share/tarnhold"
mkdir -p "$old"
printf '"%s/"\r\n' "$game" >"$old/Tarnhold.ini"
cp "$old/Tarnhold.ini" "$work/Tarnhold.ini.before"
(cd "$work" && exec "$bin/tarnhold") &
app=$!
main=$(window 'Qen Server Configuration Utility') || fail "Tarnhold's window did not appear"
sleep 1
import -window "$main" "$work/tarnhold.png"
cmp -s "$home/.config/tarnhold/Tarnhold.ini" "$work/Tarnhold.ini.before" ||
  fail "Tarnhold.ini was not moved whole into $home/.config/tarnhold"
[ ! -e "$old/Tarnhold.ini" ] || fail "the old Tarnhold.ini stayed in $old after the move"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
step "Tarnhold started and moved the Tarnhold.ini of an earlier version to ~/.config/tarnhold"

[ "$(snapshot)" = "$before" ] || fail "the installed files changed"
step "installed files unchanged; screenshots in $work"
echo "install test: 1 passed, 0 failed"
