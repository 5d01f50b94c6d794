/*
 * Builds the all-dots state string and holds the shared records.
 */
#include "screen/board_records.h"

namespace tw {

StateString MakeBlankStateString() {
    StateString s;
    for (std::size_t i = 0; i < kStatePositions; ++i) s += '.';
    return s;
}

ScreenRecords& Records() {
    // Created on the first call, with `blank` still empty.
    static ScreenRecords records;
    return records;
}

}  // namespace tw
