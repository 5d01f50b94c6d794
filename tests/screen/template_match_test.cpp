#include "screen/template_match.h"

#include <gtest/gtest.h>

#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

// Blue is 64 here and 128 in the template, so plain background is never within the largest
// tolerance used, 25.
constexpr ColourRef kBackground = 0x00404040;

// The search on two window-system bitmaps as the analysis makes it: both
// read into pictures at the edge (a palette's colours meant exactly), then
// searched as views.
bool MatchBitmapsAsPictures(BitmapPort& bitmaps, BitmapId area, BitmapId templ, int32_t tolerance, Point& centre) {
    CxImage a;
    CxImage t;
    if (!a.FromBitmap(bitmaps, area) || !a.ExpandPalette() || !t.FromBitmap(bitmaps, templ) || !t.ExpandPalette()) {
        return false;
    }
    return MatchTemplateIn(RowsOf(a), RowsOf(t), tolerance, centre);
}

// A template whose pixels all differ from each other and from the background.
BitmapBits MakeTemplate(int32_t width, int32_t height) {
    BitmapBits t = test::MakePicture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            test::PutPixel(t, x, y, static_cast<ColourRef>(0x00800000 | ((y * 7 + 100) << 8) | (x * 5 + 60)));
    return t;
}

class TemplateMatch : public test::PixelTest {
protected:
    BitmapBits area = test::MakePicture(60, 30, 24, kBackground);
    BitmapBits templ = MakeTemplate(3, 2);
    int32_t tolerance = 0;

    bool Match(Point& centre) {
        const BitmapId a = desktop.Add(area);
        const BitmapId t = desktop.Add(templ);
        const bool found = MatchBitmapsAsPictures(desktop, a, t, tolerance, centre);
        desktop.DeleteBitmap(a);
        desktop.DeleteBitmap(t);
        return found;
    }
};

// The centre is the copy's top-left pixel plus half its size, rounded down: a 3 x 2 copy at (40,
// 5) gives (41, 6).
TEST_F(TemplateMatch, HigherTopRowWinsThenTheLeftOne) {
    Stamp(area, templ, 40, 5);
    Stamp(area, templ, 10, 12);
    Point centre;
    ASSERT_TRUE(Match(centre));
    EXPECT_EQ(centre, (Point{41, 6}));

    Stamp(area, templ, 20, 5);
    ASSERT_TRUE(Match(centre));
    EXPECT_EQ(centre, (Point{21, 6}));
}

TEST_F(TemplateMatch, MatchesAtTheFarCorner) {
    // 57 + 3 = 60 and 28 + 2 = 30: the last position where the template still fits.
    Stamp(area, templ, 57, 28);
    Point centre;
    ASSERT_TRUE(Match(centre));
    EXPECT_EQ(centre, (Point{58, 29}));
}

TEST_F(TemplateMatch, ToleranceIncludesBothEnds) {
    struct Case { int32_t tolerance; int32_t offset; bool found; };
    // At tolerance -1 even an exact copy fails, as no difference is below 0.
    const Case cases[] = {
        {25, 25, true}, {25, -25, true}, {25, 26, false}, {25, -26, false},
        {0, 0, true},   {0, 1, false},   {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tolerance " + std::to_string(c.tolerance) + " offset " + std::to_string(c.offset));
        area = test::MakePicture(60, 30, 24, kBackground);
        BitmapBits shifted = templ;
        for (uint8_t& byte : shifted.rows) byte = static_cast<uint8_t>(byte + c.offset);
        Stamp(area, shifted, 30, 10);
        tolerance = c.tolerance;
        Point centre{-7, -7};
        EXPECT_EQ(Match(centre), c.found);
        EXPECT_EQ(centre, (c.found ? Point{31, 11} : Point{-7, -7}));
    }
}

TEST_F(TemplateMatch, OneByteOffAnywhereFailsAtToleranceZero) {
    // Byte 10, for example, is the green of the first pixel in the second row: x = 30, y = 11,
    // shift 8.
    for (int32_t byte = 0; byte < 3 * 3 * 2; ++byte) {
        area = test::MakePicture(60, 30, 24, kBackground);
        Stamp(area, templ, 30, 10);
        // Byte `byte` of the stamped copy, counted from its top-left pixel.
        const int32_t x = 30 + (byte / 3) % 3;
        const int32_t y = 10 + byte / 9;
        const ColourRef original = test::PixelOf(area, x, y);
        const int shift = 8 * (2 - byte % 3);  // blue, green, red in memory order
        test::PutPixel(area, x, y, original ^ (1u << shift));
        Point centre;
        EXPECT_FALSE(Match(centre)) << "byte " << byte;
    }
}

TEST_F(TemplateMatch, ATemplateLargerThanTheAreaIsNeverFound) {
    const BitmapBits big = MakeTemplate(5, 3);
    for (const Rect& cut : {Rect{0, 0, 3, 9}, Rect{0, 0, 9, 1}}) {
        BitmapBits small = test::MakePicture(cut.right + 1, cut.bottom + 1, 24, kBackground);
        Stamp(small, big, 0, 0);  // shows as much of the template as fits
        const BitmapId a = desktop.Add(small);
        const BitmapId t = desktop.Add(big);
        Point centre{-7, -7};
        EXPECT_FALSE(MatchBitmapsAsPictures(desktop, a, t, 0, centre));
        EXPECT_EQ(centre, (Point{-7, -7}));
    }
}

TEST_F(TemplateMatch, UnreadableBitmapsFindNothing) {
    const BitmapId a = desktop.Add(area);
    Point centre{-7, -7};
    EXPECT_FALSE(MatchBitmapsAsPictures(desktop, a, 0, 0, centre));
    EXPECT_FALSE(MatchBitmapsAsPictures(desktop, 0, a, 0, centre));
    EXPECT_EQ(centre, (Point{-7, -7}));
}

TEST_F(TemplateMatch, PalettePicturesNeedEqualColours) {
    BitmapBits paletteArea = test::MakePicture(8, 4, 8);
    paletteArea.palette[1] = 0x00102030;  // blue 30, green 20, red 10
    paletteArea.palette[2] = 0x00102031;
    test::PutIndex(paletteArea, 5, 2, 1);
    test::PutIndex(paletteArea, 2, 1, 2);
    const BitmapId a = desktop.Add(paletteArea);

    const BitmapId exact = desktop.Add(test::MakePicture(1, 1, 24, 0x00302010));
    Point centre;
    ASSERT_TRUE(MatchBitmapsAsPictures(desktop, a, exact, 25, centre));
    EXPECT_EQ(centre, (Point{5, 2}));  // (2, 1) is one off: no tolerance here

    const BitmapId near = desktop.Add(test::MakePicture(1, 1, 24, 0x00302012));
    EXPECT_FALSE(MatchBitmapsAsPictures(desktop, a, near, 25, centre));
}

TEST_F(TemplateMatch, FindTemplateReportsTheCentreInWindowPixels) {
    const Rect gameWindow{0, 0, 200, 100};
    const BitmapBits wide = MakeTemplate(26, 8);
    desktop.resources[212] = wide;
    Stamp(desktop.screen, wide, 110, 54);  // (10, 4) inside the searched rectangle
    CaptureGame(gameWindow);
    const std::size_t live = desktop.LiveBitmaps();

    Point found{-7, -7};
    ASSERT_TRUE(FindTemplate(frame, 212, Rect{100, 50, 150, 70}, 0, found));
    EXPECT_EQ(found, (Point{123, 58}));
    EXPECT_EQ(desktop.LiveBitmaps(), live);

    // The same rectangle cut directly: centre relative to the rectangle.
    CxImage areaPicture;
    ASSERT_TRUE(frame.CutPicture(Rect{100, 50, 150, 70}, areaPicture));
    const BitmapId area = areaPicture.ToBitmap(desktop);
    const BitmapId t = LoadTemplate(desktop, 212);
    Point centre;
    ASSERT_TRUE(MatchBitmapsAsPictures(desktop, area, t, 0, centre));
    EXPECT_EQ(centre, (Point{23, 8}));
    desktop.DeleteBitmap(area);
    desktop.DeleteBitmap(t);

    found = Point{-7, -7};
    EXPECT_FALSE(FindTemplate(frame, 212, Rect{120, 50, 150, 70}, 0, found));
    EXPECT_FALSE(FindTemplate(frame, 404, Rect{100, 50, 150, 70}, 0, found));
    EXPECT_EQ(found, (Point{-7, -7}));
    EXPECT_EQ(desktop.LiveBitmaps(), live);
}

}  // namespace
}  // namespace tw
