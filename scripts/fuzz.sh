#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ for a while, several at once, on the
# sanitizer build (scripts/sanitize.sh makes it). Each target starts from its
# seeds (fuzz/corpus/<target>/) and what earlier runs of this build found
# (<build>/fuzz-work/corpus/<target>/). A finding (crash, sanitizer report,
# hang over 10 s, over 2 GB of memory or one allocation over 512 MB) fails
# the run and is kept as <build>/fuzz-work/findings/<target>-*; docs/fuzzing.md
# says how to replay one.
#   scripts/fuzz.sh                      every target for 30 s
#   scripts/fuzz.sh --seconds 1800       every target for half an hour
#   scripts/fuzz.sh JsonReadFuzz ...     only these targets
# BUILD_DIR (default build-san) and JOBS (targets at once; default the CPUs,
# at most 8) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${BUILD_DIR:-build-san}"
JOBS="${JOBS:-$(nproc)}"
[ "$JOBS" -gt 8 ] && JOBS=8
SECONDS_EACH=30
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*Fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  [ -x "$BUILD_DIR/fuzz/$t" ] || { echo "fuzz: $BUILD_DIR/fuzz/$t is missing; run scripts/sanitize.sh first" >&2; exit 2; }
done

WORK="$ROOT/$BUILD_DIR/fuzz-work"
# The credential and server targets write files for every input: in memory
# where the machine has a memory file system, they run about eight times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$WORK/findings" "$WORK/logs"
run_one() {  # target: fuzzes it, prints one line, exits non-zero on a finding
  local t="$1" log="$WORK/logs/$1.log" rc=0
  mkdir -p "$WORK/corpus/$t"
  "$ROOT/$BUILD_DIR/fuzz/$t" "$WORK/corpus/$t" "$ROOT/fuzz/corpus/$t" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$WORK/findings/$t-" -print_final_stats=1 >"$log" 2>&1 || rc=$?
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $t FOUND A FAULT after ${runs:-?} runs (exit $rc); log $log"
    grep -m 3 -E "ERROR:|runtime error:|Test unit written" "$log" || true
    return 1
  fi
  echo "fuzz: $t clean, ${runs:-?} runs in ${SECONDS_EACH} s, corpus $(find "$WORK/corpus/$t" -type f | wc -l) inputs"
}
export -f run_one
export ROOT BUILD_DIR WORK SECONDS_EACH
start=$(date +%s)
printf '%s\n' "${targets[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {} | tee "$WORK/summary.txt" || true
passed=$(grep -c " clean, " "$WORK/summary.txt" || true)
echo "fuzz: ${#targets[@]} targets, $(( $(date +%s) - start )) s"
echo "fuzz: $passed passed, $(( ${#targets[@]} - passed )) failed"
[ "$passed" -eq ${#targets[@]} ]
