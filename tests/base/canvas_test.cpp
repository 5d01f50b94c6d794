// The in-memory picture the artwork, the practice board and the simulated
// desktop draw on: clipping at every edge, the 0x00RRGGBB pixel format and the
// two ways of naming a rectangle.
#include "base/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace tw {
namespace {

// Pixel (x, y) of a w-wide canvas numbered row by row from 1.
Canvas Numbered(int32_t w, int32_t h) {
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) c.SetPixel(x, y, static_cast<uint32_t>(y * w + x + 1));
    return c;
}

int CountOf(const Canvas& c, uint32_t rgb) {
    int n = 0;
    for (uint32_t p : c.Pixels()) n += p == rgb ? 1 : 0;
    return n;
}

TEST(Canvas, OutsideReadsBlackAndIgnoresWritesAndTheTopByteIsDropped) {
    Canvas c(3, 2, 0xAB123456);
    EXPECT_EQ(c.Pixel(0, 0), 0x123456u);
    for (const Point p : {Point{-1, 0}, Point{3, 0}, Point{0, -1}, Point{0, 2}, Point{INT32_MIN, INT32_MAX}}) {
        c.SetPixel(p.x, p.y, 0xFFFFFF);
        EXPECT_EQ(c.Pixel(p.x, p.y), 0u) << p.x << "," << p.y;
    }
    EXPECT_EQ(CountOf(c, 0x123456), 6);
    c.SetPixel(2, 1, 0xFF00FF00);
    c.Fill(0x01000001);
    EXPECT_EQ(CountOf(c, 0x000001), 6);
    EXPECT_TRUE(Canvas(0, 5).Pixels().empty());
    EXPECT_TRUE(Canvas(5, -1).Pixels().empty());
    EXPECT_EQ(Canvas(-3, 4).Width(), 0);
}

TEST(Canvas, FillRectClipsBothForms) {
    struct Case {
        const char* name;
        Rect rect;  // also given as x, y, w, h
        int filled;
    };
    const Case cases[] = {
        {"inside", {1, 1, 3, 2}, 2},
        {"over the top-left corner", {-5, -5, 2, 2}, 4},
        {"over the bottom-right corner", {8, 6, 20, 20}, 4},
        {"empty", {4, 4, 4, 9}, 0},
        {"turned around", {6, 6, 2, 2}, 0},
        {"everything and more", {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}, 80},
    };
    for (const Case& k : cases) {
        Canvas byRect(10, 8);
        byRect.FillRect(k.rect, 0xFF0000);
        EXPECT_EQ(CountOf(byRect, 0xFF0000), k.filled) << k.name;
        Canvas bySize(10, 8);
        bySize.FillRect(k.rect.left, k.rect.top, k.rect.right - k.rect.left, k.rect.bottom - k.rect.top, 0xFF0000);
        EXPECT_EQ(bySize, byRect) << k.name;
    }
    // A width that would run past the largest coordinate.
    Canvas far(4, 4);
    far.FillRect(2, 0, INT32_MAX, 1, 0x00FF00);
    EXPECT_EQ(CountOf(far, 0x00FF00), 2);
}

TEST(Canvas, DrawCopiesTheOverlapWithinTheClip) {
    const Canvas source = Numbered(3, 3);  // 1 2 3 / 4 5 6 / 7 8 9
    Canvas target(4, 4, 0xEEEEEE);
    target.Draw(source, -1, 1);
    EXPECT_EQ(target.Pixel(0, 1), 2u);
    EXPECT_EQ(target.Pixel(1, 3), 9u);
    EXPECT_EQ(target.Pixel(2, 1), 0xEEEEEEu);
    EXPECT_EQ(target.Pixel(0, 0), 0xEEEEEEu);

    Canvas clipped(4, 4, 0xEEEEEE);
    clipped.Draw(source, 0, 0, Rect{1, 1, 2, 4});
    EXPECT_EQ(CountOf(clipped, 0xEEEEEE), 14);
    EXPECT_EQ(clipped.Pixel(1, 1), 5u);
    EXPECT_EQ(clipped.Pixel(1, 2), 8u);

    Canvas untouched(4, 4, 0xEEEEEE);
    untouched.Draw(source, INT32_MAX, INT32_MIN);
    untouched.Draw(source, INT32_MIN, 0);
    untouched.Draw(source, 0, 0, Rect{3, 3, 1, 1});
    EXPECT_EQ(CountOf(untouched, 0xEEEEEE), 16);
}

TEST(Canvas, KeyedDrawBlendAndCrop) {
    Canvas stamp(2, 1);
    stamp.SetPixel(1, 0, 0x0000FF);
    Canvas target(3, 1, 0xFFFFFF);
    target.DrawKeyed(stamp, 1, 0, 0);
    EXPECT_EQ(target.Pixel(1, 0), 0xFFFFFFu);  // the key colour leaves what is under it
    EXPECT_EQ(target.Pixel(2, 0), 0x0000FFu);

    Canvas blend(1, 1, 0x000000);
    blend.Blend(0, 0, 0xFF8040, 0);
    EXPECT_EQ(blend.Pixel(0, 0), 0x000000u);
    blend.Blend(0, 0, 0xFF8040, 255);
    EXPECT_EQ(blend.Pixel(0, 0), 0xFF8040u);
    blend.Fill(0x000000);
    blend.Blend(0, 0, 0xFF8040, 128);
    EXPECT_EQ(blend.Pixel(0, 0), 0x7F4020u);  // weight 128/256 of each channel, rounded down
    blend.Blend(0, 0, 0xFFFFFF, 999);  // clamped to 255
    EXPECT_EQ(blend.Pixel(0, 0), 0xFFFFFFu);

    const Canvas crop = Numbered(3, 3).Crop(1, 2, 3, 2);
    ASSERT_EQ(crop.Width(), 3);
    ASSERT_EQ(crop.Height(), 2);
    EXPECT_EQ(crop.Pixel(0, 0), 8u);
    EXPECT_EQ(crop.Pixel(1, 0), 9u);
    EXPECT_EQ(CountOf(crop, 0), 4);  // beyond the right and bottom edges
}

TEST(Canvas, ColourRefsSwapRedAndBlue) {
    static_assert(RgbFromColourRef(0x00332211) == 0x112233);
    static_assert(ColourRefFromRgb(0x00112233) == 0x332211);
    EXPECT_EQ(ColourRefFromRgb(RgbFromColourRef(0x00ABCDEF)), 0x00ABCDEFu);
}

}  // namespace
}  // namespace tw
