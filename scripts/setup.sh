#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Root installs directly, others through sudo; without either
# it prints the command to run and stops.
set -euo pipefail

PKGS=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev
      libbenchmark-dev xvfb xauth xdotool imagemagick clang-14 libclang-rt-14-dev ccache
      fonts-dejavu-core qt6-qpa-plugins desktop-file-utils appstream dpkg-dev file
      wine wine64 g++-mingw-w64-x86-64-posix googletest python3 libfontconfig-dev)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
