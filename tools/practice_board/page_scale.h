// The page at a display scale: a browser on a display scaled to 125 % (or
// any factor from 1 to 2) draws the page that much larger and smooths it.
// The practice board draws its page at 100 % and enlarges it here, so the
// assistant meets smoothed, non-integer-scaled pixels as on a player's
// laptop, while clicks are still taken (and logged) in 100 % page pixels.
//
// Scales are plain factors (1.25 for 125 %). Pure functions; any thread.
#pragma once

#include <cstdint>

#include "base/canvas.h"
#include "base/geometry.h"

namespace tw::board {

inline constexpr double kMinPageScale = 1.0;
inline constexpr double kMaxPageScale = 2.0;

// Length in shown pixels of `length` page pixels.
int32_t ShownLength(int32_t length, double scale);
// The page enlarged by `scale` with bilinear smoothing (pixel centres on
// pixel centres). At scale 1 the copy is exact.
Canvas ScalePage(const Canvas& page, double scale);
// Brings `shown` (ScalePage of `before`) up to date with `after`, scaling
// again only around the pixels that differ, as a browser repaints only what
// changed; the result is the same as ScalePage(after). Returns the shown
// rectangle written (right/bottom exclusive; empty when nothing changed).
Rect RescaleChanges(const Canvas& before, const Canvas& after, double scale, Canvas& shown);
// The shown pixel at the centre of page pixel `page`.
Point PageToShown(Point page, double scale);
// The page pixel a shown pixel lies on.
Point ShownToPage(Point shown, double scale);

}  // namespace tw::board
