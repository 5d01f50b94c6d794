#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "tools/artwork/app_artwork.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_templates.h"
#include "tools/artwork/image_files.h"

namespace tw::art {
namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(BmpEncoding, WritesA24BitBottomUpBitmapWithPaddedRows) {
    Canvas c(5, 2, 0);
    c.SetPixel(0, 0, MakeRgb(1, 2, 3));   // top-left
    c.SetPixel(4, 1, MakeRgb(7, 8, 9));   // bottom-right
    const std::vector<uint8_t> bmp = EncodeBmp24(c);
    ASSERT_EQ(bmp.size(), 54u + 16u * 2u);  // rows of 15 bytes padded to 16
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Read32(bmp, 2), bmp.size());
    EXPECT_EQ(Read32(bmp, 10), 54u);
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), 5u);
    EXPECT_EQ(Read32(bmp, 22), 2u);
    EXPECT_EQ(Read16(bmp, 28), 24);
    EXPECT_EQ(Read32(bmp, 30), 0u);
    // First stored row is the bottom one: its last pixel is (7, 8, 9) as blue, green, red.
    EXPECT_EQ(bmp[54 + 12], 9);
    EXPECT_EQ(bmp[54 + 13], 8);
    EXPECT_EQ(bmp[54 + 14], 7);
    EXPECT_EQ(bmp[54 + 15], 0);  // padding
    EXPECT_EQ(bmp[54 + 16], 3);
    EXPECT_EQ(bmp[54 + 17], 2);
    EXPECT_EQ(bmp[54 + 18], 1);
}

TEST(IconEncoding, DirectoryPointsAtEachImageWithColourAndMask) {
    IconImage small{Canvas(16, 16, MakeRgb(200, 0, 0)), std::vector<uint8_t>(256, 255)};
    small.alpha[0] = 0;  // top-left transparent
    IconImage large{Canvas(32, 32, 0), std::vector<uint8_t>(1024, 255)};
    const std::vector<uint8_t> ico = EncodeIcon({small, large});
    EXPECT_EQ(Read16(ico, 0), 0);
    EXPECT_EQ(Read16(ico, 2), 1);
    ASSERT_EQ(Read16(ico, 4), 2);
    const uint32_t size0 = Read32(ico, 6 + 8), offset0 = Read32(ico, 6 + 12);
    const uint32_t size1 = Read32(ico, 22 + 8), offset1 = Read32(ico, 22 + 12);
    EXPECT_EQ(ico[6], 16);
    EXPECT_EQ(ico[22], 32);
    EXPECT_EQ(offset0, 6u + 32u);
    EXPECT_EQ(offset1, offset0 + size0);
    EXPECT_EQ(offset1 + size1, ico.size());
    // 16 x 16: header, 32-bit colour, 1-bit mask with rows of 4 bytes.
    EXPECT_EQ(size0, 40u + 16 * 16 * 4 + 16 * 4);
    EXPECT_EQ(Read32(ico, offset0 + 8), 32u);  // twice the height
    // The top row is stored last; its first mask bit is set (transparent).
    const size_t maskTopRow = offset0 + 40 + 16 * 16 * 4 + 15 * 4;
    EXPECT_EQ(ico[maskTopRow], 0x80);
    const size_t colourTopLeft = offset0 + 40 + 15 * 16 * 4;
    EXPECT_EQ(ico[colourTopLeft + 2], 200);
    EXPECT_EQ(ico[colourTopLeft + 3], 0);
}

TEST(Artwork, PicturesHaveTheirFixedSizes) {
    const Canvas skin = DrawSkin();
    EXPECT_EQ(skin.Width(), 227);
    EXPECT_EQ(skin.Height(), 328);
    for (const FaceSpec& f : ButtonFaces()) {
        const Canvas face = DrawButtonFace(f.word, f.state);
        EXPECT_EQ(face.Width(), 102) << f.number;
        EXPECT_EQ(face.Height(), 30) << f.number;
    }
    struct Size { int number, w, h; };
    for (const Size s : {Size{157, 11, 11}, Size{177, 35, 6}, Size{178, 17, 11}, Size{203, 13, 9},
                         Size{206, 17, 9}, Size{207, 17, 9}, Size{208, 6, 4}, Size{212, 26, 8},
                         Size{213, 26, 8}, Size{996, 7, 25}, Size{997, 6, 25}, Size{998, 7, 23}}) {
        const Canvas t = GameTemplate(s.number);
        EXPECT_EQ(t.Width(), s.w) << s.number;
        EXPECT_EQ(t.Height(), s.h) << s.number;
    }
}

TEST(Artwork, ButtonFacesCoverEveryNumberOnceWithTheFourStatesPerWord) {
    std::set<int> numbers;
    for (const FaceSpec& f : ButtonFaces()) EXPECT_TRUE(numbers.insert(f.number).second) << f.number;
    std::set<int> expected;
    for (int n = 138; n <= 155; ++n) expected.insert(n);
    for (int n = 159; n <= 164; ++n) expected.insert(n);
    EXPECT_EQ(numbers, expected);
    // The controls' face rows: normal, hover, pressed, disabled of one word.
    const struct { int normal, hover, pressed, disabled; const char* word; } rows[] = {
        {150, 151, 152, 164, "AUTOPLAY"}, {153, 154, 155, 159, "STOP"},   {144, 145, 146, 162, "PLAY HINT"},
        {147, 148, 149, 163, "SHOW HINT"}, {138, 139, 140, 160, "COLLAPSE"}, {141, 142, 143, 161, "EXPAND"}};
    auto find = [](int n) {
        for (const FaceSpec& f : ButtonFaces())
            if (f.number == n) return f;
        return FaceSpec{};
    };
    for (const auto& r : rows) {
        EXPECT_EQ(find(r.normal).word, r.word);
        EXPECT_EQ(find(r.normal).state, FaceState::Normal);
        EXPECT_EQ(find(r.hover).state, FaceState::Hover);
        EXPECT_EQ(find(r.pressed).state, FaceState::Pressed);
        EXPECT_EQ(find(r.disabled).state, FaceState::Disabled);
        EXPECT_EQ(find(r.disabled).word, r.word);
    }
}

// Mean brightness and mean saturation of a picture.
void Measure(const Canvas& c, int& brightness, int& saturation) {
    long sum = 0, sat = 0;
    for (Rgb p : c.Pixels()) {
        const int mx = std::max({RedOf(p), GreenOf(p), BlueOf(p)});
        const int mn = std::min({RedOf(p), GreenOf(p), BlueOf(p)});
        sum += RedOf(p) + GreenOf(p) + BlueOf(p);
        sat += mx - mn;
    }
    brightness = static_cast<int>(sum / (3 * static_cast<long>(c.Pixels().size())));
    saturation = static_cast<int>(sat / static_cast<long>(c.Pixels().size()));
}

TEST(Artwork, HoverIsBrighterPressedDarkerDisabledGrey) {
    int nb, ns, hb, hs, pb, ps, db, ds;
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Normal), nb, ns);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Hover), hb, hs);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Pressed), pb, ps);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Disabled), db, ds);
    EXPECT_GT(hb, nb + 10);
    EXPECT_LT(pb, nb - 10);
    EXPECT_LT(ds, 20);
    EXPECT_GT(ns, 80);  // the normal plank is a saturated yellow
    EXPECT_NE(DrawButtonFace("AUTOPLAY", FaceState::Normal), DrawButtonFace("STOP", FaceState::Normal));
}

TEST(Artwork, MarkerIsARedGemOnPureWhite) {
    const Canvas m = DrawMarkerGem();
    ASSERT_EQ(m.Width(), 23);
    ASSERT_EQ(m.Height(), 23);
    // The corners and the bottom row's ends are background.
    for (Point p : {Point{0, 0}, Point{22, 0}, Point{0, 22}, Point{22, 22}, Point{1, 21}, Point{21, 21}})
        EXPECT_EQ(m.Pixel(p.x, p.y), kWhite);
    int red = 0, white = 0;
    for (Rgb p : m.Pixels()) {
        if (p == kWhite) ++white;
        else if (RedOf(p) > GreenOf(p) + 60 && RedOf(p) > BlueOf(p) + 60) ++red;
    }
    EXPECT_GT(red, 120);
    EXPECT_GT(white, 150);
    // Pointing down: the lowest gem pixel is a single tip in the middle.
    int lowest = -1;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x)
            if (m.Pixel(x, y) != kWhite) lowest = y;
    std::vector<int> tip;
    for (int x = 0; x < 23; ++x)
        if (m.Pixel(x, lowest) != kWhite) tip.push_back(x);
    ASSERT_FALSE(tip.empty());
    EXPECT_LE(tip.size(), 3u);
    EXPECT_NEAR(tip[tip.size() / 2], 11, 1);
    EXPECT_GE(lowest, 19);
}

TEST(Artwork, TemplatesShowTheirElements) {
    // The rust patch is one flat colour.
    const Canvas rust = GameTemplate(208);
    for (Rgb p : rust.Pixels()) EXPECT_EQ(p, MakeRgb(176, 62, 6));
    // Points: black ink on cream.
    int black = 0;
    const Canvas points = GameTemplate(177);
    for (Rgb p : points.Pixels()) black += p == kBlack;
    EXPECT_GT(black, 30);
    // Side-bar marks: orange left edge, yellow to the right.
    for (int n : {996, 997, 998}) {
        const Canvas t = GameTemplate(n);
        for (int y = 0; y < t.Height(); ++y) {
            EXPECT_EQ(t.Pixel(0, y), MakeRgb(255, 140, 0)) << n;
            EXPECT_GE(RedOf(t.Pixel(t.Width() - 1, y)), 250) << n;
            EXPECT_GE(GreenOf(t.Pixel(t.Width() - 1, y)), 140) << n;
        }
        EXPECT_EQ(t.Pixel(3, 0), MakeRgb(255, 214, 40)) << n;
    }
    // Red lettering on light ground for OK, PLAY and LA.
    for (int n : {178, 206, 207, 212, 213}) {
        int redInk = 0, light = 0;
        const Canvas t = GameTemplate(n);
        for (Rgb p : t.Pixels()) {
            if (RedOf(p) > 150 && GreenOf(p) < 60) ++redInk;
            if (RedOf(p) > 220 && GreenOf(p) > 200) ++light;
        }
        EXPECT_GT(redInk, 15) << n;
        EXPECT_GT(light, 30) << n;
    }
    // The two variants of each button differ.
    EXPECT_NE(GameTemplate(206), GameTemplate(207));
    EXPECT_NE(GameTemplate(212), GameTemplate(213));
}

TEST(Artwork, ResourceFragmentNamesEveryFileOnceByNumber) {
    const std::string rc = ArtworkRcFragment();
    std::set<int> ids;
    for (const ArtworkFile& f : ArtworkFiles()) {
        EXPECT_TRUE(ids.insert(f.resourceId).second) << f.resourceId;
        const std::string kind = f.kind == ArtworkKind::Icon ? " ICON " : " BITMAP ";
        EXPECT_NE(rc.find(std::to_string(f.resourceId) + kind + "\"artwork/" + f.fileName + "\""), std::string::npos)
            << f.fileName;
    }
    for (int id : {128, 133, 134, 156, 157, 158, 177, 178, 203, 206, 207, 208, 212, 213, 996, 997, 998})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

TEST(Artwork, GeneratingTwiceGivesTheSameBytes) {
    for (const ArtworkFile& f : ArtworkFiles()) EXPECT_EQ(f.encode(), f.encode()) << f.fileName;
}

}  // namespace
}  // namespace tw::art
