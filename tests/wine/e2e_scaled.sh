#!/usr/bin/env bash
# The practice board shown as on displays scaled to 125 %, 150 %, 200 % and
# 250 %:
# the page drawn that much larger and smoothed, as a browser there draws it.
# For each scale one run of the assistant: AutoPlay finds the game at that
# scale, plays whole games and counts them exactly as the board's results
# panels showed them; every shot pops a group of the shooter's colour or
# swaps the ball, and no click lands outside the playfield and the game's
# buttons (the board logs clicks in 100 % page pixels, so the checks are
# those of 100 %).
#   E2E_GAMES (default 3) games per scale; E2E_SCALES (default
#   "1.25 1.5 2.0 1.375:2 2.5:2") the scales, each with its own number of
#   games after a colon where given (137.5 % is 125 % with the browser's
#   default zoom at 110 %).
# The page is the smallest the board draws, with the game near its top left
# corner, so that at 250 % the game still fits on the 1920 x 1200 display
# (scripts/lib/wine-env.sh) and the assistant's window beside it covers none
# of it. Few shots per game keep the run short.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-3}"
SCALES="${E2E_SCALES:-1.25 1.5 2.0 1.375:2 2.5:2}"

# play_at SCALE: one run of the board and the assistant at that scale.
play_at() {
  local scale="$1" pct games g started
  pct=$(awk -v s="$scale" 'BEGIN { printf "%d", s * 100 + 0.5 }')
  started=$SECONDS
  e2e_prepare "scaled-$pct" '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
  e2e_start_board --scale "$scale" --size 600x460 --origin 8,8 --shots 8 --seed 11 || return 1
  # The assistant's window right of the page as shown (1100 up to 175 %).
  e2e_start_app "$(awk -v s="$scale" 'BEGIN { x = int(600 * s + 40); print (x > 1100 ? x : 1100) }')" 60 || return 1
  # A scaled game is found in the second round of the search, a few seconds
  # after a game at 100 % would be.
  e2e_expect slot 0 60000 "Monitoring game..." || { e2e_screenshot "$E2E_DIR/not-found.png"; return 1; }
  e2e_expect press autoplay
  e2e_expect slot 0 5000 "Playing..."

  echo "$pct %: found after $((SECONDS - started)) s"
  for g in $(seq 1 "$GAMES"); do
    e2e_wait_games "$g" 120 || break
    e2e_wait_count 'phase=results target=ok' "$g" 15
    echo "$pct %, game $g: $(grep '^# game over ' "$E2E_LOG" | sed -n "${g}p")"
  done
  # AutoPlay stops before the counts are compared: a short game could end
  # between two of the comparisons otherwise. What the board ended by then is
  # what the assistant must have counted.
  e2e_expect press autoplay
  e2e_expect slot 0 5000 "Monitoring game..."
  e2e_screenshot "$E2E_DIR/scaled.png"
  games=$(e2e_games)
  [ "$games" -ge "$GAMES" ] || e2e_fail "$pct %: the board ended $games games, not $GAMES"
  e2e_expect_counters "$games"

  e2e_tally
  echo "board at $pct %: $games games; $TALLY_POPPED popped a group, $TALLY_SWAPS swapped the ball," \
       "$TALLY_EMPTY into empty playfield, $TALLY_OTHER at a ball of another colour, other clicks $TALLY_STRAY"
  e2e_expect_clean_shots "$pct %"
  [ "$TALLY_POPPED" -gt 0 ] || e2e_fail "$pct %: no shot popped a group"
  e2e_stop_app
  e2e_stop_board
  echo "board at $pct %: $((SECONDS - started)) s"
}

ALL_GAMES="$GAMES"
for entry in $SCALES; do
  scale="${entry%%:*}"
  GAMES="$ALL_GAMES"
  [ "$entry" = "$scale" ] || GAMES="${entry#*:}"
  play_at "$scale" || e2e_fail "the run at $scale stopped early"
  e2e_cleanup
  E2E_APP_PID=""
done
e2e_finish e2e_scaled
