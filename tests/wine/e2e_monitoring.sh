#!/usr/bin/env bash
# The assistant watches the practice board as a player starts it: "Game Not
# Found" while there is no board, "searching for game area" while the page
# loads (until the page-zoom reset has been sent), "Searching for game area",
# then "Monitoring game..." once the game shows. With AlwaysHint on, the hint
# view shows the board's thumbnail and a blinking marker without a single click
# on the board; Play Hint then makes exactly one shot, at the marked spot, into
# a group of the shooter's colour. "What Tarnwick sees" shows the located
# game.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1

e2e_prepare monitoring '[SPEED]' 'PlaySpeed:=1' '[GENERAL]' 'AlwaysHint:=1'
e2e_start_app || exit 1
e2e_expect slot 0 5000 "Game Not Found"
e2e_expect slot 2 1000 "Games: 0"
e2e_expect slot 3 1000 "HiScore: 0"
e2e_expect slot 4 1000 "Tokens: 0"
# The checks read the texts as a screen reader does; this one looks at the
# pixels: each text is drawn on the skin, in white on the bar and in black on
# the statistics panel.
e2e_expect drawn 3000

# The board must stand still while its hint is watched: no shot clock.
e2e_start_board --loading 8000 --shots 15 --shot-clock 0 || exit 1
e2e_expect slot 0 5000 "searching for game area"
e2e_wait_log '^# zoom reset' 10
e2e_expect slot 0 5000 "Searching for game area"
e2e_wait_log '^# page loaded' 10
e2e_expect slot 0 5000 "Monitoring game..."

hint=$(e2e_probe hint 4000 blink) || e2e_fail "hint view while monitoring"
echo "$hint"
read -r mx my < <(echo "$hint" | sed -n 's/^marker \([0-9-]*\) \([0-9-]*\)$/\1 \2/p')
e2e_screenshot "$E2E_DIR/monitoring.png"
[ "$(e2e_clicks)" -eq 0 ] || e2e_fail "monitoring clicked the board"

e2e_expect press playhint
e2e_expect_one_popping_shot
# The marker point maps back to the page through the thumbnail's scale
# (399 x 309 playfield pixels shown as 210 x 160, placed at (1, 6)).
if [ -n "${mx:-}" ]; then
  read -r ax ay < <(e2e_anchor)
  IFS=, read -r px py < <(e2e_click_field 1 page)
  ex=$(( ax + 27 + (mx - 1) * 399 / 210 ))
  ey=$(( ay - 291 + (my - 6) * 309 / 160 ))
  echo "marker points at page $ex,$ey; the shot went to $px,$py"
  dx=$(( px - ex )); dy=$(( py - ey ))
  [ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ] || e2e_fail "the shot missed the marked spot"
fi
e2e_expect slot 0 5000 "Monitoring game..."
# "What Tarnwick sees" from the Help menu: the located game, its scale, the
# capture with its regions outlined.
e2e_expect seen "Display scale: 100 %"
e2e_stop_app
e2e_finish e2e_monitoring
