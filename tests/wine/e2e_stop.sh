#!/usr/bin/env bash
# The player can always stop AutoPlay. Input from xdotool is, for Windows
# programs, the player's own hand. Trials at random moments of play:
#  - the stop key (Pause): no click begins later than 500 ms after it;
#  - moving the mouse a few tens of pixels over the board;
#  - holding the button still for 3 s, every other trial with the press
#    begun the moment one of AutoPlay's presses reached the board;
#  - Esc in the main window; at the end a second Esc closes the program,
#    whose log says so.
# Once: Tarnwick's Options menu open 3 s, then its Program options 8 s,
# during AutoPlay: no click meanwhile, play goes on after.
# Usage: e2e_stop.sh [trials per way]  (default 5; the figures are printed).
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
TRIALS="${1:-5}"
e2e_begin || exit 1

TW_LOG_FILE=""
log_lines() { local n=""; [ -n "$TW_LOG_FILE" ] && n=$(grep -c -- "$1" "$TW_LOG_FILE" 2>/dev/null); echo "${n:-0}"; }
find_log() {
  TW_LOG_FILE=$(e2e_app_log)
}

# Starts AutoPlay and waits for its first click (a game that has just ended
# shows its results and the lobby first, the board loading between).
start_playing() {
  local before
  before=$(e2e_clicks)
  e2e_probe press autoplay >/dev/null || { e2e_fail "AutoPlay did not start"; return 1; }
  for _ in $(seq 1 250); do [ "$(e2e_clicks)" -gt "$before" ] && return 0; sleep 0.1; done
  e2e_fail "no AutoPlay click after the start"
  return 1
}

# A moment of play chosen at random: 0.3 to 2.3 s on.
random_pause() { sleep "$(printf '0.%d' $((RANDOM % 10)))"; sleep "$((RANDOM % 2))"; sleep 0.3; }

# stopped WAIT_MS: no click begins after WAIT_MS and within 2 s more, and the
# status line says monitoring. Prints "ok" or "late".
stopped() {
  local c1 c2
  sleep "$(awk "BEGIN{print $1/1000}")"
  c1=$(e2e_clicks)
  sleep 2
  c2=$(e2e_clicks)
  if [ "$c1" = "$c2" ] && e2e_probe slot 0 1500 "Monitoring game..." >/dev/null; then echo ok; else echo late; fi
}

# The board's shot clock: a long game reaches boards where no ball of the
# shooter's colour can be hit (seed 41 after its 129th click: the one yellow
# ball behind a purple one). AutoPlay then has no shot, rightly, and only the
# game's clock moves such a board on; without it every later trial found a
# board that never changed and no click came. Near the end of a game several
# colours in a row may have no shot: 2 s each stays well within the 25 s a
# start waits for its first click (8 s each gave 7 turns lost in a row, 56 s).
SHOT_CLOCK_MS=2000

# ---- With StopOnMouse on: the stop key and the mouse --------------------------------
e2e_prepare stop '[SPEED]' 'PlaySpeed:=1'
e2e_start_board --shots 100000 --seed 41 --shot-clock "$SHOT_CLOCK_MS" || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
find_log
read -r rx ry < <(e2e_screen_point 60 600)

key_ok=0
for trial in $(seq 1 "$TRIALS"); do
  start_playing || continue
  random_pause
  xdotool key Pause
  if [ "$(stopped 500)" = ok ]; then key_ok=$((key_ok + 1)); else e2e_fail "stop key trial $trial: AutoPlay went on"; fi
done

mouse_ok=0
for trial in $(seq 1 "$TRIALS"); do
  start_playing || continue
  random_pause
  xdotool mousemove "$rx" "$ry" sleep 0.05 mousemove "$((rx + 30))" "$((ry + 10))"
  if [ "$(stopped 700)" = ok ]; then mouse_ok=$((mouse_ok + 1)); else e2e_fail "mouse trial $trial: AutoPlay went on"; fi
done
[ "$(log_lines 'AutoPlay stopped: the stop key Pause')" -ge "$key_ok" ] || e2e_fail "the log lacks the stop key's stops"
# Nothing of the player's clicked here: a click on the page is AutoPlay's,
# gone where the player's hand had put the cursor.
strays=$(e2e_count 'target=page')
[ "$strays" -eq 0 ] || e2e_fail "$strays AutoPlay clicks landed on the page beside the game"
e2e_stop_app
e2e_stop_board

# ---- With StopOnMouse off: the hold and Esc --------------------------------------------
e2e_prepare stop-hold '[SPEED]' 'PlaySpeed:=1' '[KEYS]' 'StopOnMouse=0'
e2e_start_board --shots 100000 --seed 43 --shot-clock "$SHOT_CLOCK_MS" || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
find_log
read -r rx ry < <(e2e_screen_point 60 600)

hold_ok=0; hold_during=0
for trial in $(seq 1 "$TRIALS"); do
  xdotool mousemove "$rx" "$ry"
  start_playing || continue
  random_pause
  refused=$(log_lines 'the player holds the mouse button')
  if [ $((trial % 2)) -eq 0 ]; then
    # The board logs a click at its release; the next AutoPlay click comes a
    # step (301 ms) and its work later, its cursor out on the game 100 ms
    # before the press: the player presses in that moment.
    seen=$(e2e_clicks)
    for _ in $(seq 1 2000); do [ "$(e2e_clicks)" != "$seen" ] && break; done
    sleep 0.39
  fi
  before=$(e2e_clicks)
  xdotool mousedown 1
  sleep 4
  c_held=$(e2e_clicks)
  xdotool mouseup 1
  xdotool mousemove "$rx" "$ry"
  # The press began while AutoPlay was clicking when its press was kept back.
  during=0
  [ "$(log_lines 'the player holds the mouse button')" -gt "$refused" ] && during=1
  # A click AutoPlay had already begun may land; the player's release is his.
  extra=$(tail -n +1 "$E2E_LOG" | grep '^[0-9]' | tail -n +"$((before + 1))" | grep -vc 'target=page')
  if [ "$(stopped 300)" = ok ] && [ "$((c_held - before))" -le 2 ] && [ "$extra" -le 1 ]; then
    hold_ok=$((hold_ok + 1)); hold_during=$((hold_during + during))
  else
    e2e_fail "hold trial $trial (begun during a click: $during): AutoPlay went on ($extra clicks on the game)"
  fi
done

# The player clicks the main window's caption, so that Esc goes to it. While
# AutoPlay has the cursor, its click ends with the cursor put back where the
# player had it: the player then moves again.
click_main_window() {
  for _ in $(seq 1 10); do
    xdotool mousemove 1100 68
    sleep 0.15
    read -r px py < <(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
    [ "$px" = 1100 ] && [ "$py" = 68 ] && { xdotool click 1; return 0; }
  done
  e2e_fail "the pointer did not stay on the main window's caption"
}

# Esc goes to the main window once the player has clicked its caption.
esc_ok=0
for trial in $(seq 1 "$TRIALS"); do
  start_playing || continue
  random_pause
  click_main_window
  sleep 0.3
  xdotool key Escape
  if [ "$(stopped 700)" = ok ]; then esc_ok=$((esc_ok + 1)); else e2e_fail "Esc trial $trial: AutoPlay went on"; fi
  e2e_expect_running
done
# Tarnwick's own menu, then its Program options, open for a while during
# AutoPlay (reached with the keyboard: F10, Down, Enter): no AutoPlay click
# while they are open, the game not brought over them, play going on once
# the dialog is cancelled.
if start_playing; then
  click_main_window
  sleep 0.3
  xdotool key F10 Down
  sleep 0.5; m0=$(e2e_clicks); sleep 3; m1=$(e2e_clicks)
  xdotool key Return
  sleep 0.5; d0=$(e2e_clicks); sleep 8; d1=$(e2e_clicks)
  xdotool key Escape
  [ "$m0" = "$m1" ] || e2e_fail "$((m1 - m0)) AutoPlay clicks while the Options menu was open"
  [ "$d0" = "$d1" ] || e2e_fail "$((d1 - d0)) AutoPlay clicks while Program options was open"
  resumed=0
  for _ in $(seq 1 100); do [ "$(e2e_clicks)" -gt "$d1" ] && { resumed=1; break; }; sleep 0.1; done
  [ "$resumed" -eq 1 ] || e2e_fail "AutoPlay did not go on after Program options closed"
  echo "own windows: $((m1 - m0)) clicks in 3 s of the open menu, $((d1 - d0)) in 8 s of Program options, resumed: $resumed"
  xdotool key Pause
  [ "$(stopped 500)" = ok ] || e2e_fail "the stop key did not stop AutoPlay after the dialog"
fi

click_main_window
sleep 0.3
xdotool key Escape
for _ in $(seq 1 50); do kill -0 "$E2E_APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$E2E_APP_PID" 2>/dev/null; then
  e2e_fail "a second Esc did not close the program"
else
  wait "$E2E_APP_PID" 2>/dev/null; E2E_APP_PID=""
  [ "$(log_lines 'Tarnwick closed (Esc)')" -ge 1 ] || e2e_fail "the log does not say the program closed on Esc"
fi

echo "stop key:  $key_ok of $TRIALS stopped within 500 ms"
echo "mouse:     $mouse_ok of $TRIALS stopped; AutoPlay clicks on the page beside the game: $strays"
echo "hold 3 s:  $hold_ok of $TRIALS stopped ($hold_during of them begun while AutoPlay's cursor was out for a click, its press then kept back)"
echo "Esc:       $esc_ok of $TRIALS stopped; a second Esc closed the program"
e2e_finish e2e_stop
