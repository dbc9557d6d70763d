#!/usr/bin/env bash
# The libFuzzer targets, built by the "fuzz" preset.
#
#   scripts/fuzz.sh                 short mode (./test.sh): replay the whole
#                                   committed corpus of every target, then
#                                   fuzz each for FUZZ_SECONDS (default 20).
#   scripts/fuzz.sh campaign [SECONDS] [TARGET...]
#                                   long mode: fuzz each target for SECONDS
#                                   (default 900) with FUZZ_JOBS forked
#                                   workers (default: the machine's cores),
#                                   carrying on past findings; every finding
#                                   lands in build/fuzz-campaign/findings/.
#                                   Prints executions and coverage per target
#                                   and appends them to the committed ledger
#                                   fuzz/ledger.tsv (target, code revision,
#                                   CPU-seconds the workers used, executions,
#                                   findings); scripts/fuzz.sh ledger sums it.
#   scripts/fuzz.sh ledger          CPU-minutes and findings per target, from
#                                   the ledger, counting only campaigns on
#                                   the code each target fuzzes now.
#   scripts/fuzz.sh merge [TARGET...]
#                                   merge what campaigns found into the
#                                   committed corpus fuzz/corpus/<name>/,
#                                   keeping only inputs that add coverage
#                                   (and are at most FUZZ_MERGE_MAX_BYTES).
#
# fuzz/<target>.dict, when present, is the target's dictionary;
# fuzz/<target>.options holds extra libFuzzer flags for it (one line).
# The committed corpus is only ever changed by "merge".
set -euo pipefail
cd "$(dirname "$0")/.."

mode=short
case "${1:-}" in
  campaign|merge|ledger) mode=$1; shift ;;
esac

ledger=fuzz/ledger.tsv

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
fi

all_targets=$(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
[ -n "$all_targets" ] || { echo "no fuzz targets were built" >&2; exit 1; }

# The revision of the code a target fuzzes: a hash of every file of this
# checkout whose lines are in the target's debug line table (a change to any
# of them starts the target's count again; a change elsewhere does not).
code_revision() { python3 scripts/fuzz_code_revision.py "build/fuzz/fuzz/$1"; }

if [ "$mode" = ledger ]; then
  [ -f "$ledger" ] || { echo "no ledger yet: $ledger"; exit 0; }
  for t in $(tail -n +2 "$ledger" | cut -f2 | sort -u); do
    [ -x "build/fuzz/fuzz/$t" ] || continue
    rev=$(code_revision "$t")
    awk -F'\t' -v t="$t" -v rev="$rev" 'NR > 1 && $2 == t {
        all += $5; if ($3 == rev) { cur += $5; ex += $7; fi += $8 } }
      END { printf "%-22s %s  %6.1f CPU-min on this code (%6.1f in all), %d executions, %d findings\n",
                   t, rev, cur / 60, all / 60, ex, fi }' "$ledger"
  done
  exit 0
fi

seconds_arg=""
if [ "$mode" = campaign ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds_arg=$1; shift; fi
if [ $# -gt 0 ]; then
  targets=()
  for t in "$@"; do
    t=fuzz_${t#fuzz_}
    grep -qx "$t" <<<"$all_targets" || { echo "no such fuzz target: $t" >&2; exit 2; }
    targets+=("$t")
  done
else
  read -r -d '' -a targets <<<"$all_targets" || true
fi

# The target's own flags: dictionary and options file.
target_flags() {
  local name=$1
  flags=()
  [ -f "fuzz/$name.dict" ] && flags+=("-dict=$PWD/fuzz/$name.dict")
  if [ -f "fuzz/$name.options" ]; then
    local extra
    read -r -a extra < "fuzz/$name.options"
    flags+=("${extra[@]}")
  fi
  return 0
}

committed_corpus() { echo "fuzz/corpus/${1#fuzz_}"; }

case "$mode" in
short)
  seconds=${FUZZ_SECONDS:-20}
  status=0
  for name in "${targets[@]}"; do
    t="build/fuzz/fuzz/$name"
    seeds=$(committed_corpus "$name")
    scratch="build/fuzz-corpus/$name"
    artifacts="build/fuzz-artifacts/$name"
    mkdir -p "$scratch" "$artifacts"
    target_flags "$name"
    log="build/fuzz-artifacts/$name.log"
    # Replay: every committed input once (regressions of mended findings).
    replayed=0
    if [ -d "$seeds" ]; then
      replayed=$(find "$seeds" -type f | wc -l)
      if ! "$t" "${flags[@]}" -runs=0 -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$artifacts/" "$seeds" >"$log.replay" 2>&1; then
        echo "fuzz $name: replaying $seeds FAILED, see $log.replay" >&2
        tail -n 40 "$log.replay" >&2
        status=1
        continue
      fi
    fi
    # New inputs go to a scratch corpus under build/: the committed one stays.
    args=("$scratch")
    [ -d "$seeds" ] && args+=("$seeds")
    if "$t" "${args[@]}" "${flags[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1; then
      execs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
      echo "fuzz $name: replayed $replayed committed inputs; ${execs:-?} executions in ${seconds}s, no findings"
    else
      echo "fuzz $name: FAILED, see $log" >&2
      tail -n 40 "$log" >&2
      status=1
    fi
  done
  exit $status
  ;;

campaign)
  seconds=${seconds_arg:-${FUZZ_SECONDS:-900}}
  jobs=${FUZZ_JOBS:-$(nproc)}
  root=build/fuzz-campaign
  mkdir -p "$root/bin" "$root/findings"
  [ -f "$ledger" ] || printf 'date\ttarget\trevision\twall_s\tcpu_s\tjobs\texecutions\tfindings\tcov\tft\tcorpus\n' >"$ledger"
  for name in "${targets[@]}"; do
    # A copy of the binary, so that a rebuild during the campaign changes nothing.
    cp "build/fuzz/fuzz/$name" "$root/bin/$name"
    work="$root/$name"
    findings="$root/findings/$name"
    mkdir -p "$work/corpus" "$findings"
    target_flags "$name"
    seeds=$(committed_corpus "$name")
    log="$work/campaign.log"
    before=$(find "$findings" -maxdepth 1 -type f | wc -l)
    touch "$log.start"
    rev=$(code_revision "$name")
    start=$(date +%s)
    # Forked workers carry on after a finding; each finding is kept. The CPU
    # time is what the workers used (they are waited for), not wall x jobs:
    # a campaign run at low priority beside other work gets less.
    TIMEFORMAT='%U %S'
    times=$( { time ( cd "$work" && "../bin/$name" corpus "../../../$seeds" "${flags[@]}" \
        -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="../findings/$name/" >campaign.log 2>&1 ) || true; } 2>&1 )
    wall=$(( $(date +%s) - start ))
    cpu=$(awk '{printf "%d", $1 + $2}' <<<"$times")
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
    execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")
    ft=$(sed -E 's/.* ft: ([0-9]+).*/\1/' <<<"$last")
    corp=$(sed -E 's/.* corp: ([0-9]+).*/\1/' <<<"$last")
    # A worker starved of the CPU (a campaign runs at low priority beside
    # other work) reports slow units and timeouts that are none: each is run
    # again alone, and one that now ends within the time is set aside in
    # unconfirmed/ and not counted. Crashes, leaks and OOMs always count.
    mkdir -p "$findings/unconfirmed"
    for unit in $(find "$findings" -maxdepth 1 -type f \( -name 'slow-unit-*' -o -name 'timeout-*' \) -newer "$log.start"); do
      if timeout 60 "$root/bin/$name" "${flags[@]}" -runs=1 -timeout=10 "$unit" >/dev/null 2>&1; then
        mv "$unit" "$findings/unconfirmed/"
      fi
    done
    found=$(( $(find "$findings" -maxdepth 1 -type f | wc -l) - before ))
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$name" "$rev" "$wall" "$cpu" \
      "$jobs" "${execs:-0}" "$found" "${cov:-?}" "${ft:-?}" "${corp:-?}" >>"$ledger"
    echo "campaign $name ($rev): ${wall}s x $jobs jobs, ${cpu} CPU-s, ${execs:-0} executions, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}, $found new findings"
  done
  echo "ledger: $ledger; findings: $root/findings/"
  ;;

merge)
  root=build/fuzz-campaign
  for name in "${targets[@]}"; do
    work="$root/$name/corpus"
    [ -d "$work" ] || { echo "merge $name: no campaign corpus"; continue; }
    seeds=$(committed_corpus "$name")
    mkdir -p "$seeds"
    target_flags "$name"
    n0=$(find "$seeds" -type f | wc -l)
    # Only inputs up to FUZZ_MERGE_MAX_BYTES (default 24 KiB) are offered, so
    # the committed corpus stays small (a whole configuration file is 150 KB).
    small="$root/$name/merge-candidates"
    rm -rf "$small"; mkdir -p "$small"
    find "$work" -type f -size -"$(( ${FUZZ_MERGE_MAX_BYTES:-24576} / 1024 + 1 ))"k -exec cp {} "$small/" \;
    "build/fuzz/fuzz/$name" -merge=1 "${flags[@]}" -timeout=10 -rss_limit_mb=2048 "$seeds" "$small" \
      >"$root/$name/merge.log" 2>&1
    n1=$(find "$seeds" -type f | wc -l)
    echo "merge $name: $n0 -> $n1 committed inputs ($(du -sh "$seeds" | cut -f1))"
  done
  ;;
esac
