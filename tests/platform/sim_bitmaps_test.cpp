/*
 * Exercises the simulated desktop's bitmaps: creating them from raw bits, reading them back,
 * copying between them, loading them as resources and counting those still alive. Pictures are
 * drawn on a Canvas or written as raw rows, handed to the desktop, and compared through
 * BitmapCanvas or ReadBitmap. A Canvas counts its rows from the top while raw rows begin with the
 * bottom one, so the same pixel has a different row number in each view. Id 0 means that no bitmap
 * was made; other bitmaps count as live until DeleteBitmap.
 */
#include <gtest/gtest.h>

#include "base/bmp_rows.h"
#include "platform/sim/sim_bitmap_bits.h"
#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

// A canvas whose pixel (x, y) is 0x00xxyy01: every pixel different.
Canvas Numbered(int32_t w, int32_t h) {
    // Holds for sizes up to 256 each way: a larger y would spill into the byte of x. The low 1
    // keeps pixel (0, 0) different from black.
    Canvas c(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            c.SetPixel(x, y, (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 1u);
    return c;
}

// The bitmap stays live in desk until the caller deletes it, which matters to the tests that check
// the live count.
BitmapId FromCanvas(SimDesktop& desk, const Canvas& c) {
    return desk.BitmapFromBits(BitsFromCanvas(c));
}

TEST(SimBitmaps, ReadGivesBottomUpRowsPaddedToFourBytes) {
    SimDesktop desk;
    Canvas c(3, 2);
    c.SetPixel(0, 0, 0x112233);  // top-left
    c.SetPixel(2, 1, 0xAABBCC);  // bottom-right
    const BitmapId b = FromCanvas(desk, c);
    BitmapBits bits;
    ASSERT_TRUE(desk.ReadBitmap(b, bits));
    EXPECT_EQ(bits.width, 3);
    EXPECT_EQ(bits.height, 2);
    EXPECT_EQ(bits.bitsPerPixel, 24);
    ASSERT_EQ(bits.rows.size(), 24u);  // two rows of 9 bytes padded to 12
    // Bottom row first; its last pixel in blue, green, red order.
    EXPECT_EQ(bits.rows[6], 0xCC);
    // A pixel takes three bytes, so pixel 2 of the bottom row fills bytes 6 to 8, and bytes 9 to
    // 11 are padding.
    EXPECT_EQ(bits.rows[7], 0xBB);
    EXPECT_EQ(bits.rows[8], 0xAA);
    // The top row starts at byte 12.
    EXPECT_EQ(bits.rows[12], 0x33);
    EXPECT_EQ(bits.rows[13], 0x22);
    EXPECT_EQ(bits.rows[14], 0x11);
    EXPECT_EQ(bits.rows[9], 0);  // padding
    desk.DeleteBitmap(b);
}

TEST(SimBitmaps, CopyLeavesOutWhatLiesOutsideEitherBitmap) {
    // dx, dy is a position in the 6 by 6 target, sx, sy one in the 8 by 7 source, and w, h the
    // size of the block. Several cases reach over an edge, where only the overlapping part may be
    // copied and nothing may shift.
    const struct {
        const char* name;
        int32_t dx, dy, sx, sy, w, h;
    } cases[] = {
        {"inside", 1, 1, 2, 2, 3, 3},
        {"source starts left and above", 0, 0, -2, -1, 4, 4},
        {"source runs past its right and bottom", 2, 2, 6, 5, 5, 5},
        {"target starts left and above", -3, -2, 0, 0, 6, 6},
        {"target runs past its right and bottom", 4, 5, 0, 0, 8, 8},
        {"nothing overlaps", 10, 10, 0, 0, 3, 3},
        {"empty size", 0, 0, 0, 0, 0, 5},
        {"negative size", 0, 0, 0, 0, -3, 5},
    };
    const Canvas source = Numbered(8, 7);
    for (const auto& c : cases) {
        // A new desktop and target for each case, so pixels copied by one cannot pass for
        // untouched ones in the next.
        SimDesktop desk;
        const BitmapId src = FromCanvas(desk, source);
        const BitmapId dst = desk.BitmapFromBits(BitsFromCanvas(Canvas(6, 6, 0xEEEEEE)));
        desk.CopyBitmap(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h);
        const Canvas out = desk.BitmapCanvas(dst);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 6; ++x) {
                const int32_t i = x - c.dx, j = y - c.dy;  // position in the copied block
                // Works out each target pixel independently of how the copy clips. With the source
                // starting at (-2, -1), target (0, 0) would need source (-2, -1) and keeps its
                // grey, while target (2, 1) gets source (0, 0). A zero or negative size fails i <
                // c.w for each i >= 0, so nothing counts as copied.
                const bool copied = i >= 0 && j >= 0 && i < c.w && j < c.h &&
                                    source.Contains(c.sx + i, c.sy + j);
                const uint32_t expected = copied ? source.Pixel(c.sx + i, c.sy + j) : 0xEEEEEEu;
                ASSERT_EQ(out.Pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(SimBitmaps, CopyWithinOneBitmapSeesTheOldPixels) {
    SimDesktop desk;
    const Canvas source = Numbered(5, 1);
    const BitmapId b = FromCanvas(desk, source);
    // Source and target overlap by three pixels. Copying pixel by pixel from the left would read
    // pixels already overwritten and spread pixel 0 over the whole row.
    desk.CopyBitmap(b, 1, 0, b, 0, 0, 4, 1);
    const Canvas out = desk.BitmapCanvas(b);
    EXPECT_EQ(out.Pixel(0, 0), source.Pixel(0, 0));
    for (int32_t x = 1; x < 5; ++x) EXPECT_EQ(out.Pixel(x, 0), source.Pixel(x - 1, 0)) << x;
}

TEST(SimBitmaps, PaletteBitsReadBackAsTheyWereMade) {
    for (int depth : {1, 4, 8}) {
        SimDesktop desk;
        BitmapBits bits;
        bits.width = 13;
        bits.height = 3;
        bits.bitsPerPixel = depth;
        bits.palette = {0x000000, 0xFFFFFF};
        // One bit can only choose between two colours, so the third entry exists for depths 4 and
        // 8 alone.
        if (depth > 1) bits.palette.push_back(0x3366CC);
        // Rows are padded to four bytes: 13 pixels take 4 bytes at depth 1, 8 at depth 4 and 16 at
        // depth 8.
        const auto stride = static_cast<std::size_t>(BmpRowStride(13, depth));
        bits.rows.assign(static_cast<size_t>(stride) * 3, 0);
        // Bottom row: pixel 0 white; top row: last pixel index 1 too.
        if (depth == 8) bits.rows[0] = 1, bits.rows[2 * stride + 12] = 1, bits.rows[5] = 2;
        // Two pixels share a byte with the left one in the high half. Pixel 12 is thus the high
        // half of byte 6, and pixel 5 the low half of byte 2, which gets index 2.
        if (depth == 4) bits.rows[0] = 0x10, bits.rows[2 * stride + 6] = 0x10, bits.rows[2] = 0x02;
        // The highest bit is the leftmost pixel, so pixel 12 is the fifth bit of byte 1: 0x80 >> 4
        // is 0x08.
        if (depth == 1) bits.rows[0] = 0x80, bits.rows[2 * stride + 1] = 0x08;
        const BitmapId b = desk.BitmapFromBits(bits);
        ASSERT_NE(b, 0u) << depth;
        int32_t w = 0, h = 0;
        int bpp = 0;
        ASSERT_TRUE(desk.BitmapInfo(b, w, h, bpp));
        EXPECT_EQ(bpp, depth);
        BitmapBits back;
        ASSERT_TRUE(desk.ReadBitmap(b, back));
        EXPECT_EQ(back.bitsPerPixel, depth);
        EXPECT_EQ(back.palette, bits.palette);
        EXPECT_EQ(back.rows, bits.rows) << depth;
        const Canvas colours = desk.BitmapCanvas(b);
        // Canvas row 2 is the first raw row, and canvas row 0 begins at 2 * stride.
        EXPECT_EQ(colours.Pixel(0, 2), 0xFFFFFFu) << depth;   // bottom-left
        EXPECT_EQ(colours.Pixel(12, 0), 0xFFFFFFu) << depth;  // top-right
        EXPECT_EQ(colours.Pixel(1, 1), 0u) << depth;
        if (depth > 1) {
            EXPECT_EQ(colours.Pixel(5, 2), 0x3366CCu) << depth;
        }
    }
}

TEST(SimBitmaps, InvalidBitsMakeNoBitmap) {
    BitmapBits good = BitsFromCanvas(Canvas(4, 4, 0x123456));
    const struct {
        const char* name;
        void (*spoil)(BitmapBits&);
    } cases[] = {
        {"zero width", [](BitmapBits& b) { b.width = 0; }},
        {"negative height", [](BitmapBits& b) { b.height = -4; }},
        {"unknown depth", [](BitmapBits& b) { b.bitsPerPixel = 16; }},
        {"rows too short", [](BitmapBits& b) { b.rows.resize(b.rows.size() - 1); }},
        {"palette depth without palette", [](BitmapBits& b) { b.bitsPerPixel = 8; }},
        {"palette too long", [](BitmapBits& b) { b.bitsPerPixel = 1; b.palette.assign(3, 0); }},
    };
    SimDesktop desk;
    for (const auto& c : cases) {
        // Each case spoils one thing in a fresh copy of 4 by 4 pixels at 24 bits, whose rows take
        // 48 bytes. At depth 8 those rows are more than long enough, so the missing palette is
        // what must be refused; at depth 1 it is the third colour.
        BitmapBits bits = good;
        c.spoil(bits);
        EXPECT_EQ(desk.BitmapFromBits(bits), 0u) << c.name;
        EXPECT_FALSE(desk.AddBitmapResource(1, bits)) << c.name;
    }
    // A refused attempt must not leave a bitmap behind, neither from the bits nor from the
    // resource.
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
    EXPECT_EQ(desk.CreateBitmap(0, 5), 0u);
    EXPECT_EQ(desk.CreateBitmap(5, -1), 0u);
}

TEST(SimBitmaps, LiveCountShowsForgottenBitmaps) {
    SimDesktop desk;
    const BitmapId a = desk.CreateBitmap(4, 4);
    const BitmapId b = desk.CaptureScreen(0, 0, 4, 4);
    const BitmapId c = FromCanvas(desk, Canvas(2, 2));
    // Blank, captured and converted bitmaps count alike, and each has to be deleted by whoever
    // asked for it.
    EXPECT_EQ(desk.LiveBitmapCount(), 3u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    desk.DeleteBitmap(b);
    desk.DeleteBitmap(b);  // twice: harmless
    EXPECT_EQ(desk.LiveBitmapCount(), 2u);
    int32_t w = 0, h = 0;
    int bpp = 0;
    // A deleted id is no longer known: both queries return false instead of describing the old
    // bitmap.
    EXPECT_FALSE(desk.BitmapInfo(b, w, h, bpp));
    BitmapBits bits;
    EXPECT_FALSE(desk.ReadBitmap(b, bits));
    ASSERT_TRUE(desk.BitmapInfo(a, w, h, bpp));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(bpp, 24);
    desk.DeleteBitmap(a);
    desk.DeleteBitmap(c);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

TEST(SimBitmaps, ResourcesLoadAsNewDisplayBitmaps) {
    SimDesktop desk;
    // An id that was never added loads as 0.
    EXPECT_EQ(desk.LoadBitmapResource(157), 0u);
    BitmapBits palette;
    palette.width = 2;
    palette.height = 1;
    palette.bitsPerPixel = 8;
    palette.palette = {0x000000, 0x00C000};
    // Two pixels with palette indexes 1 and 0, then two bytes of padding to fill the row to four.
    palette.rows = {1, 0, 0, 0};
    ASSERT_TRUE(desk.AddBitmapResource(157, palette));
    const BitmapId first = desk.LoadBitmapResource(157);
    const BitmapId second = desk.LoadBitmapResource(157);
    ASSERT_NE(first, 0u);
    // Each load makes a bitmap of its own, so both must be deleted before the live count is back
    // at zero.
    EXPECT_NE(first, second);
    int32_t w = 0, h = 0;
    int bpp = 0;
    ASSERT_TRUE(desk.BitmapInfo(first, w, h, bpp));
    // The resource was stored with 8 bits and a palette but loads with 24 bits, its indexes
    // already turned into colours.
    EXPECT_EQ(bpp, 24);
    const Canvas c = desk.BitmapCanvas(first);
    EXPECT_EQ(c.Pixel(0, 0), 0x00C000u);
    EXPECT_EQ(c.Pixel(1, 0), 0u);
    desk.DeleteBitmap(first);
    desk.DeleteBitmap(second);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

TEST(SimBitmaps, CopyingIntoAPaletteBitmapTakesTheNearestEntry) {
    SimDesktop desk;
    BitmapBits bits;
    bits.width = 2;
    bits.height = 1;
    bits.bitsPerPixel = 8;
    bits.palette = {0x000000, 0xFFFFFF};
    bits.rows = {0, 0, 0, 0};
    const BitmapId target = desk.BitmapFromBits(bits);
    Canvas c(2, 1);
    c.SetPixel(0, 0, 0xF0F0F0);
    c.SetPixel(1, 0, 0x101010);
    const BitmapId source = FromCanvas(desk, c);
    // The target can only hold its two palette colours. 0xF0 is 15 away from white and 240 from
    // black, so the first pixel turns white; 0x10 is 16 away from black and 239 from white, so the
    // second turns black.
    desk.CopyBitmap(target, 0, 0, source, 0, 0, 2, 1);
    const Canvas out = desk.BitmapCanvas(target);
    EXPECT_EQ(out.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(out.Pixel(1, 0), 0u);
}

}  // namespace
}  // namespace tw
