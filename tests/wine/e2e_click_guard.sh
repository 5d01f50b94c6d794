#!/usr/bin/env bash
# AutoPlay clicks only the game. During AutoPlay:
#  - Help > Instructions, the About box and the tray menu, each open 8 s: no
#    AutoPlay click while it is open, play goes on once Esc has closed it;
#  - a top-most window of another program (a notification) over the shooter
#    for 2 s: no click on it, none on the board meanwhile, play goes on after;
#  - the browser's window dragged and resized in steps, five times a game:
#    no shot into empty playfield or at a ball of another colour, no click
#    beside the playfield and the game's buttons.
# Usage: e2e_click_guard.sh [games]  (games played with the window moving,
# default 2; the figures are printed).
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
GAMES="${1:-2}"
e2e_begin || exit 1

# Starts AutoPlay and waits for its first click.
start_playing() {
  local before
  before=$(e2e_clicks)
  e2e_probe press autoplay >/dev/null || { e2e_fail "AutoPlay did not start"; return 1; }
  for _ in $(seq 1 250); do [ "$(e2e_clicks)" -gt "$before" ] && return 0; sleep 0.1; done
  e2e_fail "no AutoPlay click after the start"
  return 1
}

# resumed SINCE: a click after click number SINCE within 10 s (the game is
# brought back to the front after the foreground timer's grace).
resumed() {
  for _ in $(seq 1 100); do [ "$(e2e_clicks)" -gt "$1" ] && return 0; sleep 0.1; done
  return 1
}

# ---- Tarnwick's own windows, and another program's over the shooter ---------------
# The player's hand stays off the mouse here; xdotool's keys are his.
e2e_prepare click-guard '[SPEED]' 'PlaySpeed:=1' '[KEYS]' 'StopOnMouse=0'
e2e_start_board --shots 100000 --seed 47 --shot-clock 0 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."

declare -A while_open
summary=""
if start_playing; then
  for what in instructions about tray-menu; do
    sleep 1
    if ! e2e_probe open "$what" >/dev/null; then e2e_fail "$what did not open"; continue; fi
    # A press already under way when it opened is let go of before the press.
    sleep 0.3; c0=$(e2e_clicks); sleep 8; c1=$(e2e_clicks)
    xdotool key Escape
    while_open[$what]=$((c1 - c0))
    [ "$c0" = "$c1" ] || e2e_fail "$((c1 - c0)) AutoPlay clicks while $what was open"
    if resumed "$c1"; then r=yes; else r=no; e2e_fail "AutoPlay did not go on after $what closed"; fi
    summary="$summary$what: ${while_open[$what]} clicks in 8 s, resumed: $r"$'\n'
  done

  # A notification of another program over the shooter for 2 s.
  read -r ax ay < <(e2e_anchor)
  read -r sx sy < <(e2e_screen_point "$((ax + 211))" "$((ay - 142))")
  sleep 1
  # Board clicks are counted while the toast is up, from one step period
  # after it appeared (a step that looked before it came may still press
  # beside it) to just before it goes.
  b0=""; b1=""; toast=""
  while IFS= read -r line; do
    line=${line%$'\r'}
    case "$line" in
      "toast shown") sleep 0.4; b0=$(e2e_clicks) ;;
      "toast going") b1=$(e2e_clicks) ;;
      "toast clicks="*) toast=${line#toast clicks=} ;;
    esac
  done < <(wine "$E2E_PROBE" toast "$((sx - 40))" "$((sy - 30))" 80 60 2000)  # unbuffered, line by line
  [ -n "$b0" ] && [ -n "$b1" ] || { e2e_fail "the probe did not say when the toast was up"; b0=0; b1=0; }
  [ "${toast:-x}" = 0 ] || e2e_fail "${toast:-no figure of} clicks on the window over the shooter"
  [ "$b0" = "$b1" ] || e2e_fail "$((b1 - b0)) clicks on the board while a window lay over the shooter"
  if resumed "$b1"; then r=yes; else r=no; e2e_fail "AutoPlay did not go on after the window over the shooter closed"; fi
  summary="${summary}window over the shooter: ${toast:-?} clicks on it, $((b1 - b0)) on the board in its last 1.6 s, resumed: $r"$'\n'
  xdotool key Pause
fi
e2e_stop_app
e2e_stop_board

# ---- The browser's window dragged and resized during play ---------------------------
e2e_prepare click-guard-drag '[SPEED]' 'PlaySpeed:=1' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1' '[KEYS]' 'StopOnMouse=0'
e2e_start_board --shots 15 --seed 53 || exit 1
e2e_start_app 1100 60 || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
# The log's lines of a press or shot the guard left out (the log goes on
# from earlier runs: counted from here).
left_out_lines() {
  local log n=""
  log=$(e2e_app_log)
  [ -n "$log" ] && n=$(grep -c 'a press was left out\|a shot was left out' "$log" 2>/dev/null)
  echo "${n:-0}"
}
left_out_before=$(left_out_lines)
moves=0
if start_playing; then
  # Moves out and back: a drag by (40, 30), a resize by as much, the drag
  # back, the resize back; 60 ms between the steps of one, as a hand goes.
  kinds=(drag resize drag resize)
  signs=(1 1 -1 -1)
  for g in $(seq 1 "$GAMES"); do
    in_game=0
    while [ "$(e2e_games)" -lt "$g" ]; do
      if [ "$in_game" -lt 5 ] && [ "$(e2e_count "^[0-9].* phase=playing")" -gt 0 ]; then
        k=$((moves % 4))
        e2e_probe board "$E2E_TITLE" "${kinds[$k]}" "$((40 * signs[k]))" "$((30 * signs[k]))" 6 60 >/dev/null ||
          e2e_fail "the board's window did not ${kinds[$k]}"
        moves=$((moves + 1)); in_game=$((in_game + 1))
        sleep "0.$((RANDOM % 10))"; sleep 0.5
      else
        sleep 0.2
      fi
      [ "$SECONDS" -lt 600 ] || { e2e_fail "game $g did not end"; break 2; }
    done
    [ "$in_game" -ge 5 ] || e2e_fail "game $g ended after only $in_game moves of the window"
  done
fi
e2e_probe press autoplay >/dev/null
e2e_tally
left_out=$(($(left_out_lines) - left_out_before))
e2e_expect_clean_shots
[ "$TALLY_EMPTY" -eq 0 ] && [ "$TALLY_OTHER" -eq 0 ] && [ "$TALLY_STRAY" -eq 0 ] ||
  grep '^[0-9]' "$E2E_LOG" | grep -v 'target=ball .* hit=1\|target=shooter\|target=ok\|target=play'
e2e_stop_app
e2e_stop_board

printf '%s' "$summary"
echo "window moved: $moves drags and resizes over $(e2e_games) games; $TALLY_SHOTS shots: $TALLY_POPPED popped a group," \
     "$TALLY_SWAPS swapped the ball, $TALLY_EMPTY into empty playfield, $TALLY_OTHER at a ball of another colour;" \
     "other clicks $TALLY_STRAY;" \
     "log lines of a press or shot left out: ${left_out:-0}"
e2e_finish e2e_click_guard
