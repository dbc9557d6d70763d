#!/usr/bin/env bash
# The Windows package under the real Wine, in a prefix of its own (a machine
# that never saw the programs):
#
#   tests/windows/package_test.sh STAGE ZIP SETUP WORKDIR
#
# zip:       holds exactly the staged folder "Qen Utilities", byte for byte;
#            unpacked into a folder with a blank, '&' and letters outside
#            ASCII, VORNA and Tarnhold start from it and name their version.
# installer: /S installs every file under Program Files, byte for byte, with
#            Start menu entries for both programs and an entry in the list of
#            installed programs; the installed programs start; the uninstaller
#            (/S) removes all of it, and a second install and uninstall with
#            files of the user's in the program folder and in the user's
#            application data folder leaves exactly those.
# Prints each check; exits 1 when any fails.
set -uo pipefail
stage=$1 zip=$2 setup=$3 work=$4
repo=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
pass() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

rm -rf "$work"
mkdir -p "$work"
export HOME=$work/home  # Wine writes menu entries and its own files below HOME
mkdir -p "$HOME"
prefix=$work/prefix
# No desktop entries of the host for the Start menu entries the installer makes.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
wr() { "$repo/scripts/wine-run.sh" "$prefix" "$@"; }
settle() { WINEPREFIX=$prefix wineserver -w; }

# The same files, byte for byte, in two folders.
same_tree() {
  diff -r "$1" "$2" >"$work/diff.txt" 2>&1 || { sed 's/^/     /' "$work/diff.txt" | head -20; return 1; }
}
# What a program prints for --version (a Windows program's console output
# reaches Wine's standard output).
version_of() { wr "$1" --version 2>/dev/null | tr -d '\r'; }

version=$(sed -n 's/^Qen Utilities \(.*\)\r$/\1/p' "$stage/Qen Utilities/README.txt")
[ -n "$version" ] || { echo "FAIL no version in the staged README.txt"; exit 1; }

echo "== the programs' resources"
# Each program carries its icon at every size (7 pictures in one icon group)
# and its version information, as Explorer shows them.
resources_of() {
  local exe=$1 description=$2 list
  list=$(wrestool -l "$exe" 2>&1)
  [ "$(grep -c -- '--type=3 ' <<<"$list")" -eq 7 ] || { echo "     icons: $list"; return 1; }
  grep -q -- "--type=14 " <<<"$list" || { echo "     no icon group"; return 1; }
  grep -q -- "--type=16 " <<<"$list" || { echo "     no version information"; return 1; }
  local texts
  texts=$(strings -el "$exe")
  grep -qx "$description" <<<"$texts" || { echo "     no description \"$description\""; return 1; }
}
check "vorna.exe has its icon and version information" \
  resources_of "$stage/Qen Utilities/vorna.exe" "VORNA, the hand and key editor for Quendral"
check "tarnhold.exe has its icon and version information" \
  resources_of "$stage/Qen Utilities/tarnhold.exe" "This is a front end for creating and starting Quendral Arena and Citadel servers."

echo "== the zip"
unpacked="$work/Jos"$'\xc3\xa9'" & Co's games"
mkdir -p "$unpacked"
check "the zip unpacks" unzip -q "$zip" -d "$unpacked"
check "the zip holds the staged folder, byte for byte" same_tree "$stage/Qen Utilities" "$unpacked/Qen Utilities"
wr cmd /c exit >/dev/null 2>&1
# --version prints the command and the package's version, nothing else.
same_text() { [[ "$1" == "$2" ]] || { echo "     got: $1"; false; }; }
check "VORNA unpacked starts and names its version" \
  same_text "$(version_of "$unpacked/Qen Utilities/vorna.exe")" "vorna $version"
check "Tarnhold unpacked starts and names its version" \
  same_text "$(version_of "$unpacked/Qen Utilities/tarnhold.exe")" "tarnhold $version"

program_files="$prefix/drive_c/Program Files/Qen Utilities"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Qen Utilities"
appdata="$prefix/drive_c/users/${USER:-$(id -un)}/AppData/Roaming"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QenUtilities'

install() {
  wr "$setup" /S >/dev/null 2>&1
  local status=$?
  settle
  return $status
}
uninstall() {
  wr "C:\\Program Files\\Qen Utilities\\Uninstall.exe" /S >/dev/null 2>&1
  local status=$?
  settle  # the uninstaller runs on from a copy of itself
  return $status
}
installed_files_match() {
  local f missing=0
  while IFS= read -r -d '' f; do
    cmp -s "$stage/Qen Utilities/$f" "$program_files/$f" || { echo "     differs or missing: $f"; missing=1; }
  done < <(cd "$stage/Qen Utilities" && find . -type f -print0)
  [ -f "$program_files/Uninstall.exe" ] || { echo "     no Uninstall.exe"; missing=1; }
  return $missing
}
registered() {
  local entry
  entry=$(wr reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r')
  grep -q "DisplayVersion.*$version" <<<"$entry"
}
not_registered() { ! wr reg query "$key" >/dev/null 2>&1; }

echo "== the installer"
check "the installer ends well (/S)" install
check "every shipped file is under Program Files, byte for byte" installed_files_match
check "the Start menu holds VORNA" test -f "$start_menu/VORNA.lnk"
check "the Start menu holds Tarnhold" test -f "$start_menu/Tarnhold.lnk"
check "the installed programs list names Qen Utilities $version" registered
check "VORNA installed starts and names its version" \
  same_text "$(version_of "C:\\Program Files\\Qen Utilities\\vorna.exe")" "vorna $version"
check "Tarnhold installed starts and names its version" \
  same_text "$(version_of "C:\\Program Files\\Qen Utilities\\tarnhold.exe")" "tarnhold $version"

check "the uninstaller ends well (/S)" uninstall
check "nothing of the install is left in Program Files" test ! -e "$program_files"
check "nothing is left in the Start menu" test ! -e "$start_menu"
check "the installed programs list no longer names it" not_registered

echo "== the user's own files outlive an uninstall"
install >/dev/null
mkdir -p "$appdata/vorna"
printf 'mine' >"$appdata/vorna/Artifact.dat"
printf 'mine' >"$program_files/VORNA.ini"
printf 'mine' >"$program_files/Images/Mine.bmp"
check "the uninstaller ends well (/S)" uninstall
check "the user's settings in the program folder stay" test "$(cat "$program_files/VORNA.ini" 2>/dev/null)" = mine
check "the user's picture stays" test "$(cat "$program_files/Images/Mine.bmp" 2>/dev/null)" = mine
check "the user's catalogue in the application data folder stays" test "$(cat "$appdata/vorna/Artifact.dat" 2>/dev/null)" = mine
check "only the user's files are left" \
  bash -c '[ "$(cd "$1" && find . -type f | sort | tr "\n" " ")" = "./Images/Mine.bmp ./VORNA.ini " ]' _ "$program_files"
check "nothing is left in the Start menu" test ! -e "$start_menu"

WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
if [ "$failures" -eq 0 ]; then echo "package: all checks passed"; else echo "package: $failures checks failed"; fi
[ "$failures" -eq 0 ]
