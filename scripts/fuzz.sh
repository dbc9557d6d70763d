#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a short, bounded time
# (FUZZ_SECONDS, default 20) on its committed seed corpus. New inputs go to a
# scratch corpus under build/, so the committed seeds stay as they are.
# fuzz/<target>.dict, when present, is the target's dictionary;
# fuzz/<target>.options holds extra libFuzzer flags for it (one line).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=$(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets were built" >&2; exit 1; }
status=0
for t in $targets; do
  name=$(basename "$t")
  scratch="build/fuzz-corpus/$name"
  mkdir -p "$scratch" "build/fuzz-artifacts/$name"
  seeds="fuzz/corpus/${name#fuzz_}"
  args=("$scratch")
  [ -d "$seeds" ] && args+=("$seeds")
  [ -f "fuzz/$name.dict" ] && args+=("-dict=fuzz/$name.dict")
  if [ -f "fuzz/$name.options" ]; then
    read -r -a extra < "fuzz/$name.options"
    args+=("${extra[@]}")
  fi
  log="build/fuzz-artifacts/$name.log"
  if "$t" "${args[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz-artifacts/$name/" -print_final_stats=1 >"$log" 2>&1; then
    execs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $name: ${execs:-?} executions in ${seconds}s, no findings"
  else
    echo "fuzz $name: FAILED, see $log" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
done
exit $status
