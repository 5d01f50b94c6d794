// NonBlackBounds, PixelChecksum and SaveBitmapFile: whole-picture measures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "screen/capture.h"
#include "screen/non_black_bounds.h"
#include "screen/pixel_checksum.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

class PixelMeasure : public test::PixelTest {};

TEST_F(PixelMeasure, NonBlackBoundsSpansEveryNonBlackPixel) {
    struct Case { std::vector<Point> pixels; Rect bounds; };
    // Right and bottom are exclusive: pixels with x from 1 to 5 and y from 1 to 4 give (1, 1, 6,
    // 5). Without any non-black pixel all four are -1.
    const Case cases[] = {
        {{}, {-1, -1, -1, -1}},
        {{{2, 3}}, {2, 3, 3, 4}},
        {{{5, 1}, {1, 4}, {3, 2}}, {1, 1, 6, 5}},
        {{{0, 0}, {7, 5}}, {0, 0, 8, 6}},
    };
    for (const Case& c : cases) {
        BitmapBits picture = test::MakePicture(8, 6);
        // The faintest blue has to count, so there is no brightness threshold.
        for (const Point& p : c.pixels) test::PutPixel(picture, p.x, p.y, 0x00010000);  // blue 1 only
        const Rect bounds = NonBlackBounds(desktop, desktop.Add(picture));
        EXPECT_EQ(bounds, c.bounds) << c.pixels.size() << " pixels";
    }
}

TEST_F(PixelMeasure, NonBlackBoundsGivesNothingForPalettesAndUnreadableBitmaps) {
    BitmapBits picture = test::MakePicture(4, 4, 8);
    // Index 1 is white, so the pixel set below is not black and the empty result comes from the
    // palette format alone.
    picture.palette[1] = 0x00FFFFFF;
    test::PutIndex(picture, 1, 1, 1);
    EXPECT_EQ(NonBlackBounds(desktop, desktop.Add(picture)), (Rect{-1, -1, -1, -1}));
    EXPECT_EQ(NonBlackBounds(desktop, 0), (Rect{-1, -1, -1, -1}));
}

TEST_F(PixelMeasure, ChecksumOfAbcComplementsAfterEveryByte) {
    const uint8_t abc[3] = {'a', 'b', 'c'};
    EXPECT_EQ(ChecksumBytes(kChecksumStart, abc, 3), 0xA6FFBCB0u);

    // One pixel whose blue, green, red bytes are 'a', 'b', 'c'.
    const BitmapId bitmap = desktop.Add(test::MakePicture(1, 1, 24, 'c' | ('b' << 8) | ('a' << 16)));
    uint32_t value = 0;
    ASSERT_TRUE(PixelChecksum(desktop, bitmap, value));
    // The row is 3 pixel bytes and 1 padding byte, yet the value is that of the three bytes alone.
    EXPECT_EQ(value, 0xA6FFBCB0u);
}

TEST_F(PixelMeasure, ChecksumRunsFromTheTopRowAndSkipsPadding) {
    BitmapBits picture = test::MakePicture(2, 2);  // rows of 6 bytes padded to 8
    // All 16 values differ, so taking the rows in the wrong order would change the bytes summed.
    for (std::size_t i = 0; i < picture.rows.size(); ++i) picture.rows[i] = static_cast<uint8_t>(i * 13 + 1);
    const uint8_t* bottom = picture.rows.data();
    const uint8_t* top = picture.rows.data() + 8;
    // The result for the top row is the start value for the bottom row, as if both were one run of
    // 12 bytes.
    const uint32_t expected = ChecksumBytes(ChecksumBytes(kChecksumStart, top, 6), bottom, 6);

    uint32_t value = 0;
    ASSERT_TRUE(PixelChecksum(desktop, desktop.Add(picture), value));
    EXPECT_EQ(value, expected);

    picture.rows[6] ^= 0xFF;  // padding of the bottom row
    picture.rows[15] ^= 0xFF; // padding of the top row
    ASSERT_TRUE(PixelChecksum(desktop, desktop.Add(picture), value));
    EXPECT_EQ(value, expected);
}

TEST_F(PixelMeasure, ChecksumOfPalettesIsTheStartValueAndOfNothingFails) {
    BitmapBits picture = test::MakePicture(3, 3, 4);
    test::PutIndex(picture, 1, 1, 5);
    uint32_t value = 0;
    // A palette picture counts as success but adds no bytes, so the start value comes back. An
    // unknown bitmap is reported as a failure instead.
    EXPECT_TRUE(PixelChecksum(desktop, desktop.Add(picture), value));
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_FALSE(PixelChecksum(desktop, 0, value));
}

TEST_F(PixelMeasure, SaveBitmapFileWritesABmp) {
    BitmapBits picture = test::MakePicture(5, 2, 24, 0x000000FF);
    // Pixel x = 4 begins at byte 4 * 3 = 12 of its row, and the top row is stored second, after
    // the 16 bytes of the bottom row.
    test::PutPixel(picture, 4, 0, 0x00FF0000);
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = ::testing::TempDir() + "tw_" + std::to_string(::getpid()) + "_glyph.bmp";
    ASSERT_TRUE(SaveBitmapFile(desktop, desktop.Add(picture), path));

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 54 header bytes, then two rows of 5 * 3 = 15 bytes padded to 16.
    ASSERT_EQ(bytes.size(), 54u + 16 * 2);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // Byte 10 is the low byte of the header field that says where the pixels start.
    EXPECT_EQ(bytes[10], 54);
    // Top-right pixel: last pixel of the second stored row, blue first.
    EXPECT_EQ(bytes[54 + 16 + 12], 0xFF);
    EXPECT_EQ(bytes[54 + 16 + 14], 0x00);
    // Bottom-left pixel: red.
    EXPECT_EQ(bytes[54], 0x00);
    EXPECT_EQ(bytes[56], 0xFF);
    std::remove(path.c_str());

    // Two ways to fail: a directory that does not exist, then a bitmap id the desktop does not
    // know.
    EXPECT_FALSE(SaveBitmapFile(desktop, desktop.Add(picture), ::testing::TempDir() + "no_such_dir_tw/x.bmp"));
    const std::string unwritten = path + ".none";
    EXPECT_FALSE(SaveBitmapFile(desktop, 0, unwritten));
}

TEST_F(PixelMeasure, SaveBitmapFileSaysWhyItFailed) {
    const BitmapBits picture = test::MakePicture(5, 2, 24, 0x000000FF);
    std::string failure;
    EXPECT_FALSE(
        SaveBitmapFile(desktop, desktop.Add(picture), ::testing::TempDir() + "no_such_dir_tw/x.bmp", &failure));
    EXPECT_EQ(failure, "the file cannot be opened");
    failure.clear();
    const std::string path = ::testing::TempDir() + "tw_" + std::to_string(::getpid()) + "_unread.bmp";
    EXPECT_FALSE(SaveBitmapFile(desktop, 0, path, &failure));
    EXPECT_FALSE(failure.empty());
    std::remove(path.c_str());
}

}  // namespace
}  // namespace tw
