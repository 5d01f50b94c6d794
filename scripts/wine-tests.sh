#!/usr/bin/env bash
# Runs the Windows-side tests under Wine on a private Xvfb display:
#  - every console test program build/mingw/**/wintest_*.exe (exit code 0 = pass)
#  - every scenario script tests/wine/*.sh (exit code 0 = pass)
# Ends with "wine: N passed, N failed"; a missing build or a display that
# does not start counts as a failure, never as nothing to do. Runs in a
# network namespace that has only loopback (scripts/lib/netns.sh): nothing
# a program under test does can leave the machine.
set -uo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
# Inside a network namespace with only loopback, the display server too.
. scripts/lib/netns.sh
if ! netns_reexec "$TW_ROOT/scripts/wine-tests.sh" "$@"; then
  echo "FAIL the Windows tests run only in a network namespace with loopback alone, and none could be made"
  echo "wine: 0 passed, 1 failed"
  exit 1
fi
. scripts/lib/wine-env.sh
trap wine_env_stop EXIT
if ! wine_env_start; then
  echo "FAIL the Wine environment did not start"
  echo "wine: 0 passed, 1 failed"
  exit 1
fi

passed=0; failed=0
run_one() {  # $1 = name, rest = command
  local name="$1"; shift
  if timeout 600 "$@"; then
    echo "PASS $name"; passed=$((passed + 1))
  else
    echo "FAIL $name"; failed=$((failed + 1))
  fi
}

programs=0
while IFS= read -r exe; do
  programs=$((programs + 1))
  run_one "$(basename "$exe")" wine "$exe"
done < <(find build/mingw -name 'wintest_*.exe' -type f 2>/dev/null | sort)
if [ "$programs" -eq 0 ]; then
  echo "FAIL no wintest_*.exe under build/mingw: build the mingw preset first"
  failed=$((failed + 1))
fi

for script in tests/wine/*.sh; do
  [ -e "$script" ] || continue
  run_one "$(basename "$script")" bash "$script"
done

echo "wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
