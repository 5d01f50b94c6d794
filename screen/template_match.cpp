#include "screen/template_match.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "screen/capture.h"
#include "screen/colour_classes.h"
#include "screen/colour_match.h"
#include "screen/pixel_rows.h"
#include "screen/region_picture.h"
#include "screen/screen_elements.h"

namespace tw {
namespace {

// Template row k (from the top) against area row y + k at column x.
bool TrueColourMatchAt(const PixelRows& area, const PixelRows& templ, int32_t rowBytes, int32_t x, int32_t y,
                       int32_t tolerance) {
    const std::size_t column = 3 * static_cast<std::size_t>(x);
    for (int32_t k = 0; k < templ.Height(); ++k) {
        const uint8_t* a = area.Row(y + k) + column;
        const uint8_t* t = templ.Row(k);
        for (int32_t i = 0; i < rowBytes; ++i) {
            if (!ChannelMatches(a[i], t[i], tolerance)) return false;
        }
    }
    return true;
}

}  // namespace

bool MatchTemplateIn(const PixelRows& area, const PixelRows& templ, int32_t tolerance, Point& centre) {
    const int32_t width = area.Width();
    const int32_t height = area.Height();
    const int32_t tw = templ.Width();
    const int32_t th = templ.Height();
    if (area.Empty() || templ.Empty()) return false;
    if (tw > width || th > height) return false;
    if (area.ExactColours() || templ.ExactColours()) tolerance = 0;

    const int32_t rowBytes = 3 * tw;
    // Most candidates already fail at the template's top-left pixel; a table
    // test of that pixel skips them before the full comparison.
    const uint8_t* corner = templ.Row(0);
    ColourClasses first;
    first.Add(static_cast<ColourRef>(corner[2]) | (static_cast<ColourRef>(corner[1]) << 8) |
                  (static_cast<ColourRef>(corner[0]) << 16),
              tolerance);
    for (int32_t y = 0; y <= height - th; ++y) {
        const uint8_t* row = area.Row(y);
        for (int32_t x = 0; x <= width - tw; ++x) {
            if (first.Of(row + 3 * static_cast<std::size_t>(x)) == 0) continue;
            if (TrueColourMatchAt(area, templ, rowBytes, x, y, tolerance)) {
                centre = Point{x + tw / 2, y + th / 2};
                return true;
            }
        }
    }
    return false;
}

namespace {

// A template pixel whose 5 x 5 neighbourhood is nearly one colour keeps that
// colour through any smoothing up to a 2-pixel blur: every candidate whose
// pixel there differs by more than the neighbourhood's own spread (plus a
// margin for rounding and phase) can be dropped at once.
struct SteadyPixel {
    int32_t x = -1, y = -1;
    int32_t tolerance = 255;
};

constexpr int32_t kSteadyMargin = 12;

SteadyPixel FindSteadyPixel(const PixelRows& rows, int32_t w, int32_t h) {
    SteadyPixel best;
    for (int32_t y = 2; y + 2 < h; ++y) {
        for (int32_t x = 2; x + 2 < w; ++x) {
            const uint8_t* c = rows.Row(y) + 3 * static_cast<std::size_t>(x);
            int32_t spread = 0;
            for (int32_t dy = -2; dy <= 2; ++dy) {
                const uint8_t* r = rows.Row(y + dy);
                for (int32_t dx = -2; dx <= 2; ++dx) {
                    const uint8_t* n = r + 3 * static_cast<std::size_t>(x + dx);
                    for (int i = 0; i < 3; ++i) spread = std::max(spread, std::abs(n[i] - c[i]));
                }
            }
            if (spread + kSteadyMargin < best.tolerance) best = SteadyPixel{x, y, spread + kSteadyMargin};
        }
    }
    return best;
}

}  // namespace

bool MatchTemplateSmoothedIn(const PixelRows& area, const PixelRows& templ, double meanLimit, Point& centre,
                             double* mean, int32_t maxShift) {
    const int32_t width = area.Width();
    const int32_t height = area.Height();
    const int32_t tw = templ.Width();
    const int32_t th = templ.Height();
    if (area.Empty() || templ.Empty() || tw > width || th > height) return false;
    if (area.ExactColours() || templ.ExactColours()) return false;
    const int32_t rowBytes = 3 * tw;
    const int64_t channels = static_cast<int64_t>(rowBytes) * th;
    const SteadyPixel steady = FindSteadyPixel(templ, tw, th);
    const uint8_t* steadyColour = steady.x < 0 ? nullptr : templ.Row(steady.y) + 3 * static_cast<std::size_t>(steady.x);
    // A candidate is dropped as soon as its sum passes the best so far.
    int64_t best = static_cast<int64_t>(meanLimit * static_cast<double>(channels)) + 1;
    bool any = false;
    // Each channel's sum over the template, and over every rectangle of the
    // area through its summed-area table: the difference of the two sums is
    // at most the candidate's sum of differences, so a candidate whose sums
    // differ by the best so far cannot win and is never compared pixel by
    // pixel. The winner is the same; most places of a searched region have
    // other colours than the template and go at this first look.
    int64_t templSum[3] = {0, 0, 0};
    for (int32_t k = 0; k < th; ++k) {
        const uint8_t* row = templ.Row(k);
        for (int32_t i = 0; i < rowBytes; ++i) templSum[i % 3] += row[i];
    }
    // The table is kept for the template's height and one row more: the rows
    // a candidate row y reads (y and y + th) are always among them. Small
    // enough to stay in the heap, where the whole table of a large region was
    // a fresh block per search.
    const auto stride = static_cast<std::size_t>(width + 1) * 3;
    const auto ringRows = static_cast<std::size_t>(th) + 1;
    std::vector<int64_t> table(stride * ringRows, 0);  // row 0, and every row's first column, stay 0
    auto tableRow = [&](int32_t r) { return table.data() + (static_cast<std::size_t>(r) % ringRows) * stride; };
    int32_t built = 0;  // table rows 0 .. built hold their sums
    auto buildTo = [&](int32_t last) {
        for (; built < last; ++built) {
            const uint8_t* row = area.Row(built);
            int64_t run[3] = {0, 0, 0};
            const int64_t* above = tableRow(built);
            int64_t* here = tableRow(built + 1);
            for (int32_t x = 0; x < width; ++x) {
                for (std::size_t c = 0; c < 3; ++c) {
                    run[c] += row[3 * static_cast<std::size_t>(x) + c];
                    here[3 * static_cast<std::size_t>(x + 1) + c] = above[3 * static_cast<std::size_t>(x + 1) + c] + run[c];
                }
            }
        }
    };
    // With a drift allowed, each channel of a candidate is compared shifted
    // by the difference of its mean from the template's, up to maxShift.
    const int64_t pixels = static_cast<int64_t>(tw) * th;
    int32_t shift[3] = {0, 0, 0};
    auto sumsApart = [&](int32_t x, int32_t y) {
        const int64_t* top = tableRow(y);
        const int64_t* bottom = tableRow(y + th);
        const std::size_t l = 3 * static_cast<std::size_t>(x);
        const std::size_t r = 3 * static_cast<std::size_t>(x + tw);
        int64_t apart = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int64_t sum = bottom[r + c] - bottom[l + c] - top[r + c] + top[l + c];
            const int64_t d = sum - templSum[c];
            if (maxShift > 0) {
                const auto s = static_cast<int32_t>(std::clamp<int64_t>(
                    (d >= 0 ? d + pixels / 2 : d - pixels / 2) / pixels, -maxShift, maxShift));
                shift[c] = s;
                apart += std::abs(d - pixels * s);
            } else {
                apart += std::abs(d);
            }
        }
        return apart;
    };
    for (int32_t y = 0; y <= height - th; ++y) {
        buildTo(y + th);
        for (int32_t x = 0; x <= width - tw; ++x) {
            if (steadyColour != nullptr) {
                const uint8_t* a = area.Row(y + steady.y) + 3 * static_cast<std::size_t>(x + steady.x);
                const int32_t tolerance = steady.tolerance + maxShift;
                if (!ChannelMatches(a[0], steadyColour[0], tolerance) ||
                    !ChannelMatches(a[1], steadyColour[1], tolerance) ||
                    !ChannelMatches(a[2], steadyColour[2], tolerance))
                    continue;
            }
            if (sumsApart(x, y) >= best) continue;
            int64_t sum = 0;
            for (int32_t k = 0; k < th && sum < best; ++k) {
                const uint8_t* a = area.Row(y + k) + 3 * static_cast<std::size_t>(x);
                const uint8_t* t = templ.Row(k);
                if (maxShift == 0) {
                    for (int32_t i = 0; i < rowBytes; ++i) sum += a[i] > t[i] ? a[i] - t[i] : t[i] - a[i];
                } else {
                    for (int32_t i = 0; i < rowBytes; i += 3) {
                        for (int32_t c = 0; c < 3; ++c) sum += std::abs(a[i + c] - t[i + c] - shift[c]);
                    }
                }
            }
            if (sum < best) {
                best = sum;
                any = true;
                centre = Point{x + tw / 2, y + th / 2};
            }
        }
    }
    if (any && mean != nullptr) *mean = static_cast<double>(best) / static_cast<double>(channels);
    return any;
}

bool MatchFrameTemplateIn(const PixelRows& area, const PixelRows& templ, int resourceId, int32_t tolerance,
                          bool smoothed, Point& centre) {
    if (smoothed) return MatchTemplateSmoothedIn(area, templ, SmoothedMeanLimit(resourceId), centre);
    return MatchTemplateIn(area, templ, tolerance, centre);
}

bool FindTemplate(const Frame& frame, TemplateSet& templates, int resourceId, const Rect& rect, int32_t tolerance,
                  Point& found) {
    return RegionPicture(frame, rect).FindTemplate(templates.Picture(resourceId), resourceId, tolerance, found);
}

bool FindTemplate(const Frame& frame, int resourceId, const Rect& rect, int32_t tolerance, Point& found) {
    return RegionPicture(frame, rect).FindTemplate(resourceId, tolerance, found);
}

}  // namespace tw
