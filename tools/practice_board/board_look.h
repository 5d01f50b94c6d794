// The look a player would learn from the practice board: every template the
// board shows in any of its screens (game, results, lobby), cut from its page
// at the centre the board reports and at the size of the built-in template
// of that number. With another --look-seed this is the look that lets the
// assistant find the game again.
#pragma once

#include <map>
#include <string>

#include "base/canvas.h"
#include "tools/practice_board/board_options.h"

namespace tw::board {

// By template number.
std::map<int, Canvas> LearnLook(const PracticeBoardOptions& options);

// Writes the learned look as "<number>.bmp" files (24 bits) into `folder`,
// making it when missing. False with the reason when a file cannot be
// written.
bool WriteLearnedLook(const PracticeBoardOptions& options, const std::string& folder, std::string& error);

}  // namespace tw::board
