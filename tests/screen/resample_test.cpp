// Undoing a display scale: the mapping between 100 % and capture pixels, and
// area averaging of a capture back to 100 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "screen/template_match.h"
#include "screen/resample.h"
#include "tests/screen/picture_desktop.h"

namespace tw {
namespace {

using test::MakePicture;
using test::PixelOf;
using test::PutPixel;

// ResamplePicture on the pixels of a bitmap, given back as pixels.
BitmapBits ResampleBits(const BitmapBits& source, const DisplayScale& scale, const Rect& out) {
    test::PictureDesktop desk;
    CxImage from;
    CxImage into;
    BitmapBits result;
    if (!from.FromBitmap(desk, desk.Add(source)) || !ResamplePicture(from, scale, out, into)) return result;
    desk.ReadBitmap(into.ToBitmap(desk), result);
    return result;
}

constexpr DisplayScale kScales[] = {
    {1.25, 0.0, 0.0}, {1.25, 0.75, 0.5}, {1.5, 1.0, 0.0}, {1.75, 0.25, 1.5}, {2.0, 1.0, 1.0}, {1.1, 0.3, 0.9},
};

TEST(DisplayScale, CapturePointsOfEveryPixelMapBack) {
    for (const DisplayScale& s : kScales) {
        for (int32_t p = 0; p < 300; ++p) {
            const Point c = s.ToCapture(Point{p, p});
            EXPECT_EQ(s.FromCapture(c), (Point{p, p})) << s.factor << " pixel " << p;
            // The inclusive rectangle of one pixel covers its span and no more
            // than one capture pixel beyond each edge.
            const Rect r = s.ToCapture(Rect{p, p, p, p});
            EXPECT_LE(r.left, s.originX + p * s.factor);
            EXPECT_GE(r.right + 1, s.originX + (p + 1) * s.factor);
            EXPECT_LE(r.right - r.left + 1, static_cast<int32_t>(s.factor) + 2);
        }
    }
}

TEST(DisplayScale, NativeChangesNothing) {
    const DisplayScale native;
    EXPECT_TRUE(native.IsNative());
    EXPECT_EQ(native.ToCapture(Point{17, -4}), (Point{17, -4}));
    EXPECT_EQ(native.ToCapture(Rect{3, 4, 50, 60}), (Rect{3, 4, 50, 60}));
    EXPECT_EQ(native.FromCapture(Point{9, 8}), (Point{9, 8}));
    EXPECT_FALSE((DisplayScale{1.0, 0.5, 0.0}).IsNative());
}

// A 100 % picture with a pixel pattern, enlarged by an integer factor as a
// plain copy of every pixel: area averaging must give the pattern back.
TEST(Resample, AveragingUndoesAnIntegerEnlargement) {
    BitmapBits page = MakePicture(9, 7);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 9; ++x) PutPixel(page, x, y, static_cast<ColourRef>((x * 29 + y * 71) * 0x010305));
    for (const int32_t factor : {2, 3}) {
        for (const int32_t shift : {0, 1}) {
            BitmapBits capture = MakePicture(9 * factor + shift, 7 * factor + shift, 24, 0x123456);
            for (int32_t y = 0; y < 7 * factor; ++y)
                for (int32_t x = 0; x < 9 * factor; ++x) PutPixel(capture, x + shift, y + shift, PixelOf(page, x / factor, y / factor));
            const DisplayScale s{static_cast<double>(factor), static_cast<double>(shift), static_cast<double>(shift)};
            const BitmapBits back = ResampleBits(capture, s, Rect{0, 0, 8, 6});
            ASSERT_EQ(back.width, 9);
            ASSERT_EQ(back.height, 7);
            for (int32_t y = 0; y < 7; ++y)
                for (int32_t x = 0; x < 9; ++x)
                    EXPECT_EQ(PixelOf(back, x, y), PixelOf(page, x, y)) << factor << " shift " << shift << " at " << x << "," << y;
        }
    }
}

TEST(Resample, MixesThePixelsASpanCoversByArea) {
    // At 1.25, 100 % pixel 0 covers capture pixels [0, 1.25) and pixel 1
    // covers [1.25, 2.5); capture pixel 1 is black, the rest white.
    BitmapBits capture = MakePicture(5, 3, 24, 0xFFFFFF);
    for (int32_t y = 0; y < 3; ++y) PutPixel(capture, 1, y, 0x000000);
    const BitmapBits out = ResampleBits(capture, DisplayScale{1.25, 0.0, 0.0}, Rect{0, 0, 3, 0});
    ASSERT_EQ(out.width, 4);
    // Pixel 0: [0, 1.25) = 1.0 white + 0.25 black -> 255 * 0.8 = 204.
    EXPECT_EQ(PixelOf(out, 0, 0), 0xCCCCCCu);
    // Pixel 1: [1.25, 2.5) = 0.75 black + 0.5 white -> 255 * 0.4 = 102.
    EXPECT_EQ(PixelOf(out, 1, 0), 0x666666u);
    // Flat white stays exactly white.
    EXPECT_EQ(PixelOf(out, 3, 0), 0xFFFFFFu);
    // A palette picture is not resampled.
    EXPECT_EQ(ResampleBits(MakePicture(4, 4, 8), DisplayScale{1.5, 0, 0}, Rect{0, 0, 1, 1}).width, 0);
}

// Every 100 % pixel is the weighted mean of the capture pixels its span
// covers: the product of each one's shares along x and y (in 1/4096, the
// leftover of rounding on an axis going to its largest share), summed and
// rounded, black outside the capture. Compared with that sum written out,
// pixel by pixel, at scales that take one to five capture pixels per axis,
// grids at any phase and rectangles reaching past the capture.
TEST(Resample, EveryPixelIsTheWeightedSumOfItsSpan) {
    constexpr int64_t kUnit = 4096;
    struct Share {
        int32_t pixel;
        int64_t weight;
    };
    auto shares = [&](int32_t k, double factor, double origin) {
        const double a = origin + k * factor;
        const double b = a + factor;
        std::vector<Share> out;
        int64_t sum = 0;
        for (auto i = static_cast<int32_t>(std::floor(a)); i < static_cast<int32_t>(std::ceil(b)); ++i) {
            const double overlap = std::min<double>(b, i + 1) - std::max<double>(a, i);
            out.push_back({i, std::lround(overlap / factor * static_cast<double>(kUnit))});
            sum += out.back().weight;
        }
        std::max_element(out.begin(), out.end(), [](const Share& l, const Share& r) { return l.weight < r.weight; })
            ->weight += kUnit - sum;
        return out;
    };
    std::mt19937 random(29);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    for (const double factor : {0.8, 1.1, 1.375, 1.83, 2.5, 3.0, 3.3, 4.6}) {
        for (int trial = 0; trial < 6; ++trial) {
            const int32_t cw = 1 + below(60), ch = 1 + below(40);
            BitmapBits capture = MakePicture(cw, ch, 24, 0);
            for (int32_t y = 0; y < ch; ++y)
                for (int32_t x = 0; x < cw; ++x)
                    PutPixel(capture, x, y, trial % 2 == 0 ? static_cast<ColourRef>(random() & 0xFFFFFF) : 0xFFFFFF);
            const DisplayScale s{factor, below(100) / 100.0 * factor, below(100) / 100.0 * factor};
            const int32_t left = below(5) - 2, top = below(5) - 2;
            const Rect out{left, top, left + below(30), top + below(20)};
            const BitmapBits got = ResampleBits(capture, s, out);
            ASSERT_EQ(got.width, out.right - out.left + 1) << factor;
            for (int32_t oy = out.top; oy <= out.bottom; ++oy) {
                for (int32_t ox = out.left; ox <= out.right; ++ox) {
                    ColourRef expected = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        int64_t sum = kUnit * kUnit / 2;
                        for (const Share& sy : shares(oy, factor, s.originY)) {
                            for (const Share& sx : shares(ox, factor, s.originX)) {
                                if (sx.pixel < 0 || sx.pixel >= cw || sy.pixel < 0 || sy.pixel >= ch) continue;
                                sum += sx.weight * sy.weight * ((PixelOf(capture, sx.pixel, sy.pixel) >> shift) & 0xFF);
                            }
                        }
                        expected |= static_cast<ColourRef>(std::min<int64_t>(255, sum / (kUnit * kUnit))) << shift;
                    }
                    ASSERT_EQ(PixelOf(got, ox - out.left, oy - out.top), expected)
                        << "scale " << factor << " trial " << trial << " at " << ox << "," << oy;
                }
            }
        }
    }
}

TEST(Resample, NativeFrameIsKeptAndScaledFrameIsAHundredPercentPicture) {
    test::PictureDesktop desk;
    desk.screen = MakePicture(100, 80, 24, 0x405060);
    Frame captured = FrameFromCapture(desk, 7, Rect{0, 0, 49, 39}, Rect{0, 0, 49, 39}, desk.CaptureScreen(0, 0, 50, 40));
    const CxImage* picture = captured.Pixels();
    ASSERT_NE(picture, nullptr);
    Frame same = ResampleFrame(std::move(captured), DisplayScale{});
    EXPECT_EQ(same.Pixels(), picture);
    EXPECT_TRUE(same.Scale().IsNative());

    const DisplayScale s{1.25, 0.5, 0.0};
    const Frame scaled = ResampleFrame(std::move(same), s);
    EXPECT_EQ(scaled.Scale(), s);
    EXPECT_EQ(scaled.Window(), 7u);
    ASSERT_NE(scaled.Pixels(), nullptr);
    const BitmapBits bits = scaled.Pixels()->ToBits();
    EXPECT_EQ(bits.width, 39);   // (50 - 0.5) / 1.25
    EXPECT_EQ(bits.height, 32);  // 40 / 1.25
    EXPECT_EQ(PixelOf(bits, 20, 20), 0x405060u);
    EXPECT_EQ(desk.LiveBitmaps(), 0u);
}

// The search for smoothed frames takes the closest candidate within the
// mean limit, not the first.
TEST(SmoothedMatch, ClosestCandidateWithinTheMeanLimitWins) {
    test::PictureDesktop desk;
    BitmapBits templ = MakePicture(3, 3, 24, 0x202020);
    PutPixel(templ, 1, 1, 0xE0E0E0);
    const struct {
        int near;  // difference per channel of the first copy (at 2, 2)
        int far;   // of the second copy (at 12, 5)
        double limit;
        Point expected;  // centre, or (-1, -1): none
    } cases[] = {
        {8, 0, 20.0, {13, 6}},   // the exact copy wins though it comes later
        {8, 16, 20.0, {3, 3}},   // the closer one
        {8, 16, 5.0, {-1, -1}},  // neither within the limit
        {0, 0, 1.0, {3, 3}},     // a tie goes to the first in search order
    };
    for (const auto& c : cases) {
        BitmapBits area = MakePicture(20, 10, 24, 0x808080);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                const ColourRef t = PixelOf(templ, x, y);
                auto shifted = [&](int d) { return static_cast<ColourRef>(((t & 0xFF) + d) * 0x010101); };
                PutPixel(area, 2 + x, 2 + y, shifted(c.near));
                PutPixel(area, 12 + x, 5 + y, shifted(c.far));
            }
        CxImage a;
        CxImage t;
        a.FromBitmap(desk, desk.Add(area));
        t.FromBitmap(desk, desk.Add(templ));
        Point centre{-1, -1};
        double mean = -1;
        const bool found = MatchTemplateSmoothedIn(RowsOf(a), RowsOf(t), c.limit, centre, &mean);
        EXPECT_EQ(found, c.expected.x >= 0) << c.near << "/" << c.far;
        EXPECT_EQ(centre, c.expected) << c.near << "/" << c.far;
    }
}


// The search skips a place whose colour sums alone differ from the
// template's by at least the best so far; it must still pick exactly the
// place, and report the mean, that comparing every place pixel by pixel
// picks. Noisy templates (no steady pixel to look at first) on areas of
// flat patches and noise, with copies of the template planted more or less
// changed and shifted in colour, so that winners, ties and misses all occur;
// with a colour drift allowed or not (each channel of a place then compared
// shifted by its sums' difference per pixel, rounded, up to the drift).
TEST(SmoothedMatch, SkippingByColourSumsKeepsTheWinner) {
    std::mt19937 random(17);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    int found = 0, missed = 0;
    for (int trial = 0; trial < 300; ++trial) {
        test::PictureDesktop desk;
        const int32_t tw = 2 + below(8), th = 2 + below(8);
        const int32_t w = tw + below(40), h = th + below(30);
        BitmapBits templ = MakePicture(tw, th, 24, 0);
        for (int32_t y = 0; y < th; ++y)
            for (int32_t x = 0; x < tw; ++x) PutPixel(templ, x, y, static_cast<ColourRef>(random() & 0xFFFFFF));
        BitmapBits area = MakePicture(w, h, 24, static_cast<ColourRef>(random() & 0xFFFFFF));
        for (int patch = below(4); patch > 0; --patch) {
            const ColourRef colour = static_cast<ColourRef>(random() & 0xFFFFFF);
            const int32_t x0 = below(w), y0 = below(h), x1 = x0 + below(w - x0), y1 = y0 + below(h - y0);
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x) PutPixel(area, x, y, colour);
        }
        for (int noisy = below(w * h / 4); noisy > 0; --noisy)
            PutPixel(area, below(w), below(h), static_cast<ColourRef>(random() & 0xFFFFFF));
        for (int copy = below(3); copy > 0; --copy) {
            const int32_t cx = below(w - tw + 1), cy = below(h - th + 1), change = below(40), drift = below(17) - 8;
            for (int32_t y = 0; y < th; ++y)
                for (int32_t x = 0; x < tw; ++x) {
                    const ColourRef t = PixelOf(templ, x, y);
                    ColourRef changed = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const int v = std::clamp(static_cast<int>((t >> shift) & 0xFF) + drift + below(2 * change + 1) - change, 0, 255);
                        changed |= static_cast<ColourRef>(v) << shift;
                    }
                    PutPixel(area, cx + x, cy + y, changed);
                }
        }
        const double limit = 2.0 + below(60);
        CxImage a;
        CxImage t;
        a.FromBitmap(desk, desk.Add(area));
        t.FromBitmap(desk, desk.Add(templ));

        for (const int32_t maxShift : {0, 8}) {
            // Every place compared in full; the first of the closest wins.
            const int64_t channels = int64_t{3} * tw * th;
            const int64_t pixels = int64_t{tw} * th;
            const auto allowed = static_cast<int64_t>(limit * static_cast<double>(channels));
            int64_t closest = allowed + 1;
            Point expected{-1, -1};
            for (int32_t y = 0; y + th <= h; ++y)
                for (int32_t x = 0; x + tw <= w; ++x) {
                    int64_t sum = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        auto channel = [&](const BitmapBits& p, int32_t px, int32_t py) {
                            return static_cast<int>((PixelOf(p, px, py) >> shift) & 0xFF);
                        };
                        int64_t apart = 0;
                        for (int32_t j = 0; j < th; ++j)
                            for (int32_t i = 0; i < tw; ++i) apart += channel(area, x + i, y + j) - channel(templ, i, j);
                        const int64_t rounded = (apart >= 0 ? apart + pixels / 2 : apart - pixels / 2) / pixels;
                        const int64_t s = std::clamp<int64_t>(rounded, -maxShift, maxShift);
                        for (int32_t j = 0; j < th; ++j)
                            for (int32_t i = 0; i < tw; ++i)
                                sum += std::abs(channel(area, x + i, y + j) - channel(templ, i, j) - s);
                    }
                    if (sum < closest) {
                        closest = sum;
                        expected = Point{x + tw / 2, y + th / 2};
                    }
                }

            Point centre{-1, -1};
            double mean = -1;
            const bool hit = MatchTemplateSmoothedIn(RowsOf(a), RowsOf(t), limit, centre, &mean, maxShift);
            ASSERT_EQ(hit, expected.x >= 0) << "trial " << trial << " drift up to " << maxShift;
            EXPECT_EQ(centre, expected) << "trial " << trial << " drift up to " << maxShift;
            if (hit) {
                EXPECT_DOUBLE_EQ(mean, static_cast<double>(closest) / static_cast<double>(channels))
                    << "trial " << trial << " drift up to " << maxShift;
                ++found;
            } else {
                ++missed;
            }
        }
    }
    // Both outcomes were met often enough to mean something.
    EXPECT_GT(found, 30);
    EXPECT_GT(missed, 30);
}

}  // namespace
}  // namespace tw
