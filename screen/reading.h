// What one read cycle of the game window gives: the screen state string, the
// board snapshot, the regions of the screen elements, the playfield and the
// pictures the hint view shows. The screen reader owns one Reading and
// refreshes it cycle by cycle (GameScreen::ReadScreen); everyone else gets it
// by const reference and copies what must outlive the next cycle (the engine
// copies the board when it starts a computation). Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "screen/state_positions.h"
#include "screen/cximage.h"

namespace tw {

// 23 characters, each 'X' (seen) or '.' (not seen).
using StateString = std::string;

// Twenty-three '.' built by appending one at a time.
StateString MakeBlankStateString();

using PointList = std::vector<Point>;

struct BoardSnapshot {
    PointList targets;     // pixels of a colour the shot can hit
    PointList obstacles;   // pixels of a colour it cannot
    Point shooter{0, 0};   // where the shot starts
};

// Rectangles with both edges inclusive, indexed by state-string position.
struct RegionTable {
    Rect rows[kStatePositions];
};

struct Reading {
    // This cycle's state string: the one the reader keeps from cycle to
    // cycle, or the blank one while the game area is not located.
    StateString state;
    // Refilled only by a cycle that found the game's frame; the shooter is
    // also put at its calibrated place by every location.
    BoardSnapshot board;
    // Where each screen element is (game-window pixels); set by calibration,
    // the buttons' and the results panel's rows moved to where they were
    // found.
    RegionTable regions{};
    Rect playfield{};
    // The game's frame (not only its side bar) was found by the last location
    // of this cycle.
    bool gameAreaFound = false;
    // The side bar was found in the window's left third (a game that is not
    // counted).
    bool leftThird = false;
    // The ring is drawn one step further on than the balls are (no marker).
    bool shifted = false;
    // The colour index of the shooter's ball at the last full cycle (0: none
    // seen).
    int shooterColour = 0;

    // The hint view's pictures: the playfield of the last full cycle (and the
    // rectangle it was cut from), and each screen element's picture, taken the
    // first time it was seen and kept.
    Rect playfieldPictureRect{};
    std::unique_ptr<CxImage> playfieldPicture;
    // Counts the playfield pictures taken: the same number, the same picture.
    uint64_t playfieldPictureVersion = 0;
    std::array<std::unique_ptr<CxImage>, kStatePositions> positionPictures;
};

}  // namespace tw
