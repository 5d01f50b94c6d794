#!/usr/bin/env bash
# The assistant watches the practice board as a player starts it: "Game Not
# Found" while there is no board, "searching for game area" while the page
# loads (until the page-zoom reset has been sent), "Searching for game area",
# then "Monitoring game..." once the game shows. With AlwaysHint on, the hint
# view shows the board's thumbnail and a blinking marker without a single click
# on the board; Play Hint then makes exactly one shot, at the marked spot, into
# a group of the shooter's colour. "What Tarnwick sees" shows the located
# game; a bug report is one zip under 1 MB with the log and what Tarnwick
# sees, and its folder opens.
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
# A bug report from the Help menu: one zip file under 1 MB holding the
# description, the log, what Tarnwick sees and the game window's picture
# (PNG); the saved message offers its folder, which opens.
REPORTS_DIR=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d -path '*/AppData/Local' | head -n 1)/Tarnwick/BugReports
rm -rf "$REPORTS_DIR"
wine build/mingw/tests/win32/app/mainwin_probe.exe bug-report-open "The hint marker blinked twice." | tr -d '\r' ||
  e2e_fail "the bug report was not written from the Help menu"
shopt -s nullglob
zips=("$REPORTS_DIR"/Tarnwick-bug-report-*.zip)
shopt -u nullglob
if [ "${#zips[@]}" -ne 1 ]; then
  e2e_fail "expected one bug report zip in $REPORTS_DIR, found ${#zips[@]}"
else
  zip_bytes=$(stat -c %s "${zips[0]}")
  echo "bug report: $(basename "${zips[0]}"), $zip_bytes bytes"
  [ "$zip_bytes" -lt 1048576 ] || e2e_fail "the bug report is $zip_bytes bytes, not under 1 MB"
  unzip -tq "${zips[0]}" >/dev/null || e2e_fail "the bug report zip does not test sound (unzip -t)"
  listed=$(unzip -Z1 "${zips[0]}" | LC_ALL=C sort | tr '\n' ' ')
  echo "bug report holds: $listed"
  for name in report.txt game.png tarnwick.log seen.txt seen.png; do
    grep -qw "$name" <<<"$listed" || e2e_fail "the bug report lacks $name"
  done
  unzip -p "${zips[0]}" report.txt | grep -q 'The hint marker blinked twice.' ||
    e2e_fail "the bug report does not hold the description"
  unzip -p "${zips[0]}" seen.txt | grep -q '^The game is found at ' ||
    e2e_fail "what Tarnwick sees in the bug report does not begin with its summary"
fi
e2e_stop_app
e2e_finish e2e_monitoring
