#!/usr/bin/env bash
# Plays the practice board headless under every display condition of the
# table below (scales, enlargements, colour drift, offsets, dark marker lamp)
# and prints one line per condition: whether the counts agreed, the shots by
# kind, turns lost and stray clicks. A measurement, not a test: exit status 0
# when every row agreed with no shot into empty playfield or at a ball of
# another colour, 1 otherwise.
#   scripts/display-sweep.sh [games] [build dir]   (default 2, build/native)
set -u
games=${1:-2}
build=${2:-build/native}
player="$build/tools/headless_play/tw_headless_play"
[ -x "$player" ] || { echo "no $player: build first" >&2; exit 2; }
rows=(
  "--scale 1.0" "--scale 1.1" "--scale 1.25" "--scale 1.375" "--scale 1.5" "--scale 1.65" "--scale 2.0"
  "--scale 2.2" "--scale 2.25" "--scale 2.5" "--scale 3.0"
  "--scale 1.2" "--scale 1.33" "--scale 1.83" "--scale 2.62" "--scale 2.7" "--scale 2.9"
  "--scale 1.5 --enlarge nearest" "--scale 1.5 --enlarge bicubic" "--scale 1.5 --enlarge lanczos"
  "--scale 2.0 --enlarge nearest" "--scale 2.0 --enlarge bicubic" "--scale 2.0 --enlarge lanczos"
  "--colour-shift 8" "--colour-shift -8" "--gamma 0.9" "--gamma 1.1" "--offset 0.5,0.5" "--dark"
  "--scale 1.5 --colour-shift 8" "--scale 1.5 --colour-shift -8" "--scale 1.5 --gamma 0.9"
  "--scale 1.5 --gamma 1.1" "--scale 1.5 --offset 0.5,0.5" "--scale 1.5 --dark"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086
  ( timeout 300 "$player" "$games" --seed 1 $row >"$out/$i.txt" 2>&1; echo $? >"$out/$i.rc" ) &
  i=$((i + 1))
  while [ "$(jobs -rp | wc -l)" -ge "${SWEEP_JOBS:-4}" ]; do sleep 0.2; done
done
wait
failed=0
i=0
for row in "${rows[@]}"; do
  rc=$(cat "$out/$i.rc")
  shots=$(grep -m1 '^shots:' "$out/$i.txt" | sed 's/^shots: //')
  turns=$(grep -m1 '^turns lost:' "$out/$i.txt")
  # Counts that agree on games played wrong (every shot into empty playfield
  # or at another colour, 0 points on both sides) are no pass either.
  wrong=$(echo "$shots" | sed -n 's/.* \([0-9]*\) into empty playfield, \([0-9]*\) at a ball.*/\1 \2/p')
  verdict=agree
  [ "$rc" = 0 ] || verdict="FAIL($rc)"
  [ "$rc" = 0 ] && [ -n "$wrong" ] && [ "$wrong" != "0 0" ] && verdict="FAIL(shots)"
  [ "$verdict" = agree ] || failed=1
  printf '%-32s %s  %s | %s\n' "$row" "$verdict" "${shots:-no shots}" "${turns:-}"
  i=$((i + 1))
done
exit $failed
