#!/usr/bin/env bash
# Writes the manual page of one program from its own --help and --version,
# gzipped as Debian ships manual pages.
#
#   dist/man-page.sh <built program> <prefix> <one-line description> <out.1.gz>
#
# The program answers --help for the copy it is: to describe an installed
# copy, it runs from a scratch tree laid out as <prefix> is, with a scratch
# HOME, and the page names <prefix> and "~" in their place. The page's date comes
# from SOURCE_DATE_EPOCH when it is set, so a rebuild gives the same bytes.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 <program> <prefix> <description> <out.1.gz>" >&2; exit 2; }
program=$1 prefix=$2 description=$3 out=$4
name=$(basename "$program")
help2man=$(command -v help2man) || { echo "$0: help2man is missing (scripts/setup.sh installs it)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
mkdir -p "$tree$prefix/bin" "$tree$prefix/share/qen-utilities/vorna" "$scratch/home"
cp "$program" "$tree$prefix/bin/$name"

# help2man asks a stand-in that names the scratch places as a user has them
# (help2man marks up paths, so the page itself cannot be edited afterwards).
cat >"$scratch/$name" <<STANDIN
#!/usr/bin/env bash
set -o pipefail
"$tree$prefix/bin/$name" "\$@" | sed -e "s|$scratch/home|~|g" -e "s|$tree||g"
STANDIN
chmod +x "$scratch/$name"
env -i PATH=/usr/bin:/bin HOME="$scratch/home" LC_ALL=C.UTF-8 ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH} \
  "$help2man" --no-info --section=1 --name="$description" --output="$scratch/page.1" "$scratch/$name"
if grep -qF -e "$scratch" -e "$(basename "$scratch")" "$scratch/page.1"; then
  echo "$0: the page of $name names the scratch folder $scratch" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
gzip -9 -n -c "$scratch/page.1" >"$out.tmp"
mv "$out.tmp" "$out"
