/*
 * Enlarges a page canvas by blending the four page pixels around each shown pixel, and maps points
 * between the two sizes. Full and partial scaling share the same per-axis weights and the same
 * pixel loop, which is why a partial update gives the same pixels as scaling the whole page. For a
 * partial update the two pages are compared, the differing box is widened to the shown pixels that
 * read from it, and only that area is written.
 */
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

// Shown centre i + 0.5 is divided by the scale and moved back half a pixel to get a page index. At
// 1.25, i = 1 gives u = 0.7, so page pixels 0 and 1 mix with frac 179. For i = 0, u = -0.1 and
// both indices clamp to 0, so the edge pixel is repeated.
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
        // Rounding can lift a fraction just below 1 to 256; moving on to the next pixel with
        // weight 0 keeps frac within 0..255 and gives the same colour.
        if (w.frac[k] == 256) {
            w.frac[k] = 0;
            w.lo[k] = w.hi[k];
        }
    }
    return w;
}

// Writes the shown pixels of `area` (shown pixels, right/bottom exclusive).
void ScaleArea(const Canvas& page, const AxisWeights& xs, const AxisWeights& ys, const Rect& area, Canvas& shown) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const auto ky = static_cast<std::size_t>(y);
        const int32_t fy = ys.frac[ky];
        for (int32_t x = area.left; x < area.right; ++x) {
            const auto kx = static_cast<std::size_t>(x);
            const int32_t fx = xs.frac[kx];
            const uint32_t p00 = page.Pixel(xs.lo[kx], ys.lo[ky]), p01 = page.Pixel(xs.hi[kx], ys.lo[ky]);
            const uint32_t p10 = page.Pixel(xs.lo[kx], ys.hi[ky]), p11 = page.Pixel(xs.hi[kx], ys.hi[ky]);
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                auto c = [shift](uint32_t p) { return static_cast<int32_t>((p >> shift) & 0xFFu); };
                const int32_t top = c(p00) * (256 - fx) + c(p01) * fx;
                const int32_t bottom = c(p10) * (256 - fx) + c(p11) * fx;
                // The weights of the two axes multiply to 65536, so the shift by 16 divides them
                // out and the added half rounds to nearest. The largest sum, 255 * 65536 + 32768,
                // fits in int32_t.
                const int32_t v = (top * (256 - fy) + bottom * fy + (1 << 15)) >> 16;
                out |= static_cast<uint32_t>(v) << shift;
            }
            shown.SetPixel(x, y, out);
        }
    }
}

// Indices [first, last) along one axis; empty when first >= last.
struct Span {
    int32_t first = 0, last = 0;
};

// The columns and rows that hold every pixel where the pages differ.
void ChangedBox(const Canvas& before, const Canvas& after, Span& xs, Span& ys) {
    const int32_t w = after.Width();
    const std::vector<uint32_t>& a = before.Pixels();
    const std::vector<uint32_t>& b = after.Pixels();
    // Starting inside out lets min and max take over the first differing row, and leaves both
    // spans empty if there is none.
    xs = Span{w, 0};
    ys = Span{after.Height(), 0};
    for (int32_t y = 0; y < after.Height(); ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int32_t x = 0;
        while (x < w && a[row + static_cast<std::size_t>(x)] == b[row + static_cast<std::size_t>(x)]) ++x;
        if (x == w) continue;
        // The scan from the right needs no lower bound: column x is known to differ, so it stops
        // there at the latest.
        int32_t end = w;
        while (a[row + static_cast<std::size_t>(end - 1)] == b[row + static_cast<std::size_t>(end - 1)]) --end;
        xs = Span{std::min(xs.first, x), std::max(xs.last, end)};
        ys = Span{std::min(ys.first, y), std::max(ys.last, y + 1)};
    }
}

// The shown indices whose smoothing reads a page index in [first, last): a
// shown index mixes the page indices around (i + 0.5) / scale - 0.5.
Span ShownSpan(Span page, double scale, int32_t shownLength) {
    const auto first = static_cast<int32_t>(std::floor((page.first - 1) * scale));
    const auto last = static_cast<int32_t>(std::ceil((page.last + 1) * scale)) + 1;
    return Span{std::clamp(first, 0, shownLength), std::clamp(last, 0, shownLength)};
}

}  // namespace

int32_t ShownLength(int32_t length, double scale) { return static_cast<int32_t>(std::lround(length * scale)); }

Canvas ScalePage(const Canvas& page, double scale) {
    // An empty page must leave here, because Weights would otherwise clamp to an upper bound of
    // -1.
    if (scale == 1.0 || page.Width() == 0 || page.Height() == 0) return page;
    const int32_t w = ShownLength(page.Width(), scale);
    const int32_t h = ShownLength(page.Height(), scale);
    Canvas shown(w, h);
    ScaleArea(page, Weights(w, page.Width(), scale), Weights(h, page.Height(), scale), Rect{0, 0, w, h}, shown);
    return shown;
}

// Only the sizes of `shown` are checked, not its content: the caller must pass a canvas made from
// `before` at this same scale, or pixels outside the changed area stay stale.
Rect RescaleChanges(const Canvas& before, const Canvas& after, double scale, Canvas& shown) {
    const int32_t w = ShownLength(after.Width(), scale);
    const int32_t h = ShownLength(after.Height(), scale);
    // Also serves the first call, when the caller's canvases are still empty.
    if (before.Width() != after.Width() || before.Height() != after.Height() || shown.Width() != w ||
        shown.Height() != h) {
        shown = ScalePage(after, scale);
        return Rect{0, 0, shown.Width(), shown.Height()};
    }
    Span pageX, pageY;
    ChangedBox(before, after, pageX, pageY);
    if (pageY.first >= pageY.last) return Rect{};
    const Span x = ShownSpan(pageX, scale, w);
    const Span y = ShownSpan(pageY, scale, h);
    const Rect area{x.first, y.first, x.last, y.last};
    if (scale == 1.0) {
        shown.Draw(after.Crop(area.left, area.top, area.right - area.left, area.bottom - area.top), area.left,
                   area.top);
    } else {
        // The weights cover the full axes because ScaleArea looks them up by absolute shown
        // position.
        ScaleArea(after, Weights(w, after.Width(), scale), Weights(h, after.Height(), scale), area, shown);
    }
    return area;
}

// Page pixel 10 at 1.25 has its centre at 13.125 and maps to 13; ShownToPage takes 13.5 / 1.25 =
// 10.8 back to 10. Using floor rather than a plain cast keeps -1 at -1 instead of pulling it onto
// the page.
Point PageToShown(Point page, double scale) {
    return Point{static_cast<int32_t>(std::floor((page.x + 0.5) * scale)),
                 static_cast<int32_t>(std::floor((page.y + 0.5) * scale))};
}

Point ShownToPage(Point shown, double scale) {
    return Point{static_cast<int32_t>(std::floor((shown.x + 0.5) / scale)),
                 static_cast<int32_t>(std::floor((shown.y + 0.5) / scale))};
}

}  // namespace tw::board
