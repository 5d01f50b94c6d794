// Procedural wood: planks with grain lines, fibres and knots.
#pragma once

#include <cstdint>

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

struct WoodStyle {
    Rgb light = MakeRgb(150, 98, 56);   // late wood, between grain lines
    Rgb dark = MakeRgb(104, 64, 34);    // early wood next to a grain line
    Rgb line = MakeRgb(78, 46, 24);     // the grain line itself
    int period = 7;                     // pixels between grain lines
    int toneSpread = 24;                // per-band brightness variation, 0..64
    uint32_t seed = 1;
};

// A knot: grain bends around (centreU, centreV) and dark rings fill its core.
struct WoodKnot {
    int centreU = 0;
    int centreV = 0;
    int radiusU = 6;   // half length along the grain
    int radiusV = 3;   // half width across the grain
};

// Colour of the wood at (u, v): u runs along the grain, v across it.
// `knots` may be null when `knotCount` is 0.
Rgb WoodAt(const WoodStyle& style, int u, int v, const WoodKnot* knots = nullptr, int knotCount = 0);

// Fills a rectangle of the canvas with wood. (originX, originY) is the
// canvas position of wood coordinate (0, 0), so a texture continues across
// separately drawn pieces; `vertical` grain runs along y.
void FillWood(Canvas& canvas, int x, int y, int w, int h, const WoodStyle& style, bool vertical,
              int originX, int originY, const WoodKnot* knots = nullptr, int knotCount = 0);

}  // namespace tw::art
