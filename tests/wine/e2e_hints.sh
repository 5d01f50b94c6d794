#!/usr/bin/env bash
# One-off hints with AlwaysHint off: the hint view shows the board but no
# marker until asked; Show Hint shows the marker once and clicks nothing; Play
# Hint makes exactly one shot, into a group of the shooter's colour, and
# AutoPlay is off again afterwards.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
e2e_begin || exit 1

e2e_prepare hints '[SPEED]' 'PlaySpeed:=1' '[GENERAL]' 'AlwaysHint:=0'
# The board must stand still while its hint is watched: no shot clock.
e2e_start_board --shots 15 --seed 5 --shot-clock 0 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
# A lower-case first letter is another text: the comparison must see it.
if e2e_probe slot 0 1000 "monitoring game..." >/dev/null; then e2e_fail "the text comparison ignores case"; fi

e2e_expect hint 2000 none
e2e_expect hint 2500 once showhint
e2e_expect_clicks_stay 2

e2e_expect press playhint
e2e_expect_one_popping_shot
e2e_expect slot 0 5000 "Monitoring game..."
e2e_expect button autoplay 1000 on
e2e_stop_app
e2e_finish e2e_hints
