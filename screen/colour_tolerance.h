// The process-wide colour tolerance used by template matching and the
// colour-pixel search. Callers set it before a search and put it back to 0
// when their cycle ends. Main thread only.
#pragma once

#include <cstdint>

namespace tw {

int32_t ColourTolerance();
void SetColourTolerance(int32_t tolerance);

}  // namespace tw
