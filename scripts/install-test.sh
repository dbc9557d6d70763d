#!/usr/bin/env bash
# The Debian package, end to end. Builds it (scripts/make-deb.sh), builds it
# once more and compares the bytes (SOURCE_DATE_EPOCH makes the file times),
# lints it (lintian --pedantic: any error or warning fails), unpacks it into a
# scratch tree, validates the desktop entries and the AppStream metainfo
# (both validators must report nothing), checks that each program's --version
# names the package's version, which must be the newest AppStream release and
# changelog entry, then starts each program under a virtual X server with a
# fresh HOME. VORNA is pointed at a copy of the sample game through the folder
# dialog's path field, adds an artifact to its catalogue, and must have seeded
# its per-user folder; the installed files must not change.
# Usage: scripts/install-test.sh [package.deb]   (default: built here)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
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

if [ $# -ge 1 ]; then
  deb=$(realpath "$1")
else
  deb=$(QEN_JOBS=${QEN_JOBS:-2} scripts/make-deb.sh | tail -n 1)
  # The same build packed again, under another umask, gives the same bytes.
  again="$work/again"
  (umask 027 && QEN_JOBS=${QEN_JOBS:-2} scripts/make-deb.sh "$again" >/dev/null)
  cmp "$deb" "$again/$(basename "$deb")" ||
    fail "two packages of one build differ: $deb and $again/$(basename "$deb")"
  step "the package is the same bytes when packed again"
fi
[ -f "$deb" ] || fail "no package: $deb"
version=$(dpkg-deb -f "$deb" Version)
step "package $(basename "$deb")"

# lintian, pedantic: errors and warnings fail. The package's own overrides
# (usr/share/lintian/overrides) say why each one is there.
lintian_out=$(lintian --pedantic --display-info --show-overrides --fail-on error,warning "$deb") ||
  { echo "$lintian_out" >&2; fail "lintian found errors or warnings"; }
[ -z "$lintian_out" ] || echo "$lintian_out"
step "lintian: no error, no warning"

dpkg-deb -x "$deb" "$stage"
bin="$stage/usr/bin"
share="$stage/usr/share"
for f in "$bin/vorna" "$bin/tarnhold" "$share/qen-utilities/vorna/Artifact.dat" "$share/qen-utilities/vorna/Images/Other.bmp" \
         "$share/icons/hicolor/scalable/apps/org.qenutilities.vorna.svg" "$share/icons/hicolor/48x48/apps/org.qenutilities.tarnhold.png" \
         "$share/man/man1/vorna.1.gz" "$share/man/man1/tarnhold.1.gz" \
         "$share/doc/qen-utilities/copyright" "$share/doc/qen-utilities/changelog.gz"; do
  [ -f "$f" ] || fail "missing in the package: ${f#$stage}"
done
grep -qx "License: GPL-3+" "$share/doc/qen-utilities/copyright" || fail "the copyright file does not name GPL-3+"
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"

# Both validators report nothing: no error, no warning, no hint.
desktop_out=$(desktop-file-validate "$share"/applications/org.qenutilities.*.desktop 2>&1) || true
[ -z "$desktop_out" ] || { echo "$desktop_out" >&2; fail "desktop-file-validate reported the above"; }
# Debian 12's appstreamcli (0.16) predates the <developer> element of
# AppStream 1.0 and calls it an unknown tag: that line alone is expected.
appstream_out=$(appstreamcli validate --no-net --pedantic "$share"/metainfo/org.qenutilities.*.metainfo.xml 2>&1) ||
  { echo "$appstream_out" >&2; fail "AppStream metainfo does not validate"; }
appstream_issues=$(grep -E '^ +[EWIP]: ' <<<"$appstream_out" |
                   grep -vE '^ +I: org\.qenutilities\.[a-z]+:[0-9]+: unknown-tag developer$' || true)
[ -z "$appstream_issues" ] || { echo "$appstream_out" >&2; fail "appstreamcli reported the above"; }
# The screenshots are the guide's, at the address that mirrors this tree.
for url in $(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$share"/metainfo/org.qenutilities.*.metainfo.xml); do
  case "$url" in
    https://qenutilities.org/*) [ -f "${url#https://qenutilities.org/}" ] || fail "screenshot $url: no ${url#https://qenutilities.org/} here" ;;
    *) fail "screenshot $url is not on the project's site" ;;
  esac
done
step "installed files and validators ok"

snapshot() { (cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(snapshot)

# The newest AppStream release (the first listed) and the changelog's newest
# entry are the package's version, and --version prints "<command> <version>".
release_version() {
  sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$1" | head -n 1
}
changelog_version=$(zcat "$share/doc/qen-utilities/changelog.gz" | sed -n '1s/^qen-utilities (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is '$changelog_version', the package $version"

export HOME="$home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY WINEPREFIX QT_QPA_PLATFORM
for prog in vorna tarnhold; do
  out=$(QT_QPA_PLATFORM=xcb "$bin/$prog" --version) || fail "$prog --version failed"
  [ -n "$out" ] || fail "$prog --version printed nothing"
  release=$(release_version "$share/metainfo/org.qenutilities.$prog.metainfo.xml")
  [ -n "$release" ] || fail "$prog: the installed metainfo has no release version"
  [ "$release" = "$version" ] || fail "$prog: the newest AppStream release is '$release', the package $version"
  [ "$out" = "$prog $release" ] || fail "$prog --version printed '$out', not '$prog $release'"
  help=$(QT_QPA_PLATFORM=xcb "$bin/$prog" --help) || fail "$prog --help failed"
  grep -qF "$home/.config/$prog/" <<<"$help" || fail "$prog --help does not name the configuration folder: $help"
  step "$prog --version: $out (AppStream release $release)"
done
grep -qF "$home/.local/share/vorna/" <<<"$(QT_QPA_PLATFORM=xcb "$bin/vorna" --help)" ||
  fail "vorna --help does not name the per-user data folder"
grep -qF "$home/.local/state/vorna/" <<<"$(QT_QPA_PLATFORM=xcb "$bin/vorna" --help)" ||
  fail "vorna --help does not name the state folder"
[ ! -e "$home/.local" ] && [ ! -e "$home/.config" ] || fail "--help or --version wrote into HOME"

# The manual pages describe the installed programs: made from --help, they
# name the per-user folder under ~ and nothing of the build.
for prog in vorna tarnhold; do
  page=$(zcat "$share/man/man1/$prog.1.gz")
  grep -qE "^\.TH ${prog^^} \"?1\"? " <<<"$page" || fail "$prog.1: no title line"
  grep -qF -- '\fB\-\-version\fR' <<<"$page" || fail "$prog.1: the options are missing"
  grep -qF "~/.local/share/$prog/" <<<"$page" || fail "$prog.1 does not name the per-user folder"
  ! grep -qF "$top" <<<"$page" || fail "$prog.1 names the build folder $top"
  warnings=$(zcat "$share/man/man1/$prog.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "$prog.1: $warnings"
done
step "manual pages ok"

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
