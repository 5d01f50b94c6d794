#include "screen/colour_scan.h"

#include <gtest/gtest.h>

#include "screen/colour_value.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

constexpr ColourRef kInk = 0x00305070;  // red 70, green 50, blue 30

class ColourScan : public test::PixelTest {};

TEST_F(ColourScan, CountColourCountsMatchesInTheInclusiveRectangle) {
    const Rect gameWindow{0, 0, 40, 30};
    test::PutPixel(desktop.screen, 5, 5, kInk);
    test::PutPixel(desktop.screen, 6, 5, kInk + 0x00050505);  // each channel 5 off
    test::PutPixel(desktop.screen, 7, 5, kInk - 0x00000006);  // red 6 off
    test::PutPixel(desktop.screen, 8, 8, kInk);               // bottom-right corner of the rectangle
    test::PutPixel(desktop.screen, 9, 8, kInk);               // just outside
    CaptureGame(gameWindow);

    struct Case { int32_t tolerance; int32_t count; };
    for (const Case& c : {Case{0, 2}, Case{4, 2}, Case{5, 3}, Case{6, 4}}) {
        EXPECT_EQ(CountColour(frame, kInk, Rect{5, 5, 8, 8}, c.tolerance), c.count)
            << "tolerance " << c.tolerance;
    }
    EXPECT_EQ(CountColour(frame, kInk, Rect{8, 8, 7, 7}, 0), 0);
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);  // the capture is read into the frame, no bitmap is kept
}

TEST_F(ColourScan, MaskColourKeepsMatchesAsTheInkAndBlanksTheRest) {
    BitmapBits picture = test::MakePicture(4, 2, 24, 0x00FFFFFF);
    test::PutPixel(picture, 0, 0, kInk);
    test::PutPixel(picture, 1, 0, kInk + 0x00030303);
    // Red is 4 off, one more than the tolerance of 3 used below, so this pixel must be blanked.
    test::PutPixel(picture, 2, 1, kInk + 0x00000004);
    const BitmapId source = desktop.Add(picture);

    bool matched = false;
    const BitmapId mask = MaskColour(desktop, source, kInk, 0x00000000, 3, matched);
    EXPECT_TRUE(matched);
    const BitmapBits* bits = desktop.Find(mask);
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(bits->width, 4);
    ASSERT_EQ(bits->height, 2);
    // Indexed by row and then column. The pixel 3 off comes out as the pure ink, not as its own
    // colour.
    const ColourRef expected[2][4] = {{kInk, kInk, 0, 0}, {0, 0, 0, 0}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(test::PixelOf(*bits, x, y), expected[y][x]) << x << "," << y;

    // matched is still true from the first call, so this also shows that a mask without matches
    // sets it to false.
    const BitmapId none = MaskColour(desktop, source, 0x00010203, 0x00FFFFFF, 0, matched);
    EXPECT_FALSE(matched);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(test::PixelOf(*desktop.Find(none), x, 1), 0x00FFFFFFu);

    // Set to true by hand so that the check below proves a failed call writes the flag as well.
    matched = true;
    EXPECT_EQ(MaskColour(desktop, 0, kInk, 0, 3, matched), 0u);
    EXPECT_FALSE(matched);
}

TEST_F(ColourScan, MaskColourUsesTheNearestEntriesOfAPalettePicture) {
    BitmapBits picture = test::MakePicture(3, 1, 8);
    picture.palette[1] = ToRgbQuad(0x00FFFFFF);
    picture.palette[2] = ToRgbQuad(kInk);
    // Red is 2 off the ink, just inside the tolerance used below.
    picture.palette[3] = ToRgbQuad(kInk + 0x00000002);
    test::PutIndex(picture, 0, 0, 3);
    test::PutIndex(picture, 1, 0, 1);
    test::PutIndex(picture, 2, 0, 2);

    bool matched = false;
    // Both paint colours have an exact entry here, so the nearest entry reproduces them. Pixel 0
    // starts at entry 3, matches within 2 and is repainted through entry 2, which is why it reads
    // back as the exact ink.
    const BitmapId mask = MaskColour(desktop, desktop.Add(picture), kInk, 0x00FFFFFF, 2, matched);
    EXPECT_TRUE(matched);
    const BitmapBits* bits = desktop.Find(mask);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->bitsPerPixel, 8);
    EXPECT_EQ(test::PixelOf(*bits, 0, 0), kInk);
    EXPECT_EQ(test::PixelOf(*bits, 1, 0), 0x00FFFFFFu);
    EXPECT_EQ(test::PixelOf(*bits, 2, 0), kInk);
}

// A picture with two exact inks in row 1 and one in row 4 whose red is 3 off, so the pixel found
// tells which row and which end the search began with.
class FindPixel : public ColourScan {
protected:
    BitmapId bitmap = 0;
    void SetUp() override {
        BitmapBits picture = test::MakePicture(10, 6);
        test::PutPixel(picture, 3, 1, kInk);
        test::PutPixel(picture, 7, 1, kInk);
        test::PutPixel(picture, 2, 4, kInk + 0x00000003);
        bitmap = desktop.Add(picture);
    }
};

TEST_F(FindPixel, ScansRowsTopDownOrBottomUpAndEachRowLeftToRight) {
    struct Case { int32_t x0, y0, x1, y1; bool fromBottom; bool found; Point point; };
    // Starting at x = 4 skips (3, 1) and gives (7, 1). From the bottom, row 4 is met first, so
    // tolerance 3 gives (2, 4). The search of columns 0 and 1 from row 2 down misses that pixel by
    // one column.
    const Case cases[] = {
        {0, 0, 10, 6, false, true, {3, 1}},
        {4, 0, 10, 6, false, true, {7, 1}},
        {0, 0, 10, 6, true, true, {2, 4}},
        {0, 0, 10, 4, true, true, {3, 1}},       // y1 exclusive: row 4 not searched
        {0, 0, 3, 4, false, false, {-1, -1}},     // x1 exclusive: column 3 not searched
        {0, 2, 2, 6, false, false, {-1, -1}},
        {0, 0, 1000, 1000, true, true, {2, 4}},   // far bounds clamped to the picture
        {5, 3, 2, 1, false, false, {-1, -1}},     // empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1
                                          << (c.fromBottom ? " from bottom" : ""));
        // Starts at a value that is no expected answer, so (-1, -1) can only have been written by
        // the search.
        Point point{9, 9};
        EXPECT_EQ(FindColourPixel(desktop, bitmap, kInk, 3, c.x0, c.y0, c.x1, c.y1, c.fromBottom, point), c.found);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(FindPixel, MatchesWithinTheGivenTolerance) {
    Point point;
    // Beginning at row 2 leaves out the exact inks in row 1, so the pixel 3 off at (2, 4) decides
    // each call: tolerances 0 and 2 miss it and 3 finds it.
    EXPECT_FALSE(FindColourPixel(desktop, bitmap, kInk, 0, 0, 2, 10, 6, false, point));
    EXPECT_EQ(point, kNoPoint);
    EXPECT_FALSE(FindColourPixel(desktop, bitmap, kInk, 2, 0, 2, 10, 6, false, point));
    ASSERT_TRUE(FindColourPixel(desktop, bitmap, kInk, 3, 0, 2, 10, 6, false, point));
    EXPECT_EQ(point, (Point{2, 4}));
}

TEST_F(FindPixel, StartAtOrPastTheEdgeLeavesThePointAlone) {
    // The picture is 10 x 6, so a start of x = 10 or y = 6 is already outside. Such a call returns
    // false without writing the point, unlike a search that runs and finds nothing, which sets it
    // to kNoPoint.
    for (auto [x0, y0] : {std::pair{10, 0}, std::pair{11, 0}, std::pair{0, 6}, std::pair{0, 100}}) {
        Point point{5, 5};
        EXPECT_FALSE(FindColourPixel(desktop, bitmap, kInk, 0, x0, y0, 20, 20, false, point));
        EXPECT_EQ(point, (Point{5, 5})) << x0 << "," << y0;
    }
    Point point{5, 5};
    EXPECT_FALSE(FindColourPixel(desktop, 0, kInk, 0, 0, 0, 10, 6, false, point));  // unreadable: 0 x 0
    EXPECT_EQ(point, (Point{5, 5}));
}

TEST_F(FindPixel, PalettePicturesNeedTheExactColour) {
    BitmapBits picture = test::MakePicture(4, 3, 4);
    picture.palette[1] = ToRgbQuad(kInk + 1);
    picture.palette[2] = ToRgbQuad(kInk);
    test::PutIndex(picture, 1, 0, 1);
    test::PutIndex(picture, 3, 2, 2);
    Point point;
    // The scan meets (1, 0) first, whose red is 1 off and well within the tolerance of 5, yet the
    // answer is the exact ink at (3, 2).
    ASSERT_TRUE(FindColourPixel(desktop, desktop.Add(picture), kInk, 5, 0, 0, 4, 3, false, point));
    EXPECT_EQ(point, (Point{3, 2}));
}

}  // namespace
}  // namespace tw
