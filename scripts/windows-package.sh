#!/usr/bin/env bash
# Builds both programs for Windows and packs them (dist/windows): installs
# what is missing, builds Qt for Windows once (scripts/windows-qt.sh), builds
# the programs and leaves in build/windows-mingw/package/
#
#   QenUtilities-<version>-windows-x64.zip   the portable folder
#   QenUtilities-<version>-setup.exe         the installer (NSIS)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/windows-build.sh windows_package
ls -l build/windows-mingw/package/*.zip build/windows-mingw/package/*.exe
