#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz for a fixed time and prints one table row per target: runs
# executed, edges (cov) and features (ft) reached, the corpus libFuzzer ended with, and what it
# found. Build the fuzz preset first (cmake --preset fuzz && cmake --build --preset fuzz -j 4).
#
#   scripts/fuzz_all.sh [seconds per target, 120] [targets at once, 3] [target names...]
#
# New inputs and findings (crash-*, timeout-*, oom-*, leak-*) stay in $FUZZ_WORK (default
# /tmp/pavlette_fuzz/<target>); fold the inputs that add edges into the committed seeds with
#   build/fuzz/tests/fuzz/<T> -merge=1 -use_counters=0 tests/fuzz/corpus/<T> $FUZZ_WORK/<T>/new
# and remove $FUZZ_WORK when done.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
parallel=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
root=$PWD
bin=$root/build/fuzz/tests/fuzz
work=${FUZZ_WORK:-/tmp/pavlette_fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/*Fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  [ -x "$bin/$t" ] || { echo "no $bin/$t: build the fuzz preset first" >&2; exit 2; }
done

run_one() {
  local t=$1 dir=$work/$1
  mkdir -p "$dir/new"
  # Findings land in the target's folder; the committed seeds are read, never written.
  (cd "$dir" && "$bin/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=25 \
    -print_final_stats=1 -artifact_prefix="$dir/" "$dir/new" "$root/tests/fuzz/corpus/$t" >"$dir/log.txt" 2>&1) || true
}
export -f run_one
export bin work seconds root
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'

printf '| target | runs | cov | ft | corpus | found |\n|---|---:|---:|---:|---|---|\n'
for t in "${targets[@]}"; do
  log=$work/$t/log.txt
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  found=$(cd "$work/$t" && ls -d crash-* timeout-* oom-* leak-* 2>/dev/null | tr '\n' ' ' || true)
  printf '| %s | %s | %s | %s | %s | %s |\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "${found:-none}"
done
