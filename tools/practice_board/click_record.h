// One click on the practice board and what it hit.
#pragma once

#include <string>

#include "base/geometry.h"
#include "tools/practice_board/board_game.h"

namespace tw::board {

enum class ClickTarget {
    Page,       // outside the game
    Frame,      // the game's frame or bottom bar
    Ball,       // a ball in the ring
    Empty,      // empty playfield (a shot into nothing)
    Shooter,    // the shooter (swaps its ball)
    OkButton,
    PlayButton,
    Panel,      // the results or lobby panel outside its button
};
const char* ClickTargetName(ClickTarget target);

struct ClickRecord {
    int index = 0;              // 1 for the first click
    Point page;                 // where, in page pixels
    Point game;                 // relative to the game's anchor
    Phase before = Phase::Playing;
    Phase after = Phase::Playing;
    ClickTarget target = ClickTarget::Page;
    bool shot = false;          // the click fired a shot
    bool turned = false;        // the ring turned one step before the shot landed
    int slot = -1;              // ball hit (target Ball)
    int ballColour = 0;
    int shooterColour = 0;      // shooter's ball when the click came
    bool hit = false;           // the ball could be hit and popped its group
    int popped = 0;
    int score = 0;              // after the click
    int shotsLeft = 0;          // after the click
};

// One line, fields as key=value separated by spaces, for example
//   7 page=412,318 game=+186,-154 phase=playing target=ball slot=17 colour=3 shooter=3 hit=1 popped=4 score=160 shots=33 next=playing
std::string FormatClickRecord(const ClickRecord& record);

}  // namespace tw::board
