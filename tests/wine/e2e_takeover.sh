#!/usr/bin/env bash
# The player takes over: holding the primary button still on the board for
# three seconds stops AutoPlay. The hand is xdotool's (the player's own to
# Windows programs), and the mouse-movement stop is off so that the hold
# alone is tried. No further shots follow, the status line goes
# back to "Monitoring game...", and AutoPlay can be started again.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1

e2e_prepare takeover '[SPEED]' 'PlaySpeed:=1' '[KEYS]' 'StopOnMouse=0'
e2e_start_board --shots 40 --seed 23 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect press autoplay
e2e_wait_log '^3 ' 20
e2e_expect slot 0 3000 "Playing..."

# Hold still on the board's page, beside the game: the release is a click on
# the page, which the board logs as such. The press begins just after one of
# AutoPlay's clicks reached the board (logged at its release), a step and a
# settled page before its next press. A press begun within AutoPlay's own
# press of 8 to 16 ms is no hold for the board: its second button-down ends
# the capture of the first, and AutoPlay's release then ends a press the
# board no longer holds. Begun 0.2 s after the poll saw the third click, the
# hold fell there in 2 of 15 runs.
read -r hx hy < <(e2e_screen_point 60 600)
seen=$(e2e_clicks)
for _ in $(seq 1 2000); do [ "$(e2e_clicks)" != "$seen" ] && break; done
xdotool mousemove "$hx" "$hy" sleep 0.05 mousedown 1 sleep 4.5 mouseup 1
e2e_wait_log 'target=page' 5
held=$(grep -n 'target=page' "$E2E_LOG" | tail -1 | cut -d: -f1)
e2e_expect slot 0 3000 "Monitoring game..."
e2e_expect_clicks_stay 4
after=$(tail -n +"$((held + 1))" "$E2E_LOG" | grep -c '^[0-9]')
[ "$after" -eq 0 ] || e2e_fail "$after clicks after the player took over"

# The player hands back.
e2e_expect press autoplay
before=$(e2e_clicks)
for _ in $(seq 1 100); do [ "$(e2e_clicks)" -gt "$before" ] && break; sleep 0.1; done
[ "$(e2e_clicks)" -gt "$before" ] || e2e_fail "AutoPlay did not start again"
e2e_expect press autoplay
e2e_stop_app
e2e_finish e2e_takeover
