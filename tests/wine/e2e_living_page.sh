#!/usr/bin/env bash
# The practice board as a browser game shows itself: it takes a click at once
# but shows the result later, meanwhile (with --animate) drawing the ball in
# flight from the emptied shooter and the popped group flashing. Two cases,
# each played twice with the same seed - on the late page and on one that
# shows everything at once:
#   --show-delay 400 --animate at PlaySpeed 1 (the page later than the
#     time between a click and the next capture),
#   --show-delay 900 --show-jitter 300 at PlaySpeed 2.
# On the late page no shot goes into empty playfield or at a ball of another
# colour, no click lands outside the playfield and the game's buttons,
# Games/HiScore/Tokens equal the board's, and every game scores what the
# same game scored on the page that shows everything at once: a settled
# read makes the same decisions. The assistant's log says the page was late.
#   E2E_GAMES (default 2) games per run.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-2}"

# play NAME SPEED BOARD-OPTIONS...: one run; prints the games' scores on the
# last line of stdout ("scores: s1 s2 ...").
play() {
  local name="$1" speed="$2" games g started
  shift 2
  started=$SECONDS
  e2e_prepare "living-$name" '[SPEED]' "PlaySpeed:=$speed" '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
  e2e_start_board --shots 10 --seed 23 "$@" || return 1
  e2e_start_app 1100 60 || return 1
  e2e_expect slot 0 30000 "Monitoring game..." || { e2e_screenshot "$E2E_DIR/not-found.png"; return 1; }
  e2e_expect press autoplay
  e2e_expect slot 0 5000 "Playing..."
  for g in $(seq 1 "$GAMES"); do
    e2e_wait_games "$g" 120 || break
    e2e_wait_count 'phase=results target=ok' "$g" 15
  done
  e2e_expect press autoplay
  e2e_expect slot 0 5000 "Monitoring game..."
  games=$(e2e_games)
  [ "$games" -ge "$GAMES" ] || e2e_fail "$name: the board ended $games games, not $GAMES"
  e2e_expect_counters "$games"
  e2e_tally
  echo "$name: $games games; $TALLY_POPPED popped a group, $TALLY_SWAPS swapped the ball," \
       "$TALLY_EMPTY into empty playfield, $TALLY_OTHER at a ball of another colour, other clicks $TALLY_STRAY" \
       "($((SECONDS - started)) s)" >&2
  e2e_expect_clean_shots "$name"
  [ "$TALLY_POPPED" -gt 0 ] || e2e_fail "$name: no shot popped a group"
  e2e_stop_app
  e2e_stop_board
  echo "scores: $(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ printf "%s ", $6 }')"
}

# The assistant's log lines saying the page was late, so far.
late_lines() {
  local log
  log=$(e2e_app_log)
  if [ -z "$log" ]; then echo 0; return; fi
  grep -c 'the page took [0-9]* ms to show a shot' "$log"
}

# compare NAME SPEED BOARD-OPTIONS...: the late page against the same seed
# shown at once.
compare() {
  local name="$1" speed="$2" late atonce said
  shift 2
  atonce=$(play "$name-at-once" "$speed" | tail -n 1)
  e2e_cleanup; E2E_APP_PID=""
  said=$(late_lines)
  late=$(play "$name" "$speed" "$@" | tail -n 1)
  [ "$(late_lines)" -gt "$said" ] || e2e_fail "$name: the assistant's log does not say the page was late"
  e2e_cleanup; E2E_APP_PID=""
  echo "$name: late page $late, at once $atonce"
  [ -n "$late" ] && [ "$late" = "$atonce" ] || e2e_fail "$name: scores on the late page ($late) differ from those shown at once ($atonce)"
}

compare delay400-animated 1 --show-delay 400 --animate
compare delay900-jitter300 2 --show-delay 900 --show-jitter 300
e2e_finish e2e_living_page
