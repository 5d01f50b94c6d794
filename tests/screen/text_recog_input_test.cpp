// Glyph recognition on inputs outside the everyday path: pictures with a
// palette and unusual reading parameters. Each case here once crashed or hung.
#include "screen/text_recog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/bmp_rows.h"
#include "platform/sim/sim_bitmap_bits.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/cximage.h"

namespace tw {
namespace {

constexpr int32_t kDigitStyle = 2002;
constexpr ColourRef kBlack = 0x000000;
constexpr ColourRef kWhite = 0xFFFFFF;

// The '1' of the built-in table with its empty bracket columns ('#' ink).
const std::vector<std::string> kOne = {
    "...##.", "..###.", ".####.", ".#.##.", "...##.", "...##.", "...##.", "...##.", "...##.",
};

// Black-on-white pixels at the given depth; below 24 bits with a two-entry
// palette (white, black).
BitmapBits Bits(const std::vector<std::string>& rows, int bitsPerPixel) {
    BitmapBits bits;
    bits.width = static_cast<int32_t>(rows[0].size());
    bits.height = static_cast<int32_t>(rows.size());
    bits.bitsPerPixel = bitsPerPixel;
    if (bitsPerPixel < 24) bits.palette = {0xFFFFFF, 0x000000};
    const auto stride = static_cast<std::size_t>(BmpRowStride(bits.width, bitsPerPixel));
    bits.rows.assign(static_cast<std::size_t>(stride) * bits.height, 0);
    for (int32_t y = 0; y < bits.height; ++y) {
        uint8_t* row = bits.RowFromTop(y);
        for (int32_t x = 0; x < bits.width; ++x) {
            const bool ink = rows[y][x] == '#';
            switch (bitsPerPixel) {
                case 24:
                    row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = ink ? 0x00 : 0xFF;
                    break;
                case 8: row[x] = ink ? 1 : 0; break;
                case 4: row[x / 2] |= static_cast<uint8_t>((ink ? 1 : 0) << (x % 2 == 0 ? 4 : 0)); break;
                default: row[x / 8] |= static_cast<uint8_t>((ink ? 1 : 0) << (7 - x % 8)); break;
            }
        }
    }
    return bits;
}

class TextRecogInput : public ::testing::Test {
protected:
    SimDesktop desktop;
    Frame frame{desktop};
    TextRecog recog{desktop.ModulePath()};
};

// A glyph cut from a palette bitmap has 1, 4 or 8 bits per pixel; reading it
// as 3-byte pixels ran past the picture's rows.
TEST_F(TextRecogInput, PaletteGlyphsAreReadThroughTheirPalette) {
    recog.Attach(frame, kDigitStyle);
    for (const int depth : {1, 4, 8, 24}) {
        const ScopedBitmap glyph(desktop, desktop.BitmapFromBits(Bits(kOne, depth)));
        ASSERT_TRUE(glyph) << depth;
        CxImage picture;
        ASSERT_TRUE(picture.FromBitmap(desktop, glyph.Get()));
        EXPECT_EQ(recog.RecogniseGlyph(picture, kBlack, kWhite, 25), '1') << depth << " bits";

        const std::vector<int32_t> description = DescribeGlyph(picture, kBlack);
        const std::vector<int32_t> firstRows(description.begin(), description.begin() + 8);
        EXPECT_EQ(firstRows, (std::vector<int32_t>{3, 2, 1, 0, 2, 3, 1, 0})) << depth << " bits";
        EXPECT_EQ(description.back(), -1);
    }
}

// Two '1' glyphs sharing one empty column, on a white window; the bottom row
// stays empty because ReadText does not search it for ink.
class TextRecogLine : public TextRecogInput {
protected:
    void SetUp() override {
        SimWindowSetup setup;
        setup.className = "Counter";
        setup.rect = Rect{50, 40, 50 + 11, 40 + 10};
        setup.painter = [](Canvas& canvas) {
            for (int32_t copy = 0; copy < 2; ++copy)
                for (int32_t y = 0; y < 9; ++y)
                    for (int32_t x = 0; x < 6; ++x)
                        if (kOne[y][x] == '#') canvas.SetPixel(5 * copy + x, y, 0x000000);
        };
        window = desktop.AddWindow(setup);
        frame = CaptureFrame(desktop, desktop, window);
        recog.Attach(frame, kDigitStyle);
    }

    std::string Read(int32_t gap) {
        return recog.ReadText(0, 0, 10, 9, kBlack, kWhite, false, 25, gap, true);
    }

    WindowId window = 0;
};

TEST_F(TextRecogLine, ReadsGlyphsSeparatedByOneEmptyColumn) { EXPECT_EQ(Read(1), "11"); }

// A gap below 1 once sent the search back to the glyph just read, so the
// reading never ended; a gap near INT32_MAX overflowed the next column.
TEST_F(TextRecogLine, EveryGapEndsTheReading) {
    const struct {
        int32_t gap;
        const char* text;
    } cases[] = {{0, "11"}, {-1, "11"}, {-5, "11"}, {INT32_MIN, "11"}, {2, "1"}, {INT32_MAX, "1"}};
    for (const auto& c : cases) EXPECT_EQ(Read(c.gap), c.text) << "gap " << c.gap;
    EXPECT_EQ(desktop.LiveBitmapCount(), 0u);  // not even the window capture: it is read into the frame
}

}  // namespace
}  // namespace tw
