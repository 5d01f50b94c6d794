/*
 * Builds the state string in which no element is seen.
 */
#include "screen/reading.h"

namespace tw {

StateString MakeBlankStateString() {
    StateString s;
    for (std::size_t i = 0; i < kStatePositions; ++i) s += '.';
    return s;
}

}  // namespace tw
