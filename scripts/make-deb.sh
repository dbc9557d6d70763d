#!/usr/bin/env bash
# Builds the Debian package of both programs in build/deb (the "deb" preset:
# installed under /usr, compiled and linked with the flags dpkg-buildflags
# gives, manual pages from --help) and prints its path on the last line.
# Install it with:  apt-get install ./build/deb/packages/qen-utilities_*.deb
# Usage: scripts/make-deb.sh [folder for the package]   (default build/deb/packages)
#
# The package's file times are SOURCE_DATE_EPOCH, the time of the newest entry
# of dist/debian/changelog unless it is set: a rebuild of the same sources
# gives the same bytes. The packer writes the package's own control files
# with the umask's permissions: it packs under 022, whatever the caller's.
set -euo pipefail
out=${1:+$(realpath -m "$1")}
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l dist/debian/changelog -STimestamp)
  export SOURCE_DATE_EPOCH
fi
jobs=${QEN_JOBS:-$(nproc)}
cmake --preset deb >/dev/null
cmake --build --preset deb -j "$jobs" --target vorna tarnhold vorna_assets qen_desktop_icons qen_man_pages qen_changelog
cd build/deb
out=${out:-$(pwd)/packages}
rm -f "$out"/qen-utilities_*.deb
(umask 022 && cpack -G DEB -B "$out" >/dev/null)
ls "$out"/qen-utilities_*.deb | head -n 1
