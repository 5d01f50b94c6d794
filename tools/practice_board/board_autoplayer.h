// A simple player for the practice board, for previews and tests: it shoots
// at the first ball the shooter can hit, swaps the shooter's ball when none
// can be hit, and presses OK and PLAY.
#pragma once

#include "tools/practice_board/practice_board.h"

namespace tw::board {

// One click of the player on the current screen.
ClickRecord PlayOneClick(PracticeBoard& board);
// Clicks until the board shows `phase` (at most `maxClicks` clicks); true
// when it got there.
bool PlayUntil(PracticeBoard& board, Phase phase, int maxClicks = 500);

}  // namespace tw::board
