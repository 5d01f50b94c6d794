// The records through which the screen reader hands every reading to the rest
// of the program: the screen state string, the board snapshot and the flags the reader publishes. All of them are main-thread only; the
// engine's worker works on its own copies.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace tw {

constexpr std::size_t kStatePositions = 23;

// Positions of the screen state string (also rows of the region table and
// action codes).
namespace pos {
constexpr int OkButton = 12;
constexpr int PlayButton = 13;
constexpr int FirstButton = 12;
constexpr int LastButton = 17;
constexpr int ResultsPanel = 18;
constexpr int RustMarker = 19;
constexpr int FallbackColour = 20;
constexpr int Shoot = 22;
}  // namespace pos

// 23 characters, each 'X' (seen) or '.' (not seen).
using StateString = std::string;

// Twenty-three '.' built by appending one at a time, as the main window does
// once at start-up.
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

// Process-wide records of the screen reader (main thread only).
struct ScreenRecords {
    StateString blank;                // built once at start-up
    StateString persistent;           // empty until the game area is first found
    BoardSnapshot board;
    bool gameAreaFound = false;
    bool leftThird = false;
    bool zoomResetPending = false;
    Rect playfield{};
};

ScreenRecords& Records();

}  // namespace tw
