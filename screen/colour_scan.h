// Counting, masking and finding pixels of one colour.
//
// Colours are window-system values (red in the lowest byte). A pixel matches
// colour c within tolerance t when each of its blue, green and red bytes
// differs from c's by at most t.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/desktop_types.h"

namespace tw {

class CxImage;
class Frame;
class PixelRows;

// Number of pixels in the inclusive rectangle `rect` of the frame (see
// Frame::Cut) that match `colour` within `tolerance`.
int32_t CountColour(const Frame& frame, ColourRef colour, const Rect& rect, int32_t tolerance);

// Number of pixels of `picture` that match `colour` within `tolerance` (for a
// palette picture: whose palette colour matches). What CountColour counts in
// its cut.
int32_t CountColourIn(const CxImage& picture, ColourRef colour, int32_t tolerance);
// The same for rows of 24-bit pixels.
int32_t CountColourIn(const PixelRows& pixels, ColourRef colour, int32_t tolerance);

// The bounds NonBlackBounds reports for the mask that MaskColour makes of
// `picture` with a black background: the extent (right and bottom + 1, y
// from the top) of the pixels that match `colour` within `tolerance`, or
// none when none does, for a palette picture and for black itself (its mask
// is all black; NonBlackBounds then says kNoRect).
std::optional<Rect> MatchingBounds(const PixelRows& picture, ColourRef colour, int32_t tolerance);

// Makes every pixel of `picture` that matches `colour` within `tolerance`
// exactly `colour` and every other pixel `background` (a palette picture is
// made 24-bit first): the number of pixels that matched. MaskColour
// (screen/capture.h) does this on a window-system bitmap.
int32_t MaskColourIn(CxImage& picture, ColourRef colour, ColourRef background, int32_t tolerance);

// The first pixel of `colour` (within `tolerance`; a palette's colours
// exactly) in columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (y from the top),
// rows visited top down or, with `fromBottom`, bottom up; each row left to
// right. The bounds are clamped to the picture. When x0 or y0 lies at or past
// the picture's edge the answer is false and `point` is left alone;
// otherwise `point` becomes the pixel found or (-1, -1). FindColourPixel
// (screen/capture.h) searches a window-system bitmap so.
bool FindColourPixelIn(const PixelRows& picture, ColourRef colour, int32_t tolerance, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1, bool fromBottom, Point& point);

}  // namespace tw
