// Draws the practice board's page: a browser-like web page with the game in
// its current state, then the optional colour noise.
#pragma once

#include "base/canvas.h"
#include "tools/artwork/colours.h"
#include "tools/practice_board/board_game.h"
#include "tools/practice_board/board_options.h"

namespace tw::board {

// The canvas position of the game's anchor for these options.
Point AnchorOnPage(const PracticeBoardOptions& options);

Canvas RenderBoard(const PracticeBoardOptions& options, const BoardGame& game);

}  // namespace tw::board
