#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, ASan + UBSan) and runs
# each one for a while on its corpus.
#
#   fuzz.sh [seconds-per-target] [target...]     default 600 s, every target
#
# The committed seeds (fuzz/corpus/<target>/) are copied into a work corpus in
# build/fuzz-work/<target>/corpus, which keeps growing from run to run; the
# seeds stay small. A crash, a broken invariant, a timeout or running out of
# memory is a finding: the input is kept in build/fuzz-work/<target>/ and the
# target fails. Prints executions, coverage and corpus size per target and
# ends with the line "fuzz: N passed, N failed".
#
# Environment: TW_FUZZ_JOBS=2 runs two targets at a time (default 1).
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true
all_targets=(ticker ini glyph template paths look hosts)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
jobs="${TW_FUZZ_JOBS:-1}"
work="build/fuzz-work"

mkdir -p "$work"
if ! cmake --preset fuzz >"$work/configure.log" 2>&1 ||
   ! cmake --build --preset fuzz -j "$(nproc)" >"$work/build.log" 2>&1; then
  tail -n 40 "$work/configure.log" "$work/build.log" 2>/dev/null
  echo "fuzz build failed"
  echo "fuzz: 0 passed, 1 failed"
  exit 1
fi

run_target() {  # $1 = target; writes $work/$1/result
  local t="$1" dir="$work/$1" exe="build/fuzz/fuzz/fuzz_$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  cp -n fuzz/corpus/"$t"/* "$dir/corpus/" 2>/dev/null || true
  local rc=0
  # ASan and UBSan stop at the first report; leaks count as findings too.
  ASAN_OPTIONS="detect_leaks=1" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    nice -n 10 "$exe" "$dir/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/findings/" >"$dir/log" 2>&1 || rc=$?

  local done execs cov ft files bytes
  done=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$dir/log" | tail -n 1)
  execs=$(grep -E '^stat::number_of_executed_units:' "$dir/log" | awk '{print $2}')
  cov=$(echo "$done" | sed -nE 's/.* cov: ([0-9]+).*/\1/p')
  ft=$(echo "$done" | sed -nE 's/.* ft: ([0-9]+).*/\1/p')
  files=$(find "$dir/corpus" -type f | wc -l)
  bytes=$(du -sb "$dir/corpus" | awk '{print $1}')
  if [ "$rc" -eq 0 ]; then
    echo "PASS $t executions=${execs:-?} coverage=${cov:-?} features=${ft:-?} corpus=${files}files/${bytes}B" >"$dir/result"
  else
    {
      echo "FAIL $t (exit $rc) executions=${execs:-?} coverage=${cov:-?} corpus=${files}files"
      grep -E 'ERROR: |runtime error|invariant broken|SUMMARY|Test unit written' "$dir/log" | head -n 8 | sed 's/^/    /'
      echo "    full log: $dir/log; rerun: $exe <finding file>"
    } >"$dir/result"
  fi
}

running=0
for t in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/fuzz_$t" ]; then
    mkdir -p "$work/$t"
    echo "FAIL $t (no such fuzz target)" >"$work/$t/result"
    continue
  fi
  rm -f "$work/$t/result"
  echo "fuzzing $t for ${seconds}s"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

passed=0
failed=0
for t in "${targets[@]}"; do
  if [ -f "$work/$t/result" ]; then cat "$work/$t/result"; else echo "FAIL $t (no result)"; fi
  if grep -q '^PASS' "$work/$t/result" 2>/dev/null; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
