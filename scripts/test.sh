#!/usr/bin/env bash
# Builds everything and runs every test: the scripts' own tests
# (tests/scripts/), the native tests (plain and with sanitizers, the threaded
# ones also with ThreadSanitizer), a short run of each fuzz target, then the
# player's zip (built and checked; its size is printed) and the Windows
# programs' tests under Wine on a virtual display. Ends with one line
# "N passed, N failed"; every count comes from this shell (no counter lives in
# a subshell), and the exit status is 0 only when nothing failed. After the
# installation nothing can reach another machine: the script starts itself
# again in a network namespace that has only loopback, or fails.
set -uo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"

# The installation needs the package registry, so it runs outside; everything
# after it runs again inside a network namespace with only loopback (see
# scripts/lib/netns.sh), started once more with TW_NETNS=1.
if [ "${TW_NETNS:-}" != 1 ]; then
  bash scripts/install-deps.sh all || { echo "dependency installation failed"; echo "0 passed, 1 failed"; exit 1; }
fi
. scripts/lib/netns.sh
netns_reexec "$TW_ROOT/scripts/test.sh" "$@" ||
  { echo "the tests run only in a network namespace with loopback alone, and none could be made"; echo "0 passed, 1 failed"; exit 1; }
echo "== in a network namespace with only loopback"

jobs="$(nproc)"
passed=0
failed=0
log_dir="build/test-logs"
mkdir -p "$log_dir"

# The scripts' own helpers first (no build needed): one result per script.
for script in tests/scripts/*.sh; do
  [ -e "$script" ] || continue
  name="script-$(basename "$script" .sh)"
  if bash "$script" >"$log_dir/$name.log" 2>&1; then
    echo "PASS $name"; passed=$((passed + 1))
  else
    tail -n 30 "$log_dir/$name.log"
    echo "FAIL $name (full log: $log_dir/$name.log)"; failed=$((failed + 1))
  fi
done

count_ctest() {  # $1 = ctest log
  local line p f t
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [ -z "$line" ]; then failed=$((failed + 1)); return; fi
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  t=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  p=$((t - f))
  passed=$((passed + p)); failed=$((failed + f))
}

step() {  # $1 = name, rest = command; a failing build counts as one failure
  local name="$1"; shift
  echo "== $name"
  if ! "$@" >"$log_dir/$name.log" 2>&1; then
    tail -n 60 "$log_dir/$name.log"
    echo "!! $name failed (full log: $log_dir/$name.log)"
    failed=$((failed + 1))
    return 1
  fi
}

for preset in native asan; do
  if step "configure-$preset" cmake --preset "$preset" && step "build-$preset" cmake --build --preset "$preset" -j "$jobs"; then
    echo "== test-$preset"
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log_dir/test-$preset.log" | grep -E 'tests passed|Failed|\*\*\*|Not Run|Exception' || true
    count_ctest "$log_dir/test-$preset.log"
  fi
done

# The engine and the control loop run threads: their tests again under
# ThreadSanitizer (whole practice games excepted: minutes under TSan; the
# engine and control-loop tests already cover the hand-over).
if step "configure-tsan" cmake --preset tsan && step "build-tsan" cmake --build --preset tsan -j "$jobs"; then
  for dir in engine app robustness; do
    [ -f "build/tsan/tests/$dir/CTestTestfile.cmake" ] || continue
    echo "== test-tsan-$dir"
    ctest --test-dir "build/tsan/tests/$dir" -j "$jobs" --output-on-failure -E "HeadlessPlay|PracticeRead" 2>&1 | tee "$log_dir/test-tsan-$dir.log" | grep -E 'tests passed|Failed|\*\*\*|Not Run|Exception|WARNING: ThreadSanitizer' || true
    count_ctest "$log_dir/test-tsan-$dir.log"
  done
fi

# Each fuzz target for a short while (TW_FUZZ_SECONDS, default 30); one
# result per target.
echo "== fuzz"
# The filter only hides progress lines; the verdict comes from the log.
bash scripts/fuzz.sh "${TW_FUZZ_SECONDS:-30}" 2>&1 | tee "$log_dir/fuzz.log" | grep -vE '^fuzzing '
fuzz_status=${PIPESTATUS[0]}
line=$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed' "$log_dir/fuzz.log" | tail -n 1)
if [ -n "$line" ]; then
  passed=$((passed + $(echo "$line" | sed -E 's/fuzz: ([0-9]+) passed.*/\1/')))
  fuzz_failed=$(echo "$line" | sed -E 's/.* ([0-9]+) failed.*/\1/')
  failed=$((failed + fuzz_failed))
  if [ "$fuzz_status" -ne 0 ] && [ "$fuzz_failed" -eq 0 ]; then failed=$((failed + 1)); fi
else
  failed=$((failed + 1))
fi

if step "configure-mingw" cmake --preset mingw && step "build-mingw" cmake --build --preset mingw -j "$jobs"; then
  # The player's zip, before the Wine tests: one of them plays from it.
  if step "package-mingw" cmake --build --preset mingw -j "$jobs" --target package; then
    echo "== package"
    bash tests/package/check_package.sh "build/mingw/$(cat build/mingw/package-file.txt)" 2>&1 | tee "$log_dir/package.log"
    if [ "${PIPESTATUS[0]}" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  fi
  echo "== wine-tests"
  bash scripts/wine-tests.sh 2>&1 | tee "$log_dir/wine-tests.log"
  wine_status=${PIPESTATUS[0]}
  line=$(grep -E '^wine: [0-9]+ passed, [0-9]+ failed' "$log_dir/wine-tests.log" | tail -n 1)
  if [ -n "$line" ]; then
    passed=$((passed + $(echo "$line" | sed -E 's/wine: ([0-9]+) passed.*/\1/')))
    wine_failed=$(echo "$line" | sed -E 's/.* ([0-9]+) failed.*/\1/')
    failed=$((failed + wine_failed))
    # A run that failed without saying which test did is one failure more.
    if [ "$wine_status" -ne 0 ] && [ "$wine_failed" -eq 0 ]; then failed=$((failed + 1)); fi
  else
    failed=$((failed + 1))
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
