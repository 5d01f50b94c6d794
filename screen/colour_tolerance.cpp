/*
 * Keeps one shared tolerance without locking; it starts at 0, an exact match.
 */
#include "screen/colour_tolerance.h"

namespace tw {
namespace {
int32_t g_colourTolerance = 0;
}

int32_t ColourTolerance() { return g_colourTolerance; }

void SetColourTolerance(int32_t tolerance) { g_colourTolerance = tolerance; }

}  // namespace tw
