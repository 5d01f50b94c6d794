#!/usr/bin/env bash
# A look learned from the game: the practice board drawn in another look
# (--look-seed 3) is not found with the built-in templates, the status line
# stays at "Searching for game area". The board writes the look a player
# would learn from it (--write-look) into looks\learned\ beside the program;
# with [LOOK] Name=learned in the settings file, AutoPlay plays it: Games,
# HiScore and Tokens equal the board's results, no shot goes into empty
# playfield or at a ball of another colour, and the log says which look is
# in use.
#   E2E_GAMES (default 2) games are played.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-2}"

e2e_prepare look '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
e2e_start_board --shots 15 --seed 11 --look-seed 3 --write-look "$E2E_DIR/looks/learned" || exit 1
[ -f "$E2E_DIR/looks/learned/157.bmp" ] || e2e_fail "the board wrote no learned look"

# Out of the box: the window is found (and its page zoom reset once it is in
# front), the game in it never is.
e2e_start_app || exit 1
e2e_expect board "$E2E_TITLE" restore
e2e_wait_log '^# zoom reset' 20
e2e_expect slot 0 5000 "Searching for game area"
sleep 8
e2e_expect slot 0 1000 "Searching for game area"
[ "$(e2e_clicks)" -eq 0 ] || e2e_fail "clicks on a game that was not found"
e2e_screenshot "$E2E_DIR/not-found.png"
e2e_stop_app

# With the learned look.
printf '%s\r\n' '[LOOK]' 'Name=learned' >>"$E2E_DIR/Varnhold.ini"
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect press autoplay
e2e_expect slot 0 5000 "Playing..."
for g in $(seq 1 "$GAMES"); do
  e2e_wait_games "$g" 120 || break
done
# The assistant counts the results panel before it presses OK; the counters
# are read at once, before the next game can end.
e2e_wait_count 'phase=results target=ok' "$GAMES" 10
hi=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ if ($6 > m) m = $6 } END { print m + 0 }')
tokens=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ t += $8 } END { print t + 0 }')
e2e_expect slot 2 3000 "Games: $GAMES"
e2e_expect slot 3 3000 "HiScore: $hi"
e2e_expect slot 4 3000 "Tokens: $tokens"
e2e_expect press autoplay
e2e_screenshot "$E2E_DIR/learned.png"
e2e_expect slot 0 5000 "Monitoring game..."

other=$(e2e_count 'target=ball .* hit=0')
empty=$(e2e_count 'target=empty')
echo "shots: $(e2e_count 'phase=playing') ($other at a ball of another colour, $empty into empty playfield)"
[ "$other" -eq 0 ] || e2e_fail "$other shots at a ball of another colour"
[ "$empty" -eq 0 ] || e2e_fail "$empty shots into empty playfield"

# The log names the look.
log=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Local/Tarnwick/tarnwick.log 2>/dev/null | head -n 1)
if [ -z "$log" ]; then
  e2e_fail "no tarnwick.log"
else
  grep -q 'look "learned": in use, templates ' "$log" || e2e_fail "the log does not name the learned look"
  grep -q 'AutoPlay started (the AutoPlay button)' "$log" || e2e_fail "the log does not say AutoPlay started"
  tail -n 12 "$log" | tr -d '\r'
fi

e2e_finish e2e_look
