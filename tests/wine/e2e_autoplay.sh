#!/usr/bin/env bash
# AutoPlay with AlwaysPlayAgain on plays whole practice games by itself: OK
# and PLAY are pressed, and the text lines count the games, the high score
# and the tokens exactly as the board's results panels showed them. Every
# shot pops a group of the shooter's colour or swaps the ball: none goes into
# empty playfield, none at a ball of another colour. GDI objects and memory
# of tarnwick.exe, measured at the end of every game, stay flat over five
# games. The AutoPlay button stops it again.
#   E2E_GAMES (default 5) games are played.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-5}"

e2e_prepare autoplay '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
e2e_start_board --shots 15 --seed 11 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect press autoplay
e2e_expect slot 0 5000 "Playing..."
e2e_expect button autoplay 3000 pressed
e2e_expect button playhint 1000 off

declare -a gdi private
for g in $(seq 1 "$GAMES"); do
  e2e_wait_games "$g" 120 || break
  # The assistant counts the results panel before it presses OK.
  e2e_wait_count 'phase=results target=ok' "$g" 10
  # The counters first, before the next game can end and count too.
  if [ "$g" -eq 2 ] || [ "$g" -eq "$GAMES" ]; then
    e2e_expect_counters "$g"
  fi
  # The least of a few readings: a paint or an aim search in progress holds
  # objects and memory for a moment.
  read -r gd pr < <(for _ in 1 2 3 4 5; do e2e_probe resources; sleep 0.3; done |
                    sed -n 's/^gdi=\([0-9]*\) private=\([0-9]*\).*/\1 \2/p' |
                    awk 'NR == 1 || $1 < g { g = $1 } NR == 1 || $2 < p { p = $2 } END { print g, p }')
  [ -n "${gd:-}" ] || e2e_fail "no resource figures after game $g"
  gdi[$g]="${gd:-}"; private[$g]="${pr:-}"
  echo "game $g: $(grep '^# game over ' "$E2E_LOG" | sed -n "${g}p")  tarnwick.exe: gdi=$gd private=$pr"
  [ "$g" -eq 2 ] && e2e_screenshot "$E2E_DIR/autoplay.png"
done

e2e_expect press autoplay
e2e_expect slot 0 5000 "Monitoring game..."
e2e_expect button autoplay 3000 on
e2e_expect button playhint 1000 on
e2e_expect_clicks_stay 3

# What the board saw.
e2e_tally
oks=$(e2e_count 'phase=results target=ok next=lobby')
plays=$(e2e_count 'phase=lobby target=play next=playing')
lost=$(e2e_count '^# turn lost')
echo "board: $(e2e_games) games, $TALLY_SHOTS shots: $TALLY_POPPED popped a group, $TALLY_SWAPS swapped the shooter's ball," \
     "$TALLY_EMPTY into empty playfield, $TALLY_OTHER at a ball of another colour; OK $oks, PLAY $plays," \
     "other clicks $TALLY_STRAY; turns lost to the shot clock $lost"
[ "$oks" -ge "$GAMES" ] || e2e_fail "OK pressed $oks times for $GAMES games"
[ "$plays" -ge "$((GAMES - 1))" ] || e2e_fail "PLAY pressed $plays times for $GAMES games"
# The engine aims anew whenever the target list changed, so no shot lands
# where a popped group was.
e2e_expect_clean_shots
[ "$TALLY_EMPTY" -eq 0 ] && [ "$TALLY_OTHER" -eq 0 ] || grep '^[0-9].* phase=playing .*\(target=empty\|target=ball .* hit=0\)' "$E2E_LOG"

# Flat: after the first game, no more GDI objects than a few of a paint in
# progress, and no steady growth of memory.
if [ -n "${gdi[$GAMES]:-}" ] && [ -n "${gdi[1]:-}" ]; then
  [ $((gdi[GAMES] - gdi[1])) -le 5 ] || e2e_fail "GDI objects grew from ${gdi[1]} to ${gdi[$GAMES]} over $GAMES games"
  [ $((private[GAMES] - private[1])) -le $((2 * 1024 * 1024)) ] ||
    e2e_fail "private memory grew from ${private[1]} to ${private[$GAMES]} bytes over $GAMES games"
else
  e2e_fail "no resource figures for games 1 and $GAMES"
fi
e2e_stop_app
e2e_finish e2e_autoplay
