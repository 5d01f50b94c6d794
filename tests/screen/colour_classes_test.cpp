#include "screen/colour_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "screen/ball_colours.h"
#include "screen/colour_scan.h"
#include "screen/pixel_rows.h"
#include "screen/cximage.h"
#include "screen/non_black_bounds.h"
#include "screen/capture.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

// One class as the tests know it, kept so that the expected answer can be worked out without
// asking ColourClasses.
struct ClassColour {
    ColourRef colour;
    int32_t tolerance;
};

// The ball colours with their tolerances plus a few edge cases: tolerance 0,
// a negative tolerance (matches nothing) and channels at 0 and 255.
std::vector<ClassColour> TestColours() {
    std::vector<ClassColour> colours;
    // Ball colours are numbered from 1, so colour i lands at entry i - 1 and takes class bit i -
    // 1.
    for (int i = 1; i <= kBallColourCount; ++i) colours.push_back({BallColour(i).value, BallColour(i).tolerance});
    colours.push_back({0x00FF0080, 0});
    colours.push_back({0x00102030, -1});
    colours.push_back({0x0000FFFF, 35});
    return colours;
}

// Adds in list order, because the tests rely on entry k of the list owning bit k of the result.
ColourClasses ClassesOf(const std::vector<ClassColour>& colours) {
    ColourClasses classes;
    for (const ClassColour& c : colours) classes.Add(c.colour, c.tolerance);
    return classes;
}

// Every channel value around every class colour's edges, with the other two
// channels at the colour's own values: each class bit must be the plain test.
TEST(ColourClasses, EachBitIsThePlainColourTestAtEveryChannelEdge) {
    const std::vector<ClassColour> colours = TestColours();
    const ColourClasses classes = ClassesOf(colours);
    // If Add refused an entry, later entries would no longer line up with their bits, so the count
    // is settled before bits are compared.
    ASSERT_EQ(classes.Count(), static_cast<int>(colours.size()));
    for (const ClassColour& centre : colours) {
        // Of reads a pixel as blue, green, red, so the base bytes are laid out in that order.
        const uint8_t base[3] = {BlueOf(centre.colour), GreenOf(centre.colour), RedOf(centre.colour)};
        for (int channel = 0; channel < 3; ++channel) {
            for (int v = 0; v < 256; ++v) {
                uint8_t bgr[3] = {base[0], base[1], base[2]};
                bgr[channel] = static_cast<uint8_t>(v);
                const auto bits = classes.Of(bgr);
                // Blue goes in the low byte and red in the third. The top byte is filled with 0xAB
                // so that OfQuad agrees with Of only if it leaves that byte out of the comparison.
                const RgbQuad quad = bgr[0] | (uint32_t{bgr[1]} << 8) | (uint32_t{bgr[2]} << 16) | 0xAB000000u;
                EXPECT_EQ(classes.OfQuad(quad), bits);
                for (std::size_t k = 0; k < colours.size(); ++k) {
                    ASSERT_EQ(((bits >> k) & 1u) != 0, PixelMatches(bgr, colours[k].colour, colours[k].tolerance))
                        << "class " << k << " channel " << channel << " value " << v;
                }
            }
        }
    }
}

TEST(ColourClasses, RandomPixelsMatchThePlainTest) {
    const std::vector<ClassColour> colours = TestColours();
    const ColourClasses classes = ClassesOf(colours);
    // A fixed seed repeats the same pixels on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(12345);
    // Offsets of up to 40 reach past the tolerance of 35 in the last entry, so pixels fall on both
    // sides of its edge.
    std::uniform_int_distribution<int> spread(-40, 40);
    for (int n = 0; n < 20000; ++n) {
        // Pixels near a random class colour, so that matches are frequent.
        const ClassColour& near = colours[static_cast<std::size_t>(n) % colours.size()];
        uint8_t bgr[3];
        const uint8_t base[3] = {BlueOf(near.colour), GreenOf(near.colour), RedOf(near.colour)};
        // The sum is clamped before the cast, which would otherwise wrap: 255 + 30 is 285 and
        // would become 29 instead of 255.
        for (int c = 0; c < 3; ++c) bgr[c] = static_cast<uint8_t>(std::clamp(base[c] + spread(random), 0, 255));
        const auto bits = classes.Of(bgr);
        for (std::size_t k = 0; k < colours.size(); ++k) {
            ASSERT_EQ(((bits >> k) & 1u) != 0, PixelMatches(bgr, colours[k].colour, colours[k].tolerance));
        }
    }
}

TEST(ColourClasses, TheSameColourTwiceSetsTwoBitsAndSeventeenthClassIsRefused) {
    ColourClasses classes;
    EXPECT_EQ(classes.Add(0x00112233, 3), 0);
    EXPECT_EQ(classes.Add(0x00112233, 3), 1);
    // The same colour as 0x00112233: red is the low byte of a ColourRef, so blue is 0x11 and red
    // is 0x33.
    const uint8_t pixel[3] = {0x11, 0x22, 0x33};
    EXPECT_EQ(classes.Of(pixel), 0x3u);
    // The remaining places are filled with black at tolerance 0, which the test pixel does not
    // match, so its result must still be 0x3 at the end.
    for (int k = 2; k < ColourClasses::kMaxClasses; ++k) EXPECT_EQ(classes.Add(0x00000000, 0), k);
    // A refused Add returns -1 and changes neither the count nor the bits of the classes already
    // there.
    EXPECT_EQ(classes.Add(0x00112233, 3), -1);
    EXPECT_EQ(classes.Count(), ColourClasses::kMaxClasses);
    EXPECT_EQ(classes.Of(pixel), 0x3u);
}

class MatchingBoundsTest : public test::PixelTest {
protected:
    // What the mask and its non-black bounds give.
    Rect ThroughTheMask(BitmapId picture, ColourRef colour, int32_t tolerance) {
        bool any = false;
        // MaskColour keeps matches in their own ink and paints the rest black, so the non-black
        // area is the matching area. With black as the ink the whole mask is black, and
        // MatchingBounds has to agree with that too.
        const ScopedBitmap mask(desktop, MaskColour(desktop, picture, colour, 0x000000, tolerance, any));
        return NonBlackBounds(desktop, mask.Get());
    }
};

TEST_F(MatchingBoundsTest, GivesTheBoundsOfTheBlackBackgroundMask) {
    constexpr ColourRef kBody = 0x0039413E;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> coin(0, 60);
    for (int round = 0; round < 20; ++round) {
        BitmapBits picture = test::MakePicture(37, 23, 24, 0x00FFFFFF);
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const int roll = coin(random);
                if (roll == 0) test::PutPixel(picture, x, y, kBody);
                if (roll == 1) test::PutPixel(picture, x, y, kBody + 0x00050505);  // at the edge of tolerance 5
                if (roll == 2) test::PutPixel(picture, x, y, kBody + 0x00000006);  // just past it
                if (roll == 3) test::PutPixel(picture, x, y, 0x00000000);
            }
        const BitmapId bitmap = desktop.Add(picture);
        CxImage image;
        ASSERT_TRUE(image.FromBitmap(desktop, bitmap));
        for (const ClassColour& c : {ClassColour{kBody, 5}, ClassColour{kBody, 0}, ClassColour{kBody, 6},
                                     ClassColour{0x00000000, 5}, ClassColour{0x00ABCDEF, 5}}) {
            EXPECT_EQ(MatchingBounds(RowsOf(image), c.colour, c.tolerance).value_or(kNoRect),
                      ThroughTheMask(bitmap, c.colour, c.tolerance))
                << "round " << round << " colour " << c.colour << " tolerance " << c.tolerance;
        }
        desktop.DeleteBitmap(bitmap);
    }
}

TEST_F(MatchingBoundsTest, APalettePictureHasNoBounds) {
    BitmapBits picture = test::MakePicture(4, 4, 8);
    picture.palette[0] = 0x00336699;  // every pixel shows this colour
    const BitmapId bitmap = desktop.Add(picture);
    CxImage image;
    ASSERT_TRUE(image.FromBitmap(desktop, bitmap));
    ASSERT_TRUE(image.HasPalette());
    const ColourRef first = ToColourRef(image.ColourAt(0, 0));
    ASSERT_EQ(CountColourIn(image, first, 0), 16);
    // Read into the analysis, its colours are meant exactly.
    ASSERT_TRUE(image.ExpandPalette());
    EXPECT_FALSE(MatchingBounds(RowsOf(image), first, 0).has_value());
    desktop.DeleteBitmap(bitmap);
}

}  // namespace
}  // namespace tw
