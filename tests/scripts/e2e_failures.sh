#!/usr/bin/env bash
# The scenarios' failure count (scripts/lib/e2e.sh) is honest: a check that
# fails inside $( … ), inside a pipeline or in a background job is counted;
# e2e_finish then fails and so does the script, while a script without
# failures ends with status 0; a script that recorded a failure cannot end
# with status 0 even if it says so; nothing of the count is left behind.
# Each case is a script of its own, as a scenario is; no Wine, no build.
# Run by scripts/test.sh.
set -uo pipefail
cd "$(dirname "$0")/../.."
export TW_ROOT="$PWD"
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

failures=0
# run_case NAME zero|nonzero|STATUS PATTERN BODY: runs BODY in a new script
# that sources e2e.sh; expects its exit status and a line of its output
# (stdout and stderr) matching PATTERN.
run_case() {
  local name="$1" want="$2" pattern="$3" body="$4" output status=0
  output=$(bash -c ". \"\$TW_ROOT/scripts/lib/e2e.sh\"
$body" 2>&1) || status=$?
  local ok=1
  if [ "$want" = zero ] && [ "$status" -ne 0 ]; then ok=0; fi
  if [ "$want" = nonzero ] && [ "$status" -eq 0 ]; then ok=0; fi
  if [[ "$want" =~ ^[0-9]+$ ]] && [ "$status" -ne "$want" ]; then ok=0; fi
  if ! grep -qE -- "$pattern" <<<"$output"; then ok=0; fi
  if [ "$ok" -eq 1 ]; then
    echo "PASS $name (status $status)"
  else
    echo "FAIL $name: status $status (expected $want), output:"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

# The demo's old way of printing a checked value: the check runs in the
# command substitution that makes the printed text.
run_case "failure inside \$( )" nonzero '^demo: 1 failures' '
shown() { if false; then echo "$1"; else e2e_fail "slot does not show \"$1\""; echo "(not \"$1\")"; fi; }
echo "assistant shows: $(shown "HiScore: 710")"
e2e_finish demo'

run_case "failures inside a pipeline" nonzero '^pipeline: 2 failures' '
printf "a\nb\n" | while read -r line; do e2e_fail "line $line"; done
e2e_finish pipeline'

run_case "failure in a background job" nonzero '^background: 1 failures' '
( e2e_fail "in the background" ) &
wait
e2e_finish background'

run_case "the failure is shown even from \$( )" nonzero '^FAIL: hidden from stdout' '
text=$(e2e_fail "hidden from stdout")
e2e_finish shown'

run_case "no failure" zero '^clean: all checks passed' '
value=$(echo 42)
echo "$value" | while read -r _; do :; done
e2e_finish clean'

run_case "exit 0 after a failure" nonzero '1 failed checks: exit status 1' '
ignored=$(e2e_fail "forgotten")
exit 0'

run_case "an early exit keeps its own status" 3 '^FAIL: board did not start' '
e2e_fail "board did not start"
exit 3'

leftover=$(find "$scratch" -mindepth 1 | head -n 5)
if [ -n "$leftover" ]; then
  echo "FAIL the failure logs were left behind: $leftover"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "e2e_failures: $failures failed cases"
  exit 1
fi
echo "e2e_failures: all cases passed"
