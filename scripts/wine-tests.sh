#!/usr/bin/env bash
# Runs the Windows-side tests under Wine on a private Xvfb display:
#  - every console test program build/mingw/**/wintest_*.exe (exit code 0 = pass)
#  - every scenario script tests/wine/*.sh (exit code 0 = pass)
# Ends with "wine: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
. scripts/lib/wine-env.sh
wine_env_start
trap wine_env_stop EXIT

passed=0; failed=0
run_one() {  # $1 = name, rest = command
  local name="$1"; shift
  if timeout 600 "$@"; then
    echo "PASS $name"; passed=$((passed + 1))
  else
    echo "FAIL $name"; failed=$((failed + 1))
  fi
}

while IFS= read -r exe; do
  run_one "$(basename "$exe")" wine "$exe"
done < <(find build/mingw -name 'wintest_*.exe' -type f | sort)

for script in tests/wine/*.sh; do
  [ -e "$script" ] || continue
  run_one "$(basename "$script")" bash "$script"
done

echo "wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
