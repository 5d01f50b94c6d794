// Draws digits exactly as the glyph table describes them (black ink on
// white, each glyph with its empty bracket columns), for tests that read
// numbers back.
#pragma once

#include <string>

#include "base/canvas.h"

namespace tw::testing {

// The glyph of a digit as the table's run-length rows (width 8, or 6 for '1').
Canvas DigitGlyph(char digit);

// Draws `text` (digits; any other character draws a 3 x 3 block that is not
// in the table) with its top-left at (x, y); consecutive glyphs share
// `sharedColumns` of their empty bracket columns (0: two empty columns
// between glyphs, 1: one). Returns the x after the last glyph.
int32_t DrawDigits(Canvas& canvas, const std::string& text, int32_t x, int32_t y, int sharedColumns = 0);

}  // namespace tw::testing
