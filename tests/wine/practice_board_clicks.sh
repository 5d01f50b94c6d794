#!/usr/bin/env bash
# practice-board.exe under Wine: real mouse clicks reach the board through
# WM_LBUTTONDOWN/UP and are logged at once. A ring of one colour is cleared
# with one shot; OK leads to the lobby and PLAY deals a new game.
set -euo pipefail
cd "$TW_ROOT"
exe=build/mingw/tools/practice_board/win32/practice-board.exe
log=build/wine-practice-board-clicks.log
rm -f "$log"
title="Dalvo - Practice clicks"
wine "$exe" --pos 10,10 --title "$title" --colours 3 --log "$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT

wait_for() {  # $1 = pattern in the log
  for _ in $(seq 1 100); do
    grep -q -- "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "log never showed: $1"; cat "$log" 2>/dev/null || true
  return 1
}
wait_for "^# client "
for _ in $(seq 1 100); do xdotool search --name "^${title}\$" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
read -r ax ay < <(sed -n 's/^# practice board page [0-9]*x[0-9]* anchor \([0-9-]*\),\([0-9-]*\)$/\1 \2/p' "$log")
read -r cx cy < <(sed -n 's/^# client \([0-9-]*\),\([0-9-]*\)$/\1 \2/p' "$log")

click() {  # $1, $2 = point relative to the game's anchor
  xdotool mousemove $((cx + ax + $1)) $((cy + ay + $2)) sleep 0.3 mousedown 1 sleep 0.05 mouseup 1
}
click 77 -275           # a ball of the only colour: the whole ring goes
wait_for "^1 .* target=ball .* hit=1 popped=48 .* next=results t="
click 234 -70           # OK
wait_for "^2 .* phase=results target=ok next=lobby t="
click 200 -40           # PLAY
wait_for "^3 .* phase=lobby target=play next=playing t="
echo "practice board clicks logged:"; grep -v '^#' "$log"
