#!/usr/bin/env bash
# A look learned from the game through "Learn the game's look…": the
# practice board drawn in another look (--look-seed 3) is not found with the
# built-in templates, the status line stays at "Searching for game area"
# while nobody plays its first game. learn_probe.exe then opens the dialog
# and, as a player would, clicks each element the board says it shows at
# its centre (the results screen: frame corner, marker, heading, OK; after
# OK on the board, the lobby: PLAY, from a fresh capture). Save waits for the
# corner to be checked on a game in play: after PLAY on the board, a unique
# spot of the frame 23 pixels off the corner is refused, the corner taken,
# and the look saved as "learned". AutoPlay then plays E2E_GAMES games (default 3): Games,
# HiScore and Tokens equal the board's results, no shot goes into empty
# playfield or at a ball of another colour, and the log names the look. The
# dialog's picture is kept as learn-the-look.png. Before that, Help > What
# Tarnwick sees says the game area is not located.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1
GAMES="${E2E_GAMES:-3}"
LEARN_PROBE=build/mingw/tests/win32/e2e/learn_probe.exe
[ -f "$LEARN_PROBE" ] || { e2e_fail "missing $LEARN_PROBE: build the mingw preset first"; exit 1; }

learn_probe() { wine "$LEARN_PROBE" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
learn_expect() { if ! learn_probe "$@"; then e2e_fail "learn_probe $*"; return 1; fi; }
# What the board shows now: "number@x,y" per template, page pixels.
shown_now() { grep '^# shows' "$E2E_LOG" | tail -n 1 | cut -d' ' -f3-; }
# Learns every template the board shows now, the frame corner first.
learn_shown() {
  local item number x y
  for item in $(shown_now); do
    number=${item%@*}; x=${item#*@}; y=${x#*,}; x=${x%,*}
    learn_expect learn "$E2E_TITLE" "$number" "$x" "$y"
  done
}

e2e_prepare look '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
e2e_start_board --shots 3 --seed 11 --look-seed 3 || exit 1

# Out of the box: the window is found (and its page zoom reset once it is in
# front), the game in it never is, for as long as the first game lasts (the
# shot clock ends it: three turns of 10 s).
e2e_start_app || exit 1
e2e_expect board "$E2E_TITLE" restore
e2e_wait_log '^# zoom reset' 20
e2e_expect slot 0 5000 "Searching for game area"
e2e_wait_log '^# game over ' 60
e2e_expect slot 0 1000 "Searching for game area"
[ "$(e2e_clicks)" -eq 0 ] || e2e_fail "clicks on a game that was not found"
e2e_screenshot "$E2E_DIR/not-found.png"
# Help > What Tarnwick sees says so, and which templates matched nothing.
learn_expect seen 10000 "Game area: not located"

# The results screen: frame corner, marker, heading and OK.
learn_expect open 10000
learn_shown
if read -r dx dy dw dh < <(learn_probe rect); then
  import -display "$DISPLAY" -window root -crop "${dw}x${dh}+${dx}+${dy}" +repage "$E2E_DIR/learn-the-look.png" 2>/dev/null ||
    e2e_fail "no picture of the dialog"
fi
# OK on the board, by hand: the lobby shows PLAY, learned from a fresh capture.
ok=$(shown_now | tr ' ' '\n' | sed -n 's/^20[67]@//p' | head -n 1)
if [ -n "$ok" ]; then
  read -r sx sy < <(e2e_screen_point "${ok%,*}" "${ok#*,}")
  e2e_expect hold "$sx" "$sy" 100
  e2e_wait_log '^# shows.* 21[23]@' 5
else
  e2e_fail "the board did not say where its OK button is"
fi
learn_expect capture 5000
learn_shown
# Nothing checked the frame corner on a game in play yet: Save refuses. PLAY
# on the board, by hand; on a capture of the game in play a unique spot of
# the frame 23 pixels below the corner is refused (the shooter is not where
# it puts it), the corner itself is taken, and Save goes through.
learn_expect save-refused learned 5000 "not checked yet"
play=$(shown_now | tr ' ' '\n' | sed -n 's/^21[23]@//p' | head -n 1)
if [ -n "$play" ]; then
  read -r sx sy < <(e2e_screen_point "${play%,*}" "${play#*,}")
  shows=$(e2e_count '^# shows')
  e2e_expect hold "$sx" "$sy" 100
  e2e_wait_count '^# shows' "$((shows + 1))" 5
else
  e2e_fail "the board did not say where its PLAY button is"
fi
learn_expect capture 5000
corner=$(shown_now | tr ' ' '\n' | sed -n 's/^157@//p' | head -n 1)
if [ -n "$corner" ]; then
  learn_expect refuse "$E2E_TITLE" 157 "${corner%,*}" "$(( ${corner#*,} + 23 ))" "does not fit the game"
  learn_expect learn "$E2E_TITLE" 157 "${corner%,*}" "${corner#*,}"
else
  e2e_fail "the board did not say where its frame corner is"
fi
learn_expect save learned 5000
for f in 157 208 206 212; do
  [ -f "$E2E_DIR/looks/learned/$f.bmp" ] || e2e_fail "Save wrote no looks/learned/$f.bmp"
done
grep -q '^Name=learned' "$E2E_DIR/Varnhold.ini" || e2e_fail "the settings file does not name the learned look"

# With the learned look: AutoPlay joins the board's second game, started by
# hand above; the first was nobody's, so the assistant's games are the
# board's second and later.
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect press autoplay
e2e_expect slot 0 5000 "Playing..."
for g in $(seq 1 "$GAMES"); do
  e2e_wait_games "$((g + 1))" 120 || break
done
# Games of three shots end every few seconds: AutoPlay is stopped first, and
# after a moment (no game can end within a shot clock of 10 s without a
# click) the assistant's counts are compared with the games it saw end.
e2e_expect press autoplay
e2e_expect slot 0 5000 "Monitoring game..."
sleep 2
counted=$(e2e_probe slot 2 500 "?" | sed -n 's/.*reads "Games: \([0-9]*\)".*/\1/p')
ended=$(( $(e2e_games) - 1 ))
echo "the assistant counted ${counted:-nothing}, the board ended $ended games after the first"
if [ -z "$counted" ] || [ "$counted" -lt "$GAMES" ] || [ "$counted" -ne "$ended" ]; then
  e2e_fail "Games: ${counted:-?} read, $ended games played with the learned look (at least $GAMES)"
else
  e2e_expect slot 3 3000 "HiScore: $(e2e_board_hiscore 2 "$((counted + 1))")"
  e2e_expect slot 4 3000 "Tokens: $(e2e_board_tokens 2 "$((counted + 1))")"
fi
e2e_screenshot "$E2E_DIR/learned.png"

e2e_tally
echo "shots: $TALLY_SHOTS ($TALLY_OTHER at a ball of another colour, $TALLY_EMPTY into empty playfield)"
[ "$TALLY_OTHER" -eq 0 ] || e2e_fail "$TALLY_OTHER shots at a ball of another colour"
[ "$TALLY_EMPTY" -eq 0 ] || e2e_fail "$TALLY_EMPTY shots into empty playfield"

# The log names the look.
log=$(e2e_app_log)
if [ -z "$log" ]; then
  e2e_fail "no tarnwick.log"
else
  grep -q 'Look "learned" learned and saved' "$log" || e2e_fail "the log does not say the look was saved"
  grep -q 'look "learned": in use, templates ' "$log" || e2e_fail "the log does not name the learned look"
  grep -q 'AutoPlay started (the AutoPlay button)' "$log" || e2e_fail "the log does not say AutoPlay started"
  tail -n 12 "$log" | tr -d '\r'
fi

e2e_finish e2e_look
