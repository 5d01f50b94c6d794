#include "screen/template_match.h"

#include <algorithm>
#include <climits>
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
            // Only a spread below the best so far can win: a neighbourhood
            // is left as soon as it reaches that.
            const int32_t within = best.tolerance - kSteadyMargin;
            int32_t spread = 0;
            for (int32_t dy = -2; dy <= 2 && spread < within; ++dy) {
                const uint8_t* r = rows.Row(y + dy) + 3 * static_cast<std::size_t>(x - 2);
                for (int32_t i = 0; i < 15; ++i) spread = std::max(spread, std::abs(r[i] - c[i % 3]));
            }
            if (spread < within) {
                best = SteadyPixel{x, y, spread + kSteadyMargin};
                if (spread == 0) return best;  // nothing is steadier
            }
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
    const int32_t steadyTolerance = steady.tolerance + maxShift;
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
        for (int32_t i = 0; i < rowBytes; i += 3) {
            templSum[0] += row[i];
            templSum[1] += row[i + 1];
            templSum[2] += row[i + 2];
        }
    }
    // The table is kept for the template's height and one row more: the rows
    // a candidate row y reads (y and y + th) are always among them. Small
    // enough to stay in the heap, where the whole table of a large region was
    // a fresh block per search. Its sums are kept modulo 2^32: a rectangle's
    // sum (at most 255 per pixel of the template) comes out exact from the
    // wrapped corners.
    const int64_t pixels = static_cast<int64_t>(tw) * th;
    // Three channels' distances are summed in 32 bits: up to 765 per pixel
    // of the template (no template of a screen comes near the limit).
    if (pixels > int64_t{INT32_MAX} / 765) return false;
    const auto stride = static_cast<std::size_t>(width + 1) * 3;
    const auto ringRows = static_cast<std::size_t>(th) + 1;
    const auto places = static_cast<std::size_t>(width - tw + 1);
    std::vector<uint32_t> table(stride * ringRows, 0);  // row 0, and every row's first column, stay 0
    // Per place of a candidate row: its sums' distance from the template's
    // (without a drift allowed).
    std::vector<int32_t> apart(places);
    std::size_t ringTop = 0;  // where table row y (the candidate row's top) is in the ring
    auto ringRow = [&](std::size_t slot) { return table.data() + slot * stride; };
    // Table rows 0 .. th first, then one more per candidate row.
    auto buildRow = [&](int32_t r, std::size_t slot, std::size_t aboveSlot) {
        const uint8_t* row = area.Row(r);
        const uint32_t* above = ringRow(aboveSlot);
        uint32_t* here = ringRow(slot);
        uint32_t b = 0, g = 0, red = 0;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            b += row[3 * x];
            g += row[3 * x + 1];
            red += row[3 * x + 2];
            here[3 * x + 3] = above[3 * x + 3] + b;
            here[3 * x + 4] = above[3 * x + 4] + g;
            here[3 * x + 5] = above[3 * x + 5] + red;
        }
    };
    for (int32_t r = 0; r < th; ++r) buildRow(r, static_cast<std::size_t>(r) + 1, static_cast<std::size_t>(r));
    // The template's sums repeated for every place of a row, and each
    // channel's distance there.
    std::vector<int32_t> templSums(maxShift == 0 ? 3 * places : 0);
    for (std::size_t i = 0; i < templSums.size(); ++i) templSums[i] = static_cast<int32_t>(templSum[i % 3]);
    std::vector<int32_t> channelApart(templSums.size());
    // With a drift allowed, each channel of a candidate is compared shifted
    // by the difference of its mean from the template's, up to maxShift.
    int32_t shift[3] = {0, 0, 0};
    auto shiftedApart = [&](const uint32_t* top, const uint32_t* bottom, std::size_t x) {
        const std::size_t l = 3 * x;
        const std::size_t r = 3 * (x + static_cast<std::size_t>(tw));
        int64_t sum = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int64_t d = static_cast<int64_t>(bottom[r + c] - bottom[l + c] - top[r + c] + top[l + c]) - templSum[c];
            const auto s = static_cast<int32_t>(std::clamp<int64_t>(
                (d >= 0 ? d + pixels / 2 : d - pixels / 2) / pixels, -maxShift, maxShift));
            shift[c] = s;
            sum += std::abs(d - pixels * s);
        }
        return sum;
    };
    for (int32_t y = 0; y <= height - th; ++y) {
        if (y > 0) {
            // Table row y + th takes the slot of row y - 1, no longer read;
            // the row above it (y + th - 1) lies just before that slot.
            buildRow(y + th - 1, ringTop, (ringTop + ringRows - 1) % ringRows);
            ringTop = (ringTop + 1) % ringRows;
        }
        const uint32_t* top = ringRow(ringTop);
        const uint32_t* bottom = ringRow((ringTop + ringRows - 1) % ringRows);
        if (maxShift == 0) {
            // Channel by channel over the row (contiguous, vectorised), then
            // the three channels of each place added.
            const std::size_t span = 3 * static_cast<std::size_t>(tw);
            const uint32_t* __restrict tl = top;
            const uint32_t* __restrict tr = top + span;
            const uint32_t* __restrict bl = bottom;
            const uint32_t* __restrict br = bottom + span;
            const int32_t* __restrict sums = templSums.data();
            int32_t* __restrict d = channelApart.data();
            for (std::size_t i = 0; i < 3 * places; ++i) {
                d[i] = std::abs(static_cast<int32_t>(br[i] - bl[i] - tr[i] + tl[i]) - sums[i]);
            }
            for (std::size_t x = 0; x < places; ++x) apart[x] = d[3 * x] + d[3 * x + 1] + d[3 * x + 2];
        }
        for (std::size_t x = 0; x < places; ++x) {
            if (maxShift == 0 && apart[x] >= best) continue;
            if (steadyColour != nullptr) {
                const uint8_t* a = area.Row(y + steady.y) + 3 * (x + static_cast<std::size_t>(steady.x));
                if (!ChannelMatches(a[0], steadyColour[0], steadyTolerance) ||
                    !ChannelMatches(a[1], steadyColour[1], steadyTolerance) ||
                    !ChannelMatches(a[2], steadyColour[2], steadyTolerance))
                    continue;
            }
            if (maxShift > 0 && shiftedApart(top, bottom, x) >= best) continue;
            int64_t sum = 0;
            for (int32_t k = 0; k < th && sum < best; ++k) {
                const uint8_t* a = area.Row(y + k) + 3 * x;
                const uint8_t* t = templ.Row(k);
                if (maxShift == 0) {
                    int32_t rowSum = 0;
                    for (int32_t i = 0; i < rowBytes; ++i) rowSum += std::abs(a[i] - t[i]);
                    sum += rowSum;
                } else {
                    for (int32_t i = 0; i < rowBytes; i += 3) {
                        for (int32_t c = 0; c < 3; ++c) sum += std::abs(a[i + c] - t[i + c] - shift[c]);
                    }
                }
            }
            if (sum < best) {
                best = sum;
                any = true;
                centre = Point{static_cast<int32_t>(x) + tw / 2, y + th / 2};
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
