#!/usr/bin/env bash
# Draws the guide's Linux screenshots afresh from the programs of this build
# and compares them with the committed ones. On a difference it names the
# picture, keeps the fresh copy and writes a picture of the differences,
# both under BUILD_DIR/guide-screenshots. After a change that is meant to
# show, scripts/screenshots.sh makes the new committed pictures.
# Usage: check_screenshots.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
work="$build/guide-screenshots"
rm -rf "$work"
mkdir -p "$work/fresh"
set +e
"$src/scripts/screenshots.sh" --build-dir "$build" --out "$work/fresh"
rc=$?
set -e
[ $rc -eq 0 ] || exit $rc   # 77: no namespaces here, skipped
names=(vorna.png tarnhold.png folder-dialog.png)
if ! python3 "$src/scripts/compare-pictures.py" "$src/docs/screenshots" "$work/fresh" --diff-dir "$work/diff" "${names[@]}"; then
  echo "A committed screenshot is not what the programs draw now. If the change is meant, run" >&2
  echo "  scripts/screenshots.sh --build-dir $build" >&2
  echo "and commit docs/screenshots/." >&2
  exit 1
fi
