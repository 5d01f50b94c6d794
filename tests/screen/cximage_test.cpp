#include "screen/cximage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/screen/picture_desktop.h"

namespace tw {
namespace {

// Reads straight from the buffer, so the caller must know that 4 bytes are there. The top byte is
// widened first to keep the shift out of the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

TEST(CxImage, StartsEmptyAtNinetySixDotsPerInch) {
    CxImage image;
    EXPECT_EQ(image.Buffer(), nullptr);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.Type(), CxImage::kTypeNone);
    EXPECT_STREQ(image.LastError(), "");
    // An index of -1 means that no background has been chosen, which decides what reads outside
    // the picture return.
    EXPECT_EQ(image.BackgroundIndex(), -1);
    EXPECT_EQ(image.BackgroundColour(), 0u);
    EXPECT_EQ(image.Header().headerSize, 0u);
    EXPECT_EQ(image.Header().bitsPerPixel, 0);
    // The resolution is already set before a buffer exists, while the header size and bit depth
    // are still 0.
    EXPECT_EQ(image.Header().xPixelsPerMetre, 3780);
    EXPECT_EQ(image.Header().yPixelsPerMetre, 3780);
    // Without a buffer, asking for a row gives null and reading a pixel gives 0.
    EXPECT_EQ(image.Rows(0), nullptr);
    EXPECT_EQ(image.ColourAt(0, 0), 0u);
}

TEST(CxImage, CreateRejectsZeroSizeAndLeavesNoBuffer) {
    for (auto [w, h] : {std::pair{0u, 5u}, std::pair{5u, 0u}}) {
        CxImage image;
        // Starts from a good picture, so the checks below show that a refused Create also drops
        // the buffer and size held before.
        ASSERT_NE(image.Create(3, 3, 24, 0), nullptr);
        EXPECT_EQ(image.Create(w, h, 24, 0), nullptr);
        EXPECT_STREQ(image.LastError(), "CxImage::Create : width and height must be greater than zero");
        EXPECT_EQ(image.Buffer(), nullptr);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
    }
}

// A picture made again keeps its block when the new one fits (a large block
// freed and allocated again is fresh memory for the window system), and the
// new picture is whole: its own size, header and zeroed palette.
TEST(CxImage, CreateAgainUsesTheBlockItHasWhenTheNewPictureFits) {
    struct Case {
        const char* name;
        uint32_t width, height, bits;
        bool sameBlock;
    };
    const Case cases[] = {
        {"first", 40, 30, 24, false},    {"same size", 40, 30, 24, true},  {"smaller", 7, 5, 24, true},
        {"palette, fits", 16, 16, 8, true}, {"larger", 41, 31, 24, false}, {"back down", 40, 30, 24, true},
    };
    CxImage image;
    const uint8_t* block = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t* made = image.Create(c.width, c.height, c.bits, CxImage::kTypeBmp);
        ASSERT_NE(made, nullptr);
        // (A new block may come back at the address just freed: only keeping
        // is asserted.)
        if (c.sameBlock) {
            EXPECT_EQ(made, block);
        }
        EXPECT_EQ(image.Width(), static_cast<int32_t>(c.width));
        EXPECT_EQ(image.Height(), static_cast<int32_t>(c.height));
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
        for (uint32_t i = 0; i < image.PaletteSize(); ++i) EXPECT_EQ(image.PaletteColour(i), 0u) << i;
        // Every row is writable across its whole stride (the sanitizers' run
        // sees a block too small).
        for (int32_t r = 0; r < image.Height(); ++r) std::memset(image.Rows(r), 0x5A, image.RowStride());
        block = made;
    }
    // A failed Create leaves nothing, not the block.
    EXPECT_EQ(image.Create(0, 3, 24, 0), nullptr);
    EXPECT_EQ(image.Buffer(), nullptr);
}

TEST(CxImage, CreateRejectsPicturesAboveTheMemoryLimitWithoutOverflow) {
    struct Case { uint32_t w, h, bits; };
    // Multiplied in 32 bits, 0x80000000 * 2 wraps to 0 and 0xFFFFFFFF squared wraps to 1, and both
    // would look tiny. The limit therefore has to be tested without wrapping. The first case is
    // merely large, at 256016000 bytes.
    for (const Case& c : {Case{16000, 16001, 8}, Case{0xFFFFFFFFu, 0xFFFFFFFFu, 24},
                          Case{0x80000000u, 2, 1}}) {
        CxImage image;
        EXPECT_EQ(image.Create(c.w, c.h, c.bits, 0), nullptr) << c.w << "x" << c.h;
        EXPECT_STREQ(image.LastError(), "CXIMAGE_MAX_MEMORY exceeded");
        EXPECT_EQ(image.Buffer(), nullptr);
    }
}

TEST(CxImage, CreateRoundsBitsAndSizesPaletteAndRows) {
    struct Case { uint32_t askedBits, width; uint16_t bits; uint32_t colours, stride; };
    // Depths round up to 1, 4 or 8, and anything above 8 becomes 24 here. The stride is (width *
    // bits + 31) / 32 * 4 in whole numbers: 33 pixels at 1 bit give 64 / 32 * 4 = 8, while 32
    // pixels give 63 / 32 * 4 = 4.
    const Case cases[] = {
        {0, 33, 1, 2, 8},      {1, 32, 1, 2, 4},    {2, 9, 4, 16, 8},   {3, 8, 4, 16, 4},
        {5, 5, 8, 256, 8},     {8, 4, 8, 256, 4},   {16, 5, 24, 0, 16}, {24, 4, 24, 0, 12},
        {32, 1, 24, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bits " + std::to_string(c.askedBits) + " width " + std::to_string(c.width));
        CxImage image;
        uint8_t* buffer = image.Create(c.width, 3, c.askedBits, CxImage::kTypeBmp);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(image.Type(), CxImage::kTypeBmp);
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
        EXPECT_EQ(image.PaletteSize(), c.colours);
        EXPECT_EQ(image.HasPalette(), c.colours != 0);
        EXPECT_EQ(image.RowStride(), c.stride);
        EXPECT_EQ(image.Header().imageSize, c.stride * 3);
        // For 33 pixels at 1 bit this is 40 + 8 + 24 = 72 bytes.
        EXPECT_EQ(image.BufferSize(), 40 + 4 * c.colours + c.stride * 3);
        // The buffer starts with the header, little-endian, then a zeroed palette.
        EXPECT_EQ(Le32(buffer + 0), 40u);
        EXPECT_EQ(Le32(buffer + 4), c.width);
        EXPECT_EQ(Le32(buffer + 8), 3u);
        EXPECT_EQ(Le16(buffer + 12), 1);
        EXPECT_EQ(Le16(buffer + 14), c.bits);
        EXPECT_EQ(Le32(buffer + 16), 0u);
        EXPECT_EQ(Le32(buffer + 20), c.stride * 3);
        EXPECT_EQ(Le32(buffer + 24), 3780u);
        EXPECT_EQ(Le32(buffer + 28), 3780u);
        EXPECT_EQ(Le32(buffer + 32), c.colours);
        EXPECT_EQ(Le32(buffer + 36), 0u);
        for (uint32_t i = 0; i < 4 * c.colours; ++i) ASSERT_EQ(buffer[40 + i], 0) << i;
        // The rows follow the palette directly, so their offset depends on the depth: 40 at 24
        // bits, 48 at 1 bit and 1064 at 8 bits.
        EXPECT_EQ(image.Rows(0), buffer + 40 + 4 * c.colours);
        EXPECT_EQ(image.Rows(1), image.Rows(0) + c.stride);
        // With three rows, 3 is one past the end. Rows answers null there and below 0, and gives
        // no pointer outside the buffer.
        EXPECT_EQ(image.Rows(3), nullptr);
        EXPECT_EQ(image.Rows(-1), nullptr);
    }
}

class CxImagePixels : public ::testing::Test {
protected:
    CxImage image;
    // Red is 10 * y + x, green is x and blue is 0x40, so no two pixels are alike. Pixel (2, 1) is
    // 0x000C0240.
    void SetUp() override {
        ASSERT_NE(image.Create(5, 2, 24, 0), nullptr);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 5; ++x)
                image.SetColourAt(x, y, 0x010000u * (10 * y + x) + 0x0100u * x + 0x40u);
    }
};

TEST_F(CxImagePixels, StoresBlueGreenRedFromTheBottomRow) {
    image.SetColourAt(2, 1, 0x00C0B0A0);  // red C0, green B0, blue A0
    // With two rows, y = 1 is the top one. Pixel 2 begins at byte 2 * 3 = 6.
    const uint8_t* top = image.Rows(1);
    EXPECT_EQ(top[6], 0xA0);
    EXPECT_EQ(top[7], 0xB0);
    EXPECT_EQ(top[8], 0xC0);
    EXPECT_EQ(image.ColourAt(2, 1), 0x00C0B0A0u);

    image.SetColourRefAt(3, 0, 0x00112233);  // window colour: red 33, green 22, blue 11
    EXPECT_EQ(image.Rows(0)[9], 0x11);
    EXPECT_EQ(image.Rows(0)[11], 0x33);
    EXPECT_EQ(image.ColourAt(3, 0), 0x00332211u);
}

TEST_F(CxImagePixels, OutsideReadsGiveTheBottomLeftPixelOrTheBackground) {
    const RgbQuad bottomLeft = image.ColourAt(0, 0);
    // The three reads fall off the left, the top and the right, and each gives pixel (0, 0) while
    // no background index is set.
    EXPECT_EQ(image.ColourAt(-1, 0), bottomLeft);
    EXPECT_EQ(image.ColourAt(0, 2), bottomLeft);
    EXPECT_EQ(image.ColourAt(5, 1), bottomLeft);

    image.SetBackgroundColour(0x7F123456);
    // The reserved byte of inside reads comes from the background colour.
    EXPECT_EQ(image.ColourAt(1, 1) >> 24, 0x7Fu);
    // Choosing an index turns outside reads from the bottom-left pixel to the background. With no
    // palette to look the index up in, the background colour itself is returned.
    image.SetBackgroundIndex(0);
    EXPECT_EQ(image.ColourAt(-1, 0), 0x7F123456u);
}

TEST_F(CxImagePixels, WritesOutsideThePictureAreIgnored) {
    // The whole buffer is copied, so a stray write into the header would be caught as well as one
    // into the rows.
    const std::vector<uint8_t> before(image.Buffer(), image.Buffer() + image.BufferSize());
    image.SetColourAt(-1, 0, 0xFFFFFF);
    image.SetColourAt(5, 0, 0xFFFFFF);
    image.SetColourAt(0, 2, 0xFFFFFF);
    image.SetIndexAt(0, 0, 1);  // no palette
    EXPECT_EQ(std::vector<uint8_t>(image.Buffer(), image.Buffer() + image.BufferSize()), before);
    // Without a palette there are no indices to give, so both index lookups answer 0.
    EXPECT_EQ(image.IndexAt(0, 0), 0);
    EXPECT_EQ(image.NearestIndex(0x123456), 0);
}

TEST(CxImagePalette, PacksIndicesIntoNibblesAndBits) {
    CxImage nibbles;
    ASSERT_NE(nibbles.Create(9, 1, 4, 0), nullptr);
    // The rows are cleared first because whole bytes are compared below, including halves that no
    // SetIndexAt call writes.
    std::memset(nibbles.Rows(0), 0, nibbles.RowStride());
    nibbles.SetIndexAt(0, 0, 0xA);
    nibbles.SetIndexAt(1, 0, 0x5);
    // Index 8 lies in byte 8 / 2 = 4, in the high half because 8 is even.
    nibbles.SetIndexAt(8, 0, 0x3);
    EXPECT_EQ(nibbles.Rows(0)[0], 0xA5);  // even x in the high nibble
    EXPECT_EQ(nibbles.Rows(0)[4], 0x30);
    EXPECT_EQ(nibbles.IndexAt(0, 0), 0xA);
    EXPECT_EQ(nibbles.IndexAt(1, 0), 0x5);
    EXPECT_EQ(nibbles.IndexAt(8, 0), 0x3);

    CxImage bits;
    ASSERT_NE(bits.Create(10, 2, 1, 0), nullptr);
    std::memset(bits.Rows(0), 0, bits.Header().imageSize);
    bits.SetIndexAt(0, 1, 1);
    // Pixel 9 is in byte 1 at position 1, whose bit is 0x80 >> 1 = 0x40.
    bits.SetIndexAt(9, 1, 1);
    bits.SetIndexAt(3, 1, 1);
    // Writing 0 must clear the bit set just before and leave the others alone, so byte 0 ends as
    // 0x80 and not 0x90.
    bits.SetIndexAt(3, 1, 0);
    EXPECT_EQ(bits.Rows(1)[0], 0x80);  // x mod 8 = 0 in the most significant bit
    EXPECT_EQ(bits.Rows(1)[1], 0x40);
    EXPECT_EQ(bits.IndexAt(9, 1), 1);
    EXPECT_EQ(bits.IndexAt(3, 1), 0);
    // The bottom row is still zero, so the writes went to row 1 alone.
    EXPECT_EQ(bits.Rows(0)[0], 0);

    CxImage bytes;
    ASSERT_NE(bytes.Create(3, 1, 8, 0), nullptr);
    bytes.SetIndexAt(2, 0, 200);
    EXPECT_EQ(bytes.Rows(0)[2], 200);
    EXPECT_EQ(bytes.IndexAt(2, 0), 200);
}

TEST(CxImagePalette, ColoursComeFromThePaletteAndOutsideFromTheBackgroundIndex) {
    CxImage image;
    ASSERT_NE(image.Create(4, 2, 4, 0), nullptr);
    // Fills both halves of each byte with 1, so every pixel begins with palette entry 1.
    std::memset(image.Rows(0), 0x11, image.Header().imageSize);
    image.SetPaletteColour(1, 0x00102030);
    image.SetPaletteColour(7, 0x00A0B0C0);
    image.SetIndexAt(2, 1, 7);
    EXPECT_EQ(image.ColourAt(2, 1), 0x00A0B0C0u);
    EXPECT_EQ(image.ColourAt(0, 0), 0x00102030u);
    // A 4-bit picture has entries 0 to 15. Asking for one past the end gives 0.
    EXPECT_EQ(image.PaletteColour(16), 0u);

    // Outside with no background index: the first byte of the rows / pixel (0, 0).
    EXPECT_EQ(image.IndexAt(-1, 0), 0x11);
    // The index read above returned a whole byte, 0x11, which is no entry of a 16-colour palette.
    // The colour read goes through pixel (0, 0) instead and finds entry 1.
    EXPECT_EQ(image.ColourAt(-1, 0), 0x00102030u);
    image.SetBackgroundIndex(7);
    EXPECT_EQ(image.IndexAt(4, 0), 7);
    EXPECT_EQ(image.ColourAt(4, 0), 0x00A0B0C0u);
}

TEST(CxImagePalette, NearestIndexPicksSmallestDistanceLowerIndexOnTies) {
    CxImage image;
    ASSERT_NE(image.Create(2, 2, 4, 0), nullptr);  // 16 entries, all black
    image.SetPaletteColour(1, 0x00FF0000);         // red
    image.SetPaletteColour(2, 0x0000FF00);         // green
    image.SetPaletteColour(3, 0x00F00000);         // darker red
    image.SetPaletteColour(4, 0x00F00000);         // same again
    // Red is 1 away from entries 3 and 4 and 14 away from entry 1.
    EXPECT_EQ(image.NearestIndex(0x00F10000), 3);  // nearest, and lower of the equal pair
    EXPECT_EQ(image.NearestIndex(0x00FF0000), 1);  // exact match
    EXPECT_EQ(image.NearestIndex(0x0000F000), 2);
    EXPECT_EQ(image.NearestIndex(0x00010101), 0);  // black entries: lowest index
    // Red and green are equally far from white, each with two channels 255 off, so the lower index
    // wins. Black has all three off.
    EXPECT_EQ(image.NearestIndex(0x00FFFFFF), 1);  // white: black is in range, red nearer

    // SetColourAt stores the nearest entry.
    image.SetColourAt(1, 1, 0x0000EE11);
    // Entry 2 is pure green, with green and blue each 17 off.
    EXPECT_EQ(image.IndexAt(1, 1), 2);
}

TEST(CxImagePalette, NearestIndexRemembersTheLastAnswerUntilThePaletteChanges) {
    CxImage image;
    ASSERT_NE(image.Create(2, 2, 1, 0), nullptr);
    image.SetPaletteColour(1, 0x00FFFFFF);
    // This first lookup fills the cache that the rest of the test depends on.
    ASSERT_EQ(image.NearestIndex(0x00EEEEEE), 1);
    // A change behind the picture's back is not seen: the answer is cached.
    std::memset(image.PaletteBytes() + 4, 0, 4);
    // Both entries are now black, so a fresh search would give the lower index, 0. Getting 1 shows
    // that the stored answer was used. Code that edits PaletteBytes directly must allow for this.
    EXPECT_EQ(image.NearestIndex(0x00EEEEEE), 1);
    // A change through the picture is.
    image.SetPaletteColour(0, 0x00EEEEEE);
    // SetPaletteColour drops the stored answer, and the new entry 0 matches exactly.
    EXPECT_EQ(image.NearestIndex(0x00EEEEEE), 0);
}

TEST(CxImage, ABorrowerNeverFreesTheLendersBuffer) {
    CxImage lender;
    ASSERT_NE(lender.Create(3, 2, 24, 0), nullptr);
    lender.SetColourAt(1, 1, 0x00ABCDEF);
    {
        CxImage borrower;
        borrower.Share(lender);
        EXPECT_TRUE(borrower.IsBorrowing());
        EXPECT_EQ(borrower.Buffer(), lender.Buffer());
        EXPECT_EQ(borrower.Width(), 3);
        EXPECT_EQ(borrower.RowStride(), lender.RowStride());
        EXPECT_EQ(borrower.ColourAt(1, 1), 0x00ABCDEFu);
        // A borrower cannot release what it does not own. The false result tells the caller that
        // nothing was freed.
        EXPECT_FALSE(borrower.Release());
        // Create would have to replace the buffer, so it is refused too, and the borrower goes on
        // showing the lender's picture.
        EXPECT_EQ(borrower.Create(1, 1, 24, 0), nullptr);
        EXPECT_EQ(borrower.Buffer(), lender.Buffer());
    }
    // The borrower has been destroyed by now, and the lender's buffer and pixels must have
    // outlived it.
    ASSERT_NE(lender.Buffer(), nullptr);
    EXPECT_EQ(lender.ColourAt(1, 1), 0x00ABCDEFu);
    EXPECT_TRUE(lender.Release());
    EXPECT_EQ(lender.Buffer(), nullptr);
    EXPECT_EQ(lender.Width(), 0);
}

// Each test gets its own desktop, so its count of live bitmaps starts afresh.
class CxImageBitmaps : public ::testing::Test {
protected:
    test::PictureDesktop desktop;
};

TEST_F(CxImageBitmaps, FromBitmapCopiesTheRowsBottomUp) {
    BitmapBits picture = test::MakePicture(5, 3, 24, 0x000000FF);
    test::PutPixel(picture, 4, 0, 0x00336699);  // top-right
    const BitmapId bitmap = desktop.Add(picture);

    CxImage image;
    ASSERT_TRUE(image.FromBitmap(desktop, bitmap));
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_EQ(image.Type(), CxImage::kTypeNone);
    // Desktop rows count from the top and picture rows from the bottom, so row 0 of 3 becomes y =
    // 2. The colour is converted because the two sides keep red at opposite ends.
    EXPECT_EQ(image.ColourAt(4, 2), ToRgbQuad(0x00336699));
    EXPECT_EQ(image.ColourAt(0, 0), ToRgbQuad(0x000000FF));
    // Only the source bitmap is left, so the copy leaves no temporary bitmap behind.
    EXPECT_EQ(desktop.LiveBitmaps(), 1u);
}

TEST_F(CxImageBitmaps, FromBitmapKeepsPalettePictures) {
    BitmapBits picture = test::MakePicture(3, 2, 8);
    picture.palette[5] = 0x00102030;
    test::PutIndex(picture, 1, 0, 5);
    CxImage image;
    ASSERT_TRUE(image.FromBitmap(desktop, desktop.Add(picture)));
    EXPECT_EQ(image.BitsPerPixel(), 8);
    EXPECT_EQ(image.PaletteSize(), 256u);
    // Row 0 of 2 becomes y = 1. The index itself is kept, not just the colour it stands for.
    EXPECT_EQ(image.IndexAt(1, 1), 5);
    EXPECT_EQ(image.ColourAt(1, 1), 0x00102030u);
}

TEST_F(CxImageBitmaps, FromBitmapFailuresLeaveAnEmptyPicture) {
    CxImage image;
    // A picture is in place beforehand, so the failures below must also clear what was there.
    ASSERT_NE(image.Create(2, 2, 24, 0), nullptr);
    EXPECT_FALSE(image.FromBitmap(desktop, 0));
    EXPECT_EQ(image.Width(), 0);

    const BitmapId bitmap = desktop.Add(test::MakePicture(4, 4));
    // The bitmap exists and has a size, so the failure comes at the reading of its pixels. The
    // picture must still end up empty and not half filled.
    desktop.failReads = true;
    EXPECT_FALSE(image.FromBitmap(desktop, bitmap));
    EXPECT_STREQ(image.LastError(), "GetDIBits failed");
    EXPECT_EQ(image.Buffer(), nullptr);
    EXPECT_EQ(image.Width(), 0);

    EXPECT_FALSE(image.FromBitmap(desktop, bitmap + 1000));  // no such bitmap
    // failReads is still set, yet the message is about size. An unknown bitmap counts as 0 x 0, so
    // it is turned down by Create before its pixels are read.
    EXPECT_STREQ(image.LastError(), "CxImage::Create : width and height must be greater than zero");
}

TEST_F(CxImageBitmaps, ToBitmapHandsOutAnEqualPicture) {
    CxImage image;
    ASSERT_NE(image.Create(3, 2, 24, 0), nullptr);
    // The factor runs from 1 to 6, so each pixel differs and the largest, 0x00060C12, has no carry
    // between channels.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) image.SetColourRefAt(x, y, 0x00010203u * (x + 3 * y + 1));

    for (auto kind : {CxImage::BitmapKind::Section, CxImage::BitmapKind::DisplayCompatible}) {
        const BitmapId bitmap = image.ToBitmap(desktop, kind);
        ASSERT_NE(bitmap, 0u);
        EXPECT_EQ(desktop.LiveBitmaps(), 1u);  // nothing left over besides the result
        const BitmapBits* bits = desktop.Find(bitmap);
        ASSERT_NE(bits, nullptr);
        ASSERT_EQ(bits->width, 3);
        ASSERT_EQ(bits->height, 2);
        // The bitmap has its top row first, so picture row y is compared with bitmap row 1 - y.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(test::PixelOf(*bits, x, 1 - y), 0x00010203u * (x + 3 * y + 1));
        // Deleted inside the loop so that the next kind again leaves exactly one live bitmap.
        desktop.DeleteBitmap(bitmap);
    }
    CxImage empty;
    // A picture without a buffer gives 0 as its bitmap.
    EXPECT_EQ(empty.ToBitmap(desktop), 0u);
}

TEST_F(CxImageBitmaps, ToBitmapCarriesThePalette) {
    CxImage image;
    ASSERT_NE(image.Create(2, 1, 1, 0), nullptr);
    image.SetPaletteColour(1, 0x00FFEEDD);
    image.SetIndexAt(0, 0, 0);
    image.SetIndexAt(1, 0, 1);
    const BitmapId bitmap = image.ToBitmap(desktop);
    const BitmapBits* bits = desktop.Find(bitmap);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->bitsPerPixel, 1);
    // Palette entry 0x00FFEEDD reads back as the window colour 0x00DDEEFF. Pixel 0 is black
    // because entry 0 was left at the zero that Create gave it.
    EXPECT_EQ(test::PixelOf(*bits, 1, 0), ToColourRef(0x00FFEEDD));
    EXPECT_EQ(test::PixelOf(*bits, 0, 0), 0u);
}

}  // namespace
}  // namespace tw
