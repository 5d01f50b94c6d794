// The page at a display scale: a browser on a display scaled to 125 % (or
// any factor from 1 to 2) draws the page that much larger and smooths it.
// The practice board draws its page at 100 % and enlarges it here, so the
// assistant meets smoothed, non-integer-scaled pixels as on a player's
// laptop, while clicks are still taken (and logged) in 100 % page pixels.
//
// Scales are plain factors (1.25 for 125 %). A PageView adds what else a
// screen does to the page on its way to the capture: another enlargement
// filter, a uniform colour shift, a gamma and a sub-pixel offset of the page
// on the shown grid. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "base/canvas.h"
#include "base/geometry.h"

namespace tw::board {

inline constexpr double kMinPageScale = 0.8;
inline constexpr double kMaxPageScale = 3.0;

// How the page is enlarged: Board is the board's own bilinear smoothing in
// 1/256 steps; the others are the textbook filters (Bicubic: Catmull-Rom,
// Lanczos: three lobes), widened when the page is made smaller.
enum class Enlargement { Board, Nearest, Bilinear, Bicubic, Lanczos };
// "board", "nearest", ...; false for another name.
bool EnlargementFromName(const std::string& name, Enlargement& out);

struct PageView {
    double scale = 1.0;
    Enlargement enlarge = Enlargement::Board;
    // Every channel of every shown pixel: 255 * (v / 255)^gamma + colourShift,
    // clamped.
    int colourShift = 0;
    double gamma = 1.0;
    // The page lies this many shown pixels right of and below the shown grid
    // (0 <= offset < 1).
    double offsetX = 0.0;
    double offsetY = 0.0;

    bool IsExactCopy() const {
        return scale == 1.0 && colourShift == 0 && gamma == 1.0 && offsetX == 0.0 && offsetY == 0.0;
    }
};

// Length in shown pixels of `length` page pixels.
int32_t ShownLength(int32_t length, double scale);
// The page enlarged by `scale` with bilinear smoothing (pixel centres on
// pixel centres). At scale 1 the copy is exact.
Canvas ScalePage(const Canvas& page, double scale);
Canvas ScalePage(const Canvas& page, const PageView& view);
// Brings `shown` (ScalePage of `before`) up to date with `after`, scaling
// again only around the pixels that differ, as a browser repaints only what
// changed; the result is the same as ScalePage(after). Returns the shown
// rectangle written (right/bottom exclusive; empty when nothing changed).
Rect RescaleChanges(const Canvas& before, const Canvas& after, double scale, Canvas& shown);
Rect RescaleChanges(const Canvas& before, const Canvas& after, const PageView& view, Canvas& shown);
// The shown pixel at the centre of page pixel `page`.
Point PageToShown(Point page, double scale);
Point PageToShown(Point page, const PageView& view);
// The page pixel a shown pixel lies on.
Point ShownToPage(Point shown, double scale);
Point ShownToPage(Point shown, const PageView& view);

}  // namespace tw::board
