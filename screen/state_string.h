// The screen state string: which screen elements one reading saw, one
// character per position (screen/state_positions.h). Depends on nothing but
// the positions, so that the engine can decide on a state without the rest of
// the reading.
#pragma once

#include <cstddef>
#include <string>

#include "screen/state_positions.h"

namespace tw {

// 23 characters, each 'X' (seen) or '.' (not seen).
using StateString = std::string;

// Twenty-three '.' built by appending one at a time.
inline StateString MakeBlankStateString() {
    StateString s;
    for (std::size_t i = 0; i < kStatePositions; ++i) s += '.';
    return s;
}

}  // namespace tw
