#!/usr/bin/env bash
# The main job, shown on the practice board: tarnwick.exe plays whole games
# by itself under Wine (AutoPlay, "Always play again" on), and the run ends
# with a short report and screenshots of the assistant beside the board.
#   bash scripts/demo.sh [games]      (default 2; needs the mingw build, which
#                                      scripts/play.sh makes)
# Screenshots and the board's click log go to build/demo/. Exits non-zero
# when any check failed (the assistant's counters, the board's games).
set -uo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
GAMES="${1:-${TW_DEMO_GAMES:-2}}"
. scripts/lib/e2e.sh
e2e_begin own-display || exit 1

e2e_prepare demo '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
OUT=build/demo
mkdir -p "$OUT"
# Cropping is cosmetic: an uncropped screenshot is no failed check.
crop() { convert "$1" -crop 1280x770+0+0 +repage "$1" 2>/dev/null || true; }

e2e_start_board --shots 25 --seed "$(( $(date +%s) % 1000 ))" || exit 1
e2e_start_app || exit 1
e2e_probe slot 0 15000 "Monitoring game..." >/dev/null || e2e_fail "the game was not found"
e2e_screenshot "$OUT/1-monitoring.png"; crop "$OUT/1-monitoring.png"
start=$(date +%s)
e2e_expect press autoplay >/dev/null
# The playing shot once a game has been counted, so the counters show.
if [ "$GAMES" -ge 2 ] && e2e_wait_log '^# game over 1 ' 150; then
  counted=$(e2e_clicks)
  for _ in $(seq 1 300); do [ "$(e2e_clicks)" -ge $((counted + 8)) ] && break; sleep 0.1; done
else
  e2e_wait_log '^8 ' 60
fi
e2e_screenshot "$OUT/2-playing.png"; crop "$OUT/2-playing.png"
e2e_wait_games "$GAMES" $((GAMES * 150))
# The assistant counts the last results panel before it presses OK.
e2e_wait_count 'phase=results target=ok' "$GAMES" 10
elapsed=$(( $(date +%s) - start ))
e2e_expect press autoplay >/dev/null
e2e_screenshot "$OUT/3-after-${GAMES}-games.png"; crop "$OUT/3-after-${GAMES}-games.png"

hi=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ if ($6 > m) m = $6 } END { print m + 0 }')
tokens=$(grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ t += $8 } END { print t + 0 }')
# What the assistant shows, read as a screen reader reads it; checked here,
# in this shell, and only printed below.
shows=""
for slot_text in "2:Games: $GAMES" "3:HiScore: $hi" "4:Tokens: $tokens"; do
  slot="${slot_text%%:*}" text="${slot_text#*:}"
  if e2e_probe slot "$slot" 3000 "$text" >/dev/null; then
    shows+="$text  "
  else
    e2e_fail "slot $slot does not show \"$text\""
    shows+="(not \"$text\")  "
  fi
done
cp "$E2E_LOG" "$OUT/board.log"

echo
echo "Tarnwick on the practice board"
echo "  games played:      $(e2e_games) in ${elapsed} s"
grep '^# game over ' "$E2E_LOG" | head -n "$GAMES" | awk '{ printf "    game %d: score %d, tokens %d\n", $4, $6, $8 }'
echo "  assistant shows:   $shows"
e2e_tally
echo "  shots:             $TALLY_SHOTS ($TALLY_POPPED popped a group," \
     "$TALLY_SWAPS swapped the ball, $TALLY_EMPTY into empty playfield," \
     "$TALLY_OTHER at a ball of another colour)"
echo "  turns lost:        $(e2e_count '^# turn lost') (no shot within the board's 10 s shot clock)"
echo "  buttons:           OK $(e2e_count 'target=ok next=lobby'), PLAY $(e2e_count 'target=play next=playing')"
echo "  screenshots:       $OUT/1-monitoring.png $OUT/2-playing.png $OUT/3-after-${GAMES}-games.png"
echo "  click log:         $OUT/board.log"
# Every shot pops a group or swaps the ball.
[ "$TALLY_EMPTY" -eq 0 ] || e2e_fail "$TALLY_EMPTY shots into empty playfield"
[ "$TALLY_OTHER" -eq 0 ] || e2e_fail "$TALLY_OTHER shots at a ball of another colour"
e2e_stop_app
e2e_finish demo
