#include "tools/practice_board/page_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw::board {
namespace {

// Bilinear weights along one axis, in 1/256: shown index i mixes page
// indices lo[i] and lo[i] + 1 (clamped) with weight 256 - frac[i] and frac[i].
struct AxisWeights {
    std::vector<int32_t> lo, hi, frac;
};

AxisWeights Weights(int32_t shownLength, int32_t pageLength, double scale) {
    AxisWeights w;
    w.lo.resize(static_cast<std::size_t>(shownLength));
    w.hi.resize(w.lo.size());
    w.frac.resize(w.lo.size());
    for (int32_t i = 0; i < shownLength; ++i) {
        const double u = (i + 0.5) / scale - 0.5;
        const double base = std::floor(u);
        const auto k = static_cast<std::size_t>(i);
        w.frac[k] = static_cast<int32_t>(std::lround((u - base) * 256.0));
        const auto b = static_cast<int32_t>(base);
        w.lo[k] = std::clamp(b, 0, pageLength - 1);
        w.hi[k] = std::clamp(b + 1, 0, pageLength - 1);
        if (w.frac[k] == 256) {
            w.frac[k] = 0;
            w.lo[k] = w.hi[k];
        }
    }
    return w;
}

}  // namespace

int32_t ShownLength(int32_t length, double scale) { return static_cast<int32_t>(std::lround(length * scale)); }

Canvas ScalePage(const Canvas& page, double scale) {
    if (scale == 1.0 || page.Width() == 0 || page.Height() == 0) return page;
    const int32_t w = ShownLength(page.Width(), scale);
    const int32_t h = ShownLength(page.Height(), scale);
    const AxisWeights xs = Weights(w, page.Width(), scale);
    const AxisWeights ys = Weights(h, page.Height(), scale);
    Canvas shown(w, h);
    for (int32_t y = 0; y < h; ++y) {
        const auto ky = static_cast<std::size_t>(y);
        const int32_t fy = ys.frac[ky];
        for (int32_t x = 0; x < w; ++x) {
            const auto kx = static_cast<std::size_t>(x);
            const int32_t fx = xs.frac[kx];
            const uint32_t p00 = page.Pixel(xs.lo[kx], ys.lo[ky]), p01 = page.Pixel(xs.hi[kx], ys.lo[ky]);
            const uint32_t p10 = page.Pixel(xs.lo[kx], ys.hi[ky]), p11 = page.Pixel(xs.hi[kx], ys.hi[ky]);
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                auto c = [shift](uint32_t p) { return static_cast<int32_t>((p >> shift) & 0xFFu); };
                const int32_t top = c(p00) * (256 - fx) + c(p01) * fx;
                const int32_t bottom = c(p10) * (256 - fx) + c(p11) * fx;
                const int32_t v = (top * (256 - fy) + bottom * fy + (1 << 15)) >> 16;
                out |= static_cast<uint32_t>(v) << shift;
            }
            shown.SetPixel(x, y, out);
        }
    }
    return shown;
}

Point PageToShown(Point page, double scale) {
    return Point{static_cast<int32_t>(std::floor((page.x + 0.5) * scale)),
                 static_cast<int32_t>(std::floor((page.y + 0.5) * scale))};
}

Point ShownToPage(Point shown, double scale) {
    return Point{static_cast<int32_t>(std::floor((shown.x + 0.5) / scale)),
                 static_cast<int32_t>(std::floor((shown.y + 0.5) / scale))};
}

}  // namespace tw::board
