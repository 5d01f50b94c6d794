#!/usr/bin/env bash
# The board's window goes away during AutoPlay. Minimised: AutoPlay stops,
# "Game Not Found" shows, no click reaches the board, and once the window is
# back the assistant monitors it again without playing. Closed: the same, and
# tarnwick.exe keeps running until its own window is closed, then ends
# cleanly.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1

e2e_prepare lost-window '[SPEED]' 'PlaySpeed:=1'
e2e_start_board --shots 40 --seed 31 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."

# Minimised.
e2e_expect press autoplay
e2e_wait_log '^2 ' 20
e2e_expect board "$E2E_TITLE" minimize
e2e_expect slot 0 5000 "Game Not Found"
e2e_expect_clicks_stay 3
e2e_expect board "$E2E_TITLE" restore
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect_clicks_stay 3
e2e_expect slot 0 1000 "Monitoring game..."

# Closed.
e2e_expect press autoplay
before=$(e2e_clicks)
for _ in $(seq 1 100); do [ "$(e2e_clicks)" -gt "$before" ] && break; sleep 0.1; done
e2e_expect board "$E2E_TITLE" close
wait "$E2E_BOARD_PID" 2>/dev/null || true
E2E_BOARD_PID=""
e2e_expect slot 0 5000 "Game Not Found"
sleep 3
e2e_expect_running
e2e_expect slot 0 1000 "Game Not Found"
e2e_stop_app
e2e_finish e2e_lost_window
