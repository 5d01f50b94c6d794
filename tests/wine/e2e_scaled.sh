#!/usr/bin/env bash
# The practice board shown as on a display scaled to 125 %: the page drawn
# 1.25 times larger and smoothed, as a browser there draws it. AutoPlay finds
# the game at that scale, plays whole games and counts them exactly as the
# board's results panels showed them; every shot pops a group of the
# shooter's colour or swaps the ball, and no click lands outside the
# playfield and the game's buttons (the board logs clicks in 100 % pixels).
#   E2E_GAMES (default 2) games are played.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-2}"

e2e_prepare scaled '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
e2e_start_board --scale 1.25 --size 760x520 --origin 110,60 --shots 15 --seed 11 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 30000 "Monitoring game..."
e2e_expect press autoplay
e2e_expect slot 0 5000 "Playing..."

for g in $(seq 1 "$GAMES"); do
  e2e_wait_games "$g" 150 || break
  e2e_wait_count 'phase=results target=ok' "$g" 15
  echo "game $g: $(grep '^# game over ' "$E2E_LOG" | sed -n "${g}p")"
  [ "$g" -eq 1 ] && e2e_screenshot "$E2E_DIR/scaled.png"
done
hi=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ if ($6 > m) m = $6 } END { print m + 0 }')
tokens=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ t += $8 } END { print t + 0 }')
e2e_expect slot 2 3000 "Games: $GAMES"
e2e_expect slot 3 3000 "HiScore: $hi"
e2e_expect slot 4 3000 "Tokens: $tokens"
e2e_expect press autoplay
e2e_expect slot 0 5000 "Monitoring game..."

popped=$(e2e_count 'target=ball .* hit=1')
other=$(e2e_count 'target=ball .* hit=0')
swaps=$(e2e_count 'target=shooter')
empty=$(e2e_count 'target=empty')
stray=$(grep '^[0-9]' "$E2E_LOG" | grep -cv 'target=ball\|target=shooter\|target=empty\|target=ok\|target=play')
echo "board at 125 %: $(e2e_games) games; $popped popped a group, $swaps swapped the ball," \
     "$empty into empty playfield, $other at a ball of another colour, other clicks $stray"
[ "$stray" -eq 0 ] || e2e_fail "$stray clicks outside the playfield and the game's buttons"
[ "$empty" -eq 0 ] || e2e_fail "$empty shots into empty playfield"
[ "$other" -eq 0 ] || e2e_fail "$other shots at a ball of another colour"
e2e_stop_app
e2e_finish e2e_scaled
