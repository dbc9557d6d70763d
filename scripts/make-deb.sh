#!/usr/bin/env bash
# Builds the Debian package of both programs (build/default/packages/*.deb).
# Install it with:  apt-get install ./build/default/packages/qen-utilities_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vorna tarnhold vorna_assets qen_desktop_icons
cd build/default
cpack -G DEB
ls -l packages/*.deb
