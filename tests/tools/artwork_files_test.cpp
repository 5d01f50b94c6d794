/*
 * Checks generated artwork at three levels: the bytes of the bitmap and icon encoders, the pixels
 * of the drawn pictures, and the catalogue of files. The encoder tests read little-endian fields
 * at fixed offsets through Read16 and Read32. The picture tests draw a canvas and compare or count
 * its pixels, with bounds where shades may vary and exact values where they may not. The catalogue
 * tests hold the generated resource script and header text against ArtworkFiles(), and its numbers
 * against the constants compiled in from the resource header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "res/artwork_ids.h"
#include "tools/artwork/app_artwork.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/game_elements.h"
#include "tools/artwork/image_files.h"

namespace tw::art {
namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before the shift, because a byte of 128 or more moved up
    // 24 bits does not fit a signed int. The caller must leave four bytes from `at` on, as nothing
    // checks the range.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(BmpEncoding, WritesA24BitBottomUpBitmapWithPaddedRows) {
    Canvas c(5, 2, 0);
    c.SetPixel(0, 0, MakeRgb(1, 2, 3));   // top-left
    c.SetPixel(4, 1, MakeRgb(7, 8, 9));   // bottom-right
    const std::vector<uint8_t> bmp = EncodeBmp24(c);
    // The 54 bytes are the 14-byte file header and the 40-byte info header, so the whole file is
    // 54 + 32 = 86 bytes. The ASSERT stops the test here, before a short buffer is indexed below.
    ASSERT_EQ(bmp.size(), 54u + 16u * 2u);  // rows of 15 bytes padded to 16
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Read32(bmp, 2), bmp.size());
    // The pixel data starts right after the two headers, with no palette between them.
    EXPECT_EQ(Read32(bmp, 10), 54u);
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), 5u);
    // A positive height is what marks the rows as stored bottom-up.
    EXPECT_EQ(Read32(bmp, 22), 2u);
    EXPECT_EQ(Read16(bmp, 28), 24);
    EXPECT_EQ(Read32(bmp, 30), 0u);
    // First stored row is the bottom one: its last pixel is (7, 8, 9) as blue, green, red.
    EXPECT_EQ(bmp[54 + 12], 9);
    EXPECT_EQ(bmp[54 + 13], 8);
    EXPECT_EQ(bmp[54 + 14], 7);
    EXPECT_EQ(bmp[54 + 15], 0);  // padding
    // The second stored row starts 16 bytes on and is the top one, so it opens with pixel (0, 0),
    // again as blue, green, red.
    EXPECT_EQ(bmp[54 + 16], 3);
    EXPECT_EQ(bmp[54 + 17], 2);
    EXPECT_EQ(bmp[54 + 18], 1);
}

TEST(IconEncoding, DirectoryPointsAtEachImageWithColourAndMask) {
    // Alpha holds one byte per pixel, row by row: 16 x 16 = 256 here and 32 x 32 = 1024 for the
    // large image.
    IconImage small{Canvas(16, 16, MakeRgb(200, 0, 0)), std::vector<uint8_t>(256, 255)};
    small.alpha[0] = 0;  // top-left transparent
    IconImage large{Canvas(32, 32, 0), std::vector<uint8_t>(1024, 255)};
    const std::vector<uint8_t> ico = EncodeIcon({small, large});
    EXPECT_EQ(Read16(ico, 0), 0);
    EXPECT_EQ(Read16(ico, 2), 1);
    ASSERT_EQ(Read16(ico, 4), 2);
    // The directory is a 6-byte header followed by 16-byte entries, so the entries start at 6 and
    // 22. Within an entry the image's byte count is at 8 and its file offset at 12.
    const uint32_t size0 = Read32(ico, 6 + 8), offset0 = Read32(ico, 6 + 12);
    const uint32_t size1 = Read32(ico, 22 + 8), offset1 = Read32(ico, 22 + 12);
    EXPECT_EQ(ico[6], 16);
    EXPECT_EQ(ico[22], 32);
    // Image data follows both entries directly, at 38. With 40 + 1024 + 64 = 1128 bytes in the
    // first image, the second starts at 1166, and the check after that leaves no room for stray
    // bytes at the end.
    EXPECT_EQ(offset0, 6u + 32u);
    EXPECT_EQ(offset1, offset0 + size0);
    EXPECT_EQ(offset1 + size1, ico.size());
    // 16 x 16: header, 32-bit colour, 1-bit mask with rows of 4 bytes.
    EXPECT_EQ(size0, 40u + 16 * 16 * 4 + 16 * 4);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together: 16
    // + 16.
    EXPECT_EQ(Read32(ico, offset0 + 8), 32u);  // twice the height
    // The top row is stored last; its first mask bit is set (transparent).
    const size_t maskTopRow = offset0 + 40 + 16 * 16 * 4 + 15 * 4;
    // The leftmost pixel of a mask byte is its highest bit. Only pixel 0 is transparent, so the
    // byte is 1000 0000.
    EXPECT_EQ(ico[maskTopRow], 0x80);
    // Colour rows are bottom-up as well, so 15 rows of 64 bytes come before the top one. Bytes run
    // blue, green, red, alpha, which puts the red 200 at +2 and the cleared alpha at +3.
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
    // The sizes are written out rather than taken from the artwork code, so a changed drawing
    // fails here.
    struct Size { int number, w, h; };
    const Size sizes[] = {
        {IDB_TPL_FRAME_CORNER, 11, 11},   {IDB_TPL_POINTS_LABEL, 35, 6},     {IDB_TPL_LA_LABEL, 17, 11},
        {IDB_TPL_PLA_LABEL, 13, 9},       {IDB_TPL_OK, 17, 9},               {IDB_TPL_OK_BRIGHT, 17, 9},
        {IDB_TPL_RUST_MARKER, 6, 4},      {IDB_TPL_PLAY, 26, 8},             {IDB_TPL_PLAY_BRIGHT, 26, 8},
        {IDB_TPL_SIDE_MARK_FADING, 7, 25}, {IDB_TPL_SIDE_MARK_NARROW, 6, 25}, {IDB_TPL_SIDE_MARK_SHORT, 7, 23},
    };
    for (const Size s : sizes) {
        const Canvas t = GameTemplate(s.number);
        EXPECT_EQ(t.Width(), s.w) << s.number;
        EXPECT_EQ(t.Height(), s.h) << s.number;
    }
}

TEST(Artwork, ButtonFacesCoverEveryNumberOnceWithTheFourStatesPerWord) {
    // The controls' face rows: normal, hover, pressed, disabled of one word.
    const struct { int normal, hover, pressed, disabled; const char* word; } rows[] = {
        {IDB_FACE_AUTOPLAY_NORMAL, IDB_FACE_AUTOPLAY_HOVER, IDB_FACE_AUTOPLAY_PRESSED, IDB_FACE_AUTOPLAY_DISABLED,
         "AUTOPLAY"},
        {IDB_FACE_STOP_NORMAL, IDB_FACE_STOP_HOVER, IDB_FACE_STOP_PRESSED, IDB_FACE_STOP_DISABLED, "STOP"},
        {IDB_FACE_PLAY_HINT_NORMAL, IDB_FACE_PLAY_HINT_HOVER, IDB_FACE_PLAY_HINT_PRESSED, IDB_FACE_PLAY_HINT_DISABLED,
         "PLAY HINT"},
        {IDB_FACE_SHOW_HINT_NORMAL, IDB_FACE_SHOW_HINT_HOVER, IDB_FACE_SHOW_HINT_PRESSED, IDB_FACE_SHOW_HINT_DISABLED,
         "SHOW HINT"},
        {IDB_FACE_COLLAPSE_NORMAL, IDB_FACE_COLLAPSE_HOVER, IDB_FACE_COLLAPSE_PRESSED, IDB_FACE_COLLAPSE_DISABLED,
         "COLLAPSE"},
        {IDB_FACE_EXPAND_NORMAL, IDB_FACE_EXPAND_HOVER, IDB_FACE_EXPAND_PRESSED, IDB_FACE_EXPAND_DISABLED, "EXPAND"}};
    std::set<int> numbers;
    // insert().second is false for a number already in the set, which catches duplicates that the
    // set comparison below would hide.
    for (const FaceSpec& f : ButtonFaces()) EXPECT_TRUE(numbers.insert(f.number).second) << f.number;
    std::set<int> expected;
    for (const auto& r : rows) expected.insert({r.normal, r.hover, r.pressed, r.disabled});
    // Equality fails on a missing number as well as on an extra one.
    EXPECT_EQ(numbers, expected);
    // Gives a copy of the face with this number, or a default FaceSpec when there is none.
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
        // Saturation is the gap between the strongest and weakest channel, so a pure grey counts
        // 0. A single pixel of (200, 100, 0) gives saturation 200 and brightness 300 / 3 = 100.
        const int mx = std::max({RedOf(p), GreenOf(p), BlueOf(p)});
        const int mn = std::min({RedOf(p), GreenOf(p), BlueOf(p)});
        sum += RedOf(p) + GreenOf(p) + BlueOf(p);
        sat += mx - mn;
    }
    // Both means are truncated to whole numbers on the 0 to 255 scale. The picture must have at
    // least one pixel, since the pixel count is the divisor.
    brightness = static_cast<int>(sum / (3 * static_cast<long>(c.Pixels().size())));
    saturation = static_cast<int>(sat / static_cast<long>(c.Pixels().size()));
}

TEST(Artwork, HoverIsBrighterPressedDarkerDisabledGrey) {
    int nb, ns, hb, hs, pb, ps, db, ds;
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Normal), nb, ns);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Hover), hb, hs);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Pressed), pb, ps);
    Measure(DrawButtonFace("AUTOPLAY", FaceState::Disabled), db, ds);
    // The margin of 10 asks for a difference that shows, not just a rounding step between the two
    // means.
    EXPECT_GT(hb, nb + 10);
    EXPECT_LT(pb, nb - 10);
    EXPECT_LT(ds, 20);
    EXPECT_GT(ns, 80);  // the normal plank is a saturated yellow
    // Same state, different words: the lettering itself must change the picture.
    EXPECT_NE(DrawButtonFace("AUTOPLAY", FaceState::Normal), DrawButtonFace("STOP", FaceState::Normal));
}

TEST(Artwork, MarkerIsARedGemOnPureWhite) {
    const Canvas m = DrawMarkerGem();
    ASSERT_EQ(m.Width(), 23);
    ASSERT_EQ(m.Height(), 23);
    // The corners and the bottom row's ends are background.
    for (Point p : {Point{0, 0}, Point{22, 0}, Point{0, 22}, Point{22, 22}, Point{1, 21}, Point{21, 21}})
        EXPECT_EQ(m.Pixel(p.x, p.y), kWhite);
    // A pixel counts as red only when red leads both other channels by more than 60: (200, 100,
    // 100) does, (200, 150, 100) does not. Pixels that are neither red nor pure white go
    // uncounted, so the two sums need not reach 23 x 23 = 529.
    int red = 0, white = 0;
    for (Rgb p : m.Pixels()) {
        if (p == kWhite) ++white;
        else if (RedOf(p) > GreenOf(p) + 60 && RedOf(p) > BlueOf(p) + 60) ++red;
    }
    EXPECT_GT(red, 120);
    EXPECT_GT(white, 150);
    // Pointing down: the lowest gem pixel is a single tip in the middle.
    int lowest = -1;
    // Rows are visited from top to bottom and each hit overwrites the last, so the value left is
    // the lowest row with a gem pixel.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x)
            if (m.Pixel(x, y) != kWhite) lowest = y;
    std::vector<int> tip;
    for (int x = 0; x < 23; ++x)
        if (m.Pixel(x, lowest) != kWhite) tip.push_back(x);
    ASSERT_FALSE(tip.empty());
    // The tip may be up to three pixels wide. Its middle entry must lie in columns 10 to 12; for
    // {10, 11, 12} the index 3 / 2 = 1 picks 11, the centre of 23 columns.
    EXPECT_LE(tip.size(), 3u);
    EXPECT_NEAR(tip[tip.size() / 2], 11, 1);
    EXPECT_GE(lowest, 19);
}

TEST(Artwork, TemplatesShowTheirElements) {
    // The rust patch is one flat colour.
    const Canvas rust = GameTemplate(IDB_TPL_RUST_MARKER);
    for (Rgb p : rust.Pixels()) EXPECT_EQ(p, MakeRgb(176, 62, 6));
    // Points: black ink on cream.
    int black = 0;
    const Canvas points = GameTemplate(IDB_TPL_POINTS_LABEL);
    // The comparison adds 1 for a black pixel and 0 for another.
    for (Rgb p : points.Pixels()) black += p == kBlack;
    EXPECT_GT(black, 30);
    // Side-bar marks: orange left edge, yellow to the right.
    for (int n : {IDB_TPL_SIDE_MARK_FADING, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_SHORT}) {
        const Canvas t = GameTemplate(n);
        // The left edge must be the exact orange in every row, while the right edge has lower
        // bounds that leave room for shades between orange and yellow. The exact yellow is asked
        // for at column 3 of the top row.
        for (int y = 0; y < t.Height(); ++y) {
            EXPECT_EQ(t.Pixel(0, y), MakeRgb(255, 140, 0)) << n;
            EXPECT_GE(RedOf(t.Pixel(t.Width() - 1, y)), 250) << n;
            EXPECT_GE(GreenOf(t.Pixel(t.Width() - 1, y)), 140) << n;
        }
        EXPECT_EQ(t.Pixel(3, 0), MakeRgb(255, 214, 40)) << n;
    }
    // Red lettering on light ground for OK, PLAY and LA.
    for (int n : {IDB_TPL_LA_LABEL, IDB_TPL_OK, IDB_TPL_OK_BRIGHT, IDB_TPL_PLAY, IDB_TPL_PLAY_BRIGHT}) {
        int redInk = 0, light = 0;
        const Canvas t = GameTemplate(n);
        for (Rgb p : t.Pixels()) {
            // No pixel can count twice, as ink needs green below 60 and light ground needs it
            // above 200.
            if (RedOf(p) > 150 && GreenOf(p) < 60) ++redInk;
            if (RedOf(p) > 220 && GreenOf(p) > 200) ++light;
        }
        EXPECT_GT(redInk, 15) << n;
        EXPECT_GT(light, 30) << n;
    }
    // The two variants of each button differ.
    EXPECT_NE(GameTemplate(IDB_TPL_OK), GameTemplate(IDB_TPL_OK_BRIGHT));
    EXPECT_NE(GameTemplate(IDB_TPL_PLAY), GameTemplate(IDB_TPL_PLAY_BRIGHT));
}

TEST(Artwork, ResourceFragmentAndHeaderNameEveryFileOnceByNumber) {
    const std::string rc = ArtworkRcFragment();
    const std::string header = ArtworkIdsHeader();
    // The script refers to its pictures by symbol, so it has to include the header that defines
    // them.
    EXPECT_NE(rc.find("#include \"artwork_ids.h\"\n"), std::string::npos);
    std::set<int> ids;
    std::set<std::string> symbols;
    for (const ArtworkFile& f : ArtworkFiles()) {
        EXPECT_TRUE(ids.insert(f.resourceId).second) << f.resourceId;
        EXPECT_TRUE(symbols.insert(f.symbol).second) << f.symbol;
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(f.symbol.rfind(f.kind == ArtworkKind::Icon ? "IDI_" : "IDB_", 0), 0u) << f.symbol;
        const std::string kind = f.kind == ArtworkKind::Icon ? " ICON " : " BITMAP ";
        // The newlines at both ends make this match a whole line, not a piece of a longer one.
        EXPECT_NE(rc.find("\n" + f.symbol + kind + "\"artwork/" + f.fileName + "\"\n"), std::string::npos)
            << f.fileName;
        // The space after the symbol keeps IDB_TPL_OK from matching IDB_TPL_OK_BRIGHT, and the one
        // after the number keeps 99 from matching 997.
        EXPECT_NE(header.find("\n#define " + f.symbol + " " + std::to_string(f.resourceId) + " "), std::string::npos)
            << f.symbol;
    }
    // These constants come from the compiled header, so the loop ties the catalogue to the numbers
    // the program uses.
    for (int id : {IDI_PROGRAM, IDI_PLAY, IDI_FOLDER, IDB_SKIN, IDB_MARKER, IDB_TPL_FRAME_CORNER, IDB_TPL_POINTS_LABEL,
                   IDB_TPL_LA_LABEL, IDB_TPL_PLA_LABEL, IDB_TPL_OK, IDB_TPL_OK_BRIGHT, IDB_TPL_RUST_MARKER, IDB_TPL_PLAY,
                   IDB_TPL_PLAY_BRIGHT, IDB_TPL_SIDE_MARK_FADING, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_SHORT})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

// Encoding must not depend on leftover state, time or chance; otherwise regenerated files would
// differ without a change in the drawing code.
TEST(Artwork, GeneratingTwiceGivesTheSameBytes) {
    for (const ArtworkFile& f : ArtworkFiles()) EXPECT_EQ(f.encode(), f.encode()) << f.fileName;
}

}  // namespace
}  // namespace tw::art
