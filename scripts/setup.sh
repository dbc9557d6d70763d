#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Root installs directly, others through sudo; without either
# it prints the command to run and stops.
set -euo pipefail

PKGS=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev
      libbenchmark-dev xvfb xauth xdotool imagemagick clang-14 libclang-rt-14-dev ccache
      fonts-dejavu-core qt6-qpa-plugins desktop-file-utils appstream dpkg-dev file
      wine wine64 g++-mingw-w64-x86-64-posix googletest python3 libfontconfig-dev locales
      nsis unzip x11-utils icoutils pkg-config dbus-daemon dbus-bin at-spi2-core libatspi2.0-dev
      libx11-dev libxtst-dev libxdamage-dev help2man lintian man-db)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The tests start Wine in these locales: Wine reaches a folder named outside
# ASCII only in a locale the C library has, so they are made when missing.
LOCALES=(de_DE.UTF-8 ru_RU.UTF-8 hi_IN.UTF-8)
make_locales() {
  local have
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf8/utf-8/')
  for l in "${LOCALES[@]}"; do
    grep -qx "$(tr 'A-Z' 'a-z' <<<"$l")" <<<"$have" && continue
    $1 localedef -i "${l%%.*}" -f UTF-8 "$l" || echo "could not make the locale $l" >&2
  done
}

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then make_locales ""; elif command -v sudo >/dev/null 2>&1; then make_locales sudo; fi
  exit 0
fi

line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
  run() { sudo "$@"; }
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:  $line" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run apt-get update -qq
run env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
if [ "$(id -u)" -eq 0 ]; then make_locales ""; else make_locales sudo; fi
