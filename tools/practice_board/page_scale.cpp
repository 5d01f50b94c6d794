#include "tools/practice_board/page_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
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
Span ShownSpan(Span page, double scale, double reach, double offset, int32_t shownLength) {
    const auto first = static_cast<int32_t>(std::floor((page.first - reach) * scale + offset));
    const auto last = static_cast<int32_t>(std::ceil((page.last + reach) * scale + offset)) + 1;
    return Span{std::clamp(first, 0, shownLength), std::clamp(last, 0, shownLength)};
}


// The filters' taps along one axis: shown index i reads page indices
// index[i * taps + t] with weights weight[...] (in 1/kOne, summing to kOne).
constexpr int32_t kOne = 1 << 14;

struct AxisTaps {
    int taps = 1;
    std::vector<int32_t> index, weight;
};

double Kernel(Enlargement e, double x) {
    x = std::abs(x);
    switch (e) {
        case Enlargement::Bicubic:  // Catmull-Rom
            if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
            if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
            return 0;
        case Enlargement::Lanczos: {
            if (x >= 3) return 0;
            if (x < 1e-9) return 1;
            const double px = std::numbers::pi * x;
            return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
        }
        default:  // bilinear
            return x < 1 ? 1 - x : 0;
    }
}

double Support(Enlargement e) {
    switch (e) {
        case Enlargement::Nearest: return 0.5;
        case Enlargement::Bicubic: return 2;
        case Enlargement::Lanczos: return 3;
        default: return 1;
    }
}

// Page pixels either side of a shown pixel's centre that its filter reads.
double Reach(const PageView& v) {
    if (v.enlarge == Enlargement::Nearest || v.enlarge == Enlargement::Board) return 1.0;
    return Support(v.enlarge) * std::max(1.0, 1.0 / v.scale);
}

AxisTaps Taps(int32_t shownLength, int32_t pageLength, const PageView& v, double offset) {
    AxisTaps a;
    const Enlargement e = v.enlarge == Enlargement::Board ? Enlargement::Bilinear : v.enlarge;
    const double widen = e == Enlargement::Nearest ? 1.0 : std::max(1.0, 1.0 / v.scale);
    const double reach = Support(e) * widen;
    a.taps = e == Enlargement::Nearest ? 1 : static_cast<int>(std::ceil(2 * reach)) + 1;
    a.index.assign(static_cast<std::size_t>(shownLength * a.taps), 0);
    a.weight.assign(a.index.size(), 0);
    for (int32_t i = 0; i < shownLength; ++i) {
        const double u = (i + 0.5 - offset) / v.scale - 0.5;
        const std::size_t at = static_cast<std::size_t>(i * a.taps);
        if (e == Enlargement::Nearest) {
            a.index[at] = std::clamp(static_cast<int32_t>(std::floor(u + 0.5)), 0, pageLength - 1);
            a.weight[at] = kOne;
            continue;
        }
        const auto first = static_cast<int32_t>(std::ceil(u - reach));
        std::array<double, 16> w{};
        double sum = 0;
        for (int t = 0; t < a.taps; ++t) {
            w[static_cast<std::size_t>(t)] = Kernel(e, (first + t - u) / widen);
            sum += w[static_cast<std::size_t>(t)];
        }
        int32_t total = 0, biggest = 0;
        for (int t = 0; t < a.taps; ++t) {
            const std::size_t k = at + static_cast<std::size_t>(t);
            a.index[k] = std::clamp(first + t, 0, pageLength - 1);
            a.weight[k] = static_cast<int32_t>(std::lround(w[static_cast<std::size_t>(t)] / sum * kOne));
            total += a.weight[k];
            if (a.weight[k] > a.weight[at + static_cast<std::size_t>(biggest)]) biggest = t;
        }
        a.weight[at + static_cast<std::size_t>(biggest)] += kOne - total;
    }
    return a;
}

// Writes the shown pixels of `area` with the view's filter: the page rows
// the area reads filtered along x first, then those along y.
void FilterArea(const Canvas& page, const PageView& v, const Rect& area, Canvas& shown) {
    const AxisTaps xs = Taps(shown.Width(), page.Width(), v, v.offsetX);
    const AxisTaps ys = Taps(shown.Height(), page.Height(), v, v.offsetY);
    int32_t rowFirst = page.Height(), rowLast = -1;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int t = 0; t < ys.taps; ++t) {
            const int32_t r = ys.index[static_cast<std::size_t>(y * ys.taps + t)];
            rowFirst = std::min(rowFirst, r);
            rowLast = std::max(rowLast, r);
        }
    const int32_t width = area.right - area.left;
    std::vector<int32_t> across(static_cast<std::size_t>((rowLast - rowFirst + 1) * width * 3));
    for (int32_t r = rowFirst; r <= rowLast; ++r)
        for (int32_t x = area.left; x < area.right; ++x) {
            int32_t c[3] = {0, 0, 0};
            for (int t = 0; t < xs.taps; ++t) {
                const std::size_t k = static_cast<std::size_t>(x * xs.taps + t);
                const uint32_t p = page.Pixel(xs.index[k], r);
                for (int ch = 0; ch < 3; ++ch) c[ch] += static_cast<int32_t>((p >> (8 * ch)) & 0xFFu) * xs.weight[k];
            }
            const std::size_t o = static_cast<std::size_t>(((r - rowFirst) * width + (x - area.left)) * 3);
            for (int ch = 0; ch < 3; ++ch) across[o + static_cast<std::size_t>(ch)] = c[ch] >> 6;  // 1/256
        }
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            int64_t c[3] = {0, 0, 0};
            for (int t = 0; t < ys.taps; ++t) {
                const std::size_t k = static_cast<std::size_t>(y * ys.taps + t);
                const std::size_t o =
                    static_cast<std::size_t>(((ys.index[k] - rowFirst) * width + (x - area.left)) * 3);
                for (int ch = 0; ch < 3; ++ch) c[ch] += static_cast<int64_t>(across[o + static_cast<std::size_t>(ch)]) * ys.weight[k];
            }
            uint32_t out = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const auto value = static_cast<int32_t>((c[ch] + (int64_t{1} << 21)) >> 22);
                out |= static_cast<uint32_t>(std::clamp(value, 0, 255)) << (8 * ch);
            }
            shown.SetPixel(x, y, out);
        }
}

// The view's colour change on the pixels of `area`.
void ChangeColours(const PageView& v, const Rect& area, Canvas& shown) {
    if (v.colourShift == 0 && v.gamma == 1.0) return;
    std::array<uint32_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double g = 255.0 * std::pow(i / 255.0, v.gamma);
        table[static_cast<std::size_t>(i)] =
            static_cast<uint32_t>(std::clamp(static_cast<int32_t>(std::lround(g)) + v.colourShift, 0, 255));
    }
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const uint32_t p = shown.Pixel(x, y);
            shown.SetPixel(x, y, table[p & 0xFFu] | table[(p >> 8) & 0xFFu] << 8 | table[(p >> 16) & 0xFFu] << 16);
        }
}

// The shown pixels of `area` from `page` as the view shows them.
void ShowArea(const Canvas& page, const PageView& v, const Rect& area, Canvas& shown) {
    const bool plain = v.enlarge == Enlargement::Board && v.offsetX == 0.0 && v.offsetY == 0.0;
    if (plain && v.scale == 1.0) {
        shown.Draw(page.Crop(area.left, area.top, area.right - area.left, area.bottom - area.top), area.left, area.top);
    } else if (plain) {
        ScaleArea(page, Weights(shown.Width(), page.Width(), v.scale), Weights(shown.Height(), page.Height(), v.scale),
                  area, shown);
    } else {
        FilterArea(page, v, area, shown);
    }
    ChangeColours(v, area, shown);
}

}  // namespace

bool EnlargementFromName(const std::string& name, Enlargement& out) {
    static constexpr std::array<const char*, 5> kNames = {"board", "nearest", "bilinear", "bicubic", "lanczos"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = static_cast<Enlargement>(i);
            return true;
        }
    return false;
}

int32_t ShownLength(int32_t length, double scale) { return static_cast<int32_t>(std::lround(length * scale)); }

Canvas ScalePage(const Canvas& page, double scale) { return ScalePage(page, PageView{scale}); }

Canvas ScalePage(const Canvas& page, const PageView& view) {
    if (view.IsExactCopy() || page.Width() == 0 || page.Height() == 0) return page;
    const int32_t w = ShownLength(page.Width(), view.scale);
    const int32_t h = ShownLength(page.Height(), view.scale);
    Canvas shown(w, h);
    ShowArea(page, view, Rect{0, 0, w, h}, shown);
    return shown;
}

Rect RescaleChanges(const Canvas& before, const Canvas& after, double scale, Canvas& shown) {
    return RescaleChanges(before, after, PageView{scale}, shown);
}

Rect RescaleChanges(const Canvas& before, const Canvas& after, const PageView& view, Canvas& shown) {
    const int32_t w = ShownLength(after.Width(), view.scale);
    const int32_t h = ShownLength(after.Height(), view.scale);
    if (before.Width() != after.Width() || before.Height() != after.Height() || shown.Width() != w ||
        shown.Height() != h) {
        shown = ScalePage(after, view);
        return Rect{0, 0, shown.Width(), shown.Height()};
    }
    Span pageX, pageY;
    ChangedBox(before, after, pageX, pageY);
    if (pageY.first >= pageY.last) return Rect{};
    const double reach = Reach(view);
    const Span x = ShownSpan(pageX, view.scale, reach, view.offsetX, w);
    const Span y = ShownSpan(pageY, view.scale, reach, view.offsetY, h);
    const Rect area{x.first, y.first, x.last, y.last};
    ShowArea(after, view, area, shown);
    return area;
}

Point PageToShown(Point page, double scale) { return PageToShown(page, PageView{scale}); }

Point PageToShown(Point page, const PageView& view) {
    // The shown pixel under the page pixel's centre, or the one before it
    // when that one's centre lies already past the page pixel (an offset
    // puts the page's centres on shown pixels' edges).
    auto along = [&](int32_t p, double offset) {
        const auto shown = static_cast<int32_t>(std::floor((p + 0.5) * view.scale + offset));
        return shown + 0.5 >= (p + 1) * view.scale + offset ? shown - 1 : shown;
    };
    return Point{along(page.x, view.offsetX), along(page.y, view.offsetY)};
}

Point ShownToPage(Point shown, double scale) { return ShownToPage(shown, PageView{scale}); }

Point ShownToPage(Point shown, const PageView& view) {
    return Point{static_cast<int32_t>(std::floor((shown.x + 0.5 - view.offsetX) / view.scale)),
                 static_cast<int32_t>(std::floor((shown.y + 0.5 - view.offsetY) / view.scale))};
}

}  // namespace tw::board
