#!/usr/bin/env bash
# Builds the Debian package of both programs in build/deb (the "deb" preset:
# installed under /usr, compiled and linked with the flags dpkg-buildflags
# gives, manual pages from --help) and prints its path on the last line.
# Install it with:  apt-get install ./build/deb/packages/qen-utilities_*.deb
#
# The package's file times are SOURCE_DATE_EPOCH, the time of the newest entry
# of dist/debian/changelog unless it is set: a rebuild of the same sources
# gives the same bytes.
set -euo pipefail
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
rm -f packages/qen-utilities_*.deb
cpack -G DEB >/dev/null
ls packages/qen-utilities_*.deb | head -n 1 | xargs realpath
