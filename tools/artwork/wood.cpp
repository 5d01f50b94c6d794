#include "tools/artwork/wood.h"

#include <algorithm>

#include "tools/artwork/noise.h"
#include "tools/artwork/shapes.h"

namespace tw::art {
namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Rgb WoodAt(const WoodStyle& style, int u, int v, const WoodKnot* knots, int knotCount) {
    // Lines wander slowly across the grain, in two octaves (1/256 pixel units).
    int warp = (ValueNoise1(u * 256 / 53, style.seed) - 128) * 6 +
               (ValueNoise1(u * 256 / 17, style.seed + 11) - 128) * 2;
    int knotShade = 0;
    for (int k = 0; k < knotCount; ++k) {
        const WoodKnot& kn = knots[k];
        const int du = u - kn.centreU, dv = v - kn.centreV;
        // Elliptic distance in 1/256 of the knot's radii.
        const int64_t eu = static_cast<int64_t>(du) * 256 / std::max(kn.radiusU, 1);
        const int64_t ev = static_cast<int64_t>(dv) * 256 / std::max(kn.radiusV, 1);
        const int d = ISqrt(eu * eu + ev * ev);
        if (d < 256) {
            // Core: dark rings around a darker heart, lighter towards the rim.
            static constexpr int kRings[] = {256, 215, 70, 200, 50, 150};
            knotShade = kRings[d * 6 / 256];
        }
        // Grain swerves around the knot, fading with distance.
        if (d < 900) {
            const int push = (900 - d) * kn.radiusV * 256 / 900;
            warp += dv >= 0 ? push : -push;
        }
    }
    const int period256 = style.period * 256;
    const int w = v * 256 + warp;
    const int band = FloorDiv(w, period256);
    const int frac = w - band * period256;  // 0 .. period256 - 1
    const int tone = static_cast<int>(Hash2(band, 7, style.seed) % (2 * style.toneSpread + 1)) -
                     style.toneSpread;

    Rgb c;
    if (frac < 300) {
        c = style.line;  // a sharp grain line a little over one pixel wide
    } else {
        // Early wood darkens next to the line, late wood lightens away from it.
        const int t = std::min(256, (frac - 300) * 256 / std::max(1, period256 - 300));
        c = Mix(style.dark, style.light, t);
    }
    // Fibres: fine streaks along the grain.
    const int fibre = (ValueNoise2(u * 256 / 9, v * 256, style.seed + 5) - 128) / 9;
    c = Offset(c, tone / 2 + fibre);
    if (knotShade > 0) c = Mix(c, Scale(style.line, 150), knotShade);
    return c;
}

void FillWood(Canvas& canvas, int x, int y, int w, int h, const WoodStyle& style, bool vertical,
              int originX, int originY, const WoodKnot* knots, int knotCount) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            if (!canvas.Contains(xx, yy)) continue;
            const int wx = xx - originX, wy = yy - originY;
            const int u = vertical ? wy : wx;
            const int v = vertical ? wx : wy;
            canvas.SetPixel(xx, yy, WoodAt(style, u, v, knots, knotCount));
        }
}

}  // namespace tw::art
