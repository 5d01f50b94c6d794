#include "screen/resample.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <memory>
#include <vector>
#include <utility>

#include "screen/cximage.h"
#include "screen/pixel_rows.h"

namespace tw {
namespace {

// Weights in 1/kUnit; each 100 % pixel's weights add up to exactly kUnit.
constexpr int64_t kUnit = 1 << 12;

// The capture pixels one 100 % pixel covers along one axis and their share.
struct Taps {
    std::vector<int32_t> first;   // first capture index per output index
    std::vector<int32_t> count;   // number of capture indices
    std::vector<int32_t> weight;  // concatenated weights
    std::vector<std::size_t> at;  // where each output index's weights start
};

// Output pixel firstOut + k spans a to b in capture pixels, and a capture pixel's weight is its
// share of that span. With factor 1.25 and origin 0, pixel 1 spans 1.25 to 2.5: capture pixels 1
// and 2 overlap it by 0.75 and 0.5 and get 2458 and 1638 of 4096.
Taps AxisTaps(int32_t firstOut, int32_t outLength, double factor, double origin) {
    Taps taps;
    for (int32_t k = 0; k < outLength; ++k) {
        const double a = origin + (firstOut + k) * factor;
        const double b = a + factor;
        // A shifted origin can make a negative; floor still rounds down there, where a plain cast
        // would start one pixel late.
        const auto lo = static_cast<int32_t>(std::floor(a));
        const auto hi = static_cast<int32_t>(std::ceil(b));
        taps.first.push_back(lo);
        taps.count.push_back(hi - lo);
        taps.at.push_back(taps.weight.size());
        int64_t sum = 0;
        for (int32_t i = lo; i < hi; ++i) {
            const double overlap = std::min<double>(b, i + 1) - std::max<double>(a, i);
            const auto w = static_cast<int32_t>(std::lround(overlap / factor * kUnit));
            taps.weight.push_back(w);
            sum += w;
        }
        // Rounding leftovers go to the largest share, so flat areas stay exact.
        auto begin = taps.weight.begin() + static_cast<std::ptrdiff_t>(taps.at.back());
        *std::max_element(begin, taps.weight.end()) += static_cast<int32_t>(kUnit - sum);
    }
    return taps;
}


// The taps of every output column along x, made as many as the most any
// column takes (`count`): a column with fewer takes zero weights for
// neighbours inside the columns taken, so that one loop of a fixed length
// serves every column and sums the same.
struct PaddedTaps {
    int32_t count = 0;
    std::vector<uint32_t> start;   // first capture column per output column, from the first taken
    std::vector<uint32_t> weight;  // `count` per output column
};

PaddedTaps PadTaps(const Taps& xs, const std::vector<int32_t>& firstIn, const std::vector<int32_t>& countIn,
                   const std::vector<std::size_t>& weightAt, int32_t columnsFrom, int32_t columnsTo) {
    PaddedTaps padded;
    const std::size_t w = firstIn.size();
    for (std::size_t kx = 0; kx < w; ++kx) padded.count = std::max(padded.count, countIn[kx]);
    const int32_t width = columnsTo - columnsFrom;  // at least any column's count
    padded.start.resize(w);
    padded.weight.assign(w * static_cast<std::size_t>(padded.count), 0);
    for (std::size_t kx = 0; kx < w; ++kx) {
        if (countIn[kx] == 0) continue;
        const int32_t first = firstIn[kx] - columnsFrom;
        const int32_t start = std::min(first, width - padded.count);
        padded.start[kx] = static_cast<uint32_t>(start);
        uint32_t* weights = padded.weight.data() + kx * static_cast<std::size_t>(padded.count);
        for (int32_t i = 0; i < countIn[kx]; ++i) {
            weights[first - start + i] = static_cast<uint32_t>(xs.weight[weightAt[kx] + static_cast<std::size_t>(i)]);
        }
    }
    return padded;
}

// One output row from its column sums (3 per capture column): each pixel
// the weighted sum of its capture columns, rounded.
template <int32_t kCount>
void SumColumnsOf(const uint32_t* columns, const PaddedTaps& taps, int32_t count, int32_t w, uint8_t* dst) {
    const int32_t n = kCount > 0 ? kCount : count;
    constexpr auto kHalf = static_cast<uint32_t>(kUnit * kUnit / 2);
    constexpr auto kShift = std::countr_zero(static_cast<uint64_t>(kUnit * kUnit));
    const uint32_t* weights = taps.weight.data();
    for (std::size_t kx = 0; kx < static_cast<std::size_t>(w); ++kx, weights += n) {
        const uint32_t* c = columns + 3 * static_cast<std::size_t>(taps.start[kx]);
        uint32_t b = kHalf, g = kHalf, r = kHalf;
        for (int32_t i = 0; i < n; ++i) {
            b += weights[i] * c[3 * i];
            g += weights[i] * c[3 * i + 1];
            r += weights[i] * c[3 * i + 2];
        }
        dst[3 * kx] = static_cast<uint8_t>(std::min<uint32_t>(255, b >> kShift));
        dst[3 * kx + 1] = static_cast<uint8_t>(std::min<uint32_t>(255, g >> kShift));
        dst[3 * kx + 2] = static_cast<uint8_t>(std::min<uint32_t>(255, r >> kShift));
    }
}

void SumColumns(const uint32_t* columns, const PaddedTaps& taps, int32_t w, uint8_t* dst) {
    switch (taps.count) {
        case 2: return SumColumnsOf<2>(columns, taps, 2, w, dst);
        case 3: return SumColumnsOf<3>(columns, taps, 3, w, dst);
        case 4: return SumColumnsOf<4>(columns, taps, 4, w, dst);
        case 5: return SumColumnsOf<5>(columns, taps, 5, w, dst);
        default: return SumColumnsOf<0>(columns, taps, taps.count, w, dst);
    }
}

// The core of every resampling: `source` (24-bit rows, top first; capture
// pixels outside it count as black) to the 100 % pixels `out`, written into
// `into`'s rows (top first, each w pixels and zero padding up to `stride`).
void ResampleRows(const PixelRows& source, const DisplayScale& scale, const Rect& out, uint8_t* const* into,
                  std::size_t stride) {
    const int32_t w = out.right - out.left + 1;
    const int32_t h = out.bottom - out.top + 1;
    const Taps xs = AxisTaps(out.left, w, scale.factor, scale.originX);
    const Taps ys = AxisTaps(out.top, h, scale.factor, scale.originY);
    auto sourceRow = [&](int32_t y) -> const uint8_t* {
        if (y < 0 || y >= source.Height()) return nullptr;
        return source.Row(y);
    };
    // The taps inside the capture, per output column: those outside count
    // as black.
    std::vector<int32_t> firstIn(static_cast<std::size_t>(w)), countIn(static_cast<std::size_t>(w));
    std::vector<std::size_t> weightAt(static_cast<std::size_t>(w));
    int32_t columnsFrom = INT32_MAX, columnsTo = 0;  // the capture columns any output column takes
    for (std::size_t kx = 0; kx < static_cast<std::size_t>(w); ++kx) {
        const int32_t lo = std::max(xs.first[kx], 0);
        const int32_t hi = std::min(xs.first[kx] + xs.count[kx], source.Width());
        firstIn[kx] = lo;
        countIn[kx] = std::max(hi - lo, 0);
        weightAt[kx] = xs.at[kx] + static_cast<std::size_t>(lo - xs.first[kx]);
        if (countIn[kx] > 0) {
            columnsFrom = std::min(columnsFrom, lo);
            columnsTo = std::max(columnsTo, hi);
        }
    }
    if (columnsFrom >= columnsTo) columnsFrom = columnsTo = 0;
    // Each output row first sums its capture rows with their weights along
    // y over the columns taken (contiguous bytes, vectorised), then each
    // output pixel sums its capture columns along x: the same products as
    // the other order, so the same integers, with the per-tap work done once
    // per output row instead of once per capture row. A pixel's weights
    // make kUnit on each axis, so a column sum is at most 255 * kUnit and a
    // pixel's at most 255 * kUnit * kUnit (and the half for rounding):
    // within 32 bits.
    static_assert(255 * kUnit * kUnit + kUnit * kUnit / 2 <= int64_t{UINT32_MAX});
    const auto taken = static_cast<std::size_t>(columnsTo - columnsFrom) * 3;
    const std::size_t skipped = static_cast<std::size_t>(columnsFrom) * 3;
    std::vector<uint32_t> columns(taken);
    const std::size_t n = static_cast<std::size_t>(w) * 3;
    const PaddedTaps padded = PadTaps(xs, firstIn, countIn, weightAt, columnsFrom, columnsTo);
    // A row of zeros stands for the capture rows outside the capture, and
    // pads a group of rows: its weight is 0 as well.
    const std::vector<uint8_t> black(taken, 0);
    constexpr int32_t kGroup = 4;  // the capture rows one output row takes at scales up to 3
    for (int32_t oy = 0; oy < h; ++oy) {
        const auto ky = static_cast<std::size_t>(oy);
        uint32_t* __restrict column = columns.data();
        for (int32_t j0 = 0; j0 < std::max(ys.count[ky], 1); j0 += kGroup) {
            const uint8_t* p[kGroup];
            int16_t wy[kGroup];
            for (int32_t g = 0; g < kGroup; ++g) {
                const int32_t j = j0 + g;
                const uint8_t* row = j < ys.count[ky] ? sourceRow(ys.first[ky] + j) : nullptr;
                p[g] = row == nullptr ? black.data() : row + skipped;
                wy[g] = row == nullptr ? int16_t{0}
                                       : static_cast<int16_t>(ys.weight[ys.at[ky] + static_cast<std::size_t>(j)]);
            }
            const uint8_t* __restrict p0 = p[0];
            const uint8_t* __restrict p1 = p[1];
            const uint8_t* __restrict p2 = p[2];
            const uint8_t* __restrict p3 = p[3];
            // Weights and bytes both fit 16 bits: products of 16-bit lanes.
            const int32_t w0 = wy[0], w1 = wy[1], w2 = wy[2], w3 = wy[3];
            if (j0 == 0) {
                for (std::size_t i = 0; i < taken; ++i) {
                    column[i] = static_cast<uint32_t>(w0 * p0[i] + w1 * p1[i] + w2 * p2[i] + w3 * p3[i]);
                }
            } else {
                for (std::size_t i = 0; i < taken; ++i) {
                    column[i] += static_cast<uint32_t>(w0 * p0[i] + w1 * p1[i] + w2 * p2[i] + w3 * p3[i]);
                }
            }
        }
        SumColumns(columns.data(), padded, w, into[oy]);
        std::fill(into[oy] + n, into[oy] + stride, uint8_t{0});
    }
}

// ResampleRows into `into`, made at `out`'s size (in the block it has when
// that fits); false when it cannot be made.
bool ResampleIntoPicture(const PixelRows& source, const DisplayScale& scale, const Rect& out, CxImage& into) {
    const int32_t w = out.right - out.left + 1;
    const int32_t h = out.bottom - out.top + 1;
    if (w <= 0 || h <= 0 || into.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, CxImage::kTypeNone) == nullptr) {
        return false;
    }
    std::vector<uint8_t*> rows(static_cast<std::size_t>(h));
    for (int32_t y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = into.RowFromTop(y);
    ResampleRows(source, scale, out, rows.data(), into.RowStride());
    return true;
}

// Resamples the whole captured part of `captured` to `out` into `into`
// (made at out's size, in the block it has when that fits); false when the
// capture cannot be read or `out` is empty.
bool ResampleCaptureInto(const Frame& captured, const DisplayScale& scale, const Rect& out, CxImage& into) {
    PixelRows source;
    if (!captured.RowsIn(captured.Part(), source)) return false;
    // The same grid, seen from the taken part's corner.
    DisplayScale local = scale;
    local.originX -= captured.Part().left;
    local.originY -= captured.Part().top;
    return ResampleIntoPicture(source, local, out, into);
}

}  // namespace

bool ResamplePicture(const CxImage& source, const DisplayScale& scale, const Rect& out, CxImage& into) {
    if (source.HasPalette() || source.BitsPerPixel() != 24) return false;
    return ResampleIntoPicture(RowsOf(source), scale, out, into);
}

Frame ResampleFrame(Frame captured, const DisplayScale& scale) {
    if (scale.IsNative() || !captured.HasPicture()) return captured;
    return ResamplePart(captured, scale, Frame::WholeWindow(captured.ScreenRect(), scale));
}

namespace {

// `part` cut to the whole 100 % pixels of the captured window.
Rect InsideWindow(const Frame& captured, const DisplayScale& scale, const Rect& part) {
    const Rect whole = Frame::WholeWindow(captured.ScreenRect(), scale);
    return Rect{std::max(part.left, whole.left), std::max(part.top, whole.top), std::min(part.right, whole.right),
                std::min(part.bottom, whole.bottom)};
}

}  // namespace

Frame ResamplePart(const Frame& captured, const DisplayScale& scale, const Rect& part) {
    BitmapPort& bitmaps = captured.Bitmaps();
    const Rect out = InsideWindow(captured, scale, part);
    FrameMemory memory;
    memory.pixels = std::make_unique<CxImage>();
    if (!captured.HasPicture() || !ResampleCaptureInto(captured, scale, out, *memory.pixels)) {
        return Frame::Uncaptured(bitmaps, captured.Window(), captured.ScreenRect(), out, {}, scale);
    }
    return Frame(bitmaps, captured.Window(), captured.ScreenRect(), out, std::move(memory), scale);
}

Frame CaptureFrameAtScale(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part,
                          const DisplayScale& scale, Frame&& previous) {
    if (scale.IsNative()) return CaptureFrame(windows, bitmaps, window, part, std::move(previous));
    // Both the screen pixels and their 100 % picture are read into the
    // memory the previous cycle used.
    FrameMemory memory = previous.TakeMemory();
    FrameMemory raw;
    raw.pixels = std::move(memory.unscaled);
    raw.band = std::move(memory.band);
    Frame unscaled = Frame::Uncaptured(bitmaps, window, Rect{}, Rect{}, std::move(raw));
    // A pixel more on every side than the spans the 100 % pixels cover, so
    // rounding at the edges never averages in pixels that were not taken.
    const Rect under = scale.ToCapture(part);
    Frame captured = CaptureFrame(windows, bitmaps, window,
                                  Rect{under.left - 1, under.top - 1, under.right + 1, under.bottom + 1}, std::move(unscaled));
    const Rect out = InsideWindow(captured, scale, part);
    if (!memory.pixels) memory.pixels = std::make_unique<CxImage>();
    const bool resampled = captured.HasPicture() && ResampleCaptureInto(captured, scale, out, *memory.pixels);
    raw = captured.TakeMemory();
    memory.unscaled = std::move(raw.pixels);
    memory.band = std::move(raw.band);
    if (!resampled) {
        return Frame::Uncaptured(bitmaps, window, captured.ScreenRect(), out, std::move(memory), scale);
    }
    return Frame(bitmaps, window, captured.ScreenRect(), out, std::move(memory), scale);
}

// The pixels at both corners may be cut by the edge, so they are dropped even if one happens to
// fit. When both corners fall in pixel 10 the result is 11 to 9, an empty rectangle.
Rect WholePixelsIn(const Rect& capture, const DisplayScale& scale) {
    const Point first = scale.FromCapture(Point{capture.left, capture.top});
    const Point last = scale.FromCapture(Point{capture.right, capture.bottom});
    return Rect{first.x + 1, first.y + 1, last.x - 1, last.y - 1};
}

Frame ResampleRegion(const Frame& captured, const DisplayScale& scale, const Rect& capture, Point& origin) {
    BitmapPort& bitmaps = captured.Bitmaps();
    origin = scale.FromCapture(Point{capture.left, capture.top});
    // The capture's own rows where the region lies inside it (the search
    // tries every scale and phase on it, so nothing is copied for a trial);
    // otherwise a cut, black outside the capture.
    PixelRows source;
    CxImage cut;
    if (!captured.RowsIn(capture, source)) {
        if (!captured.CutPicture(capture, cut) || !cut.ExpandPalette()) return Frame(bitmaps);
        source = RowsOf(cut);
    }
    // The same grid, seen from the cut's corner.
    DisplayScale local = scale;
    local.originX = scale.originX + origin.x * scale.factor - capture.left;
    local.originY = scale.originY + origin.y * scale.factor - capture.top;
    if (local.originX < 0) {
        origin.x += 1;
        local.originX += scale.factor;
    }
    if (local.originY < 0) {
        origin.y += 1;
        local.originY += scale.factor;
    }
    const int32_t w = local.Length(source.Width(), local.originX);
    const int32_t h = local.Length(source.Height(), local.originY);
    FrameMemory memory;
    memory.pixels = std::make_unique<CxImage>();
    if (!ResampleIntoPicture(source, local, Rect{0, 0, w - 1, h - 1}, *memory.pixels)) {
        return Frame::Uncaptured(bitmaps, captured.Window(), captured.ScreenRect(), Rect{0, 0, -1, -1}, {}, scale);
    }
    return Frame(bitmaps, captured.Window(), captured.ScreenRect(), Rect{0, 0, w - 1, h - 1}, std::move(memory), scale);
}

}  // namespace tw
