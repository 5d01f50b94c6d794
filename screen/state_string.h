// The screen state string: which screen elements one reading saw, one
// character per position. Positions are also the rows of the region table
// and the action codes. Depends on nothing, so that the engine can decide on
// a state without the rest of the reading.
#pragma once

#include <cstddef>
#include <string>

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

// Twenty-three '.' built by appending one at a time.
inline StateString MakeBlankStateString() {
    StateString s;
    for (std::size_t i = 0; i < kStatePositions; ++i) s += '.';
    return s;
}

}  // namespace tw
