// Looks: decoding the user's BMP files, loading a look folder with good and
// bad files, and the bitmap port that puts the look in front of the built-in
// templates.
#include "screen/template_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/resources.h"
#include "tests/support/temp_dir.h"

namespace tw {
namespace {

using ::testing::HasSubstr;

// A BMP file as a picture editor writes it; the knobs make the faulty ones.
struct BmpFile {
    int32_t width = 11;
    int32_t height = 11;  // negative: rows stored top-down
    uint16_t bitsPerPixel = 24;
    uint32_t infoSize = 40;
    uint32_t compression = 0;
    // A picture with another seed differs from the default one, which shows whose pixels were
    // loaded.
    uint8_t seed = 1;  // varies the pixels

    // Pixel (x, y), y from the top, as blue, green, red.
    uint8_t Channel(int32_t x, int32_t y, int c) const {
        return static_cast<uint8_t>(seed * 37 + x * 11 + y * 23 + c * 71);
    }
    std::string Bytes() const {
        const int32_t rows = height < 0 ? -height : height;
        const std::size_t bytesPerPixel = bitsPerPixel / 8u;
        const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
        std::string b(14 + infoSize + stride * static_cast<std::size_t>(rows), '\0');
        auto put16 = [&](std::size_t at, uint32_t v) { for (int i = 0; i < 2; ++i) b[at + i] = static_cast<char>(v >> (8 * i)); };
        auto put32 = [&](std::size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i)); };
        b[0] = 'B';
        b[1] = 'M';
        put32(2, static_cast<uint32_t>(b.size()));
        put32(10, 14 + infoSize);
        put32(14, infoSize);
        put32(18, static_cast<uint32_t>(width));
        put32(22, static_cast<uint32_t>(height));
        put16(26, 1);
        put16(28, bitsPerPixel);
        put32(30, compression);
        for (int32_t r = 0; r < rows; ++r) {
            // The file's r-th row shows picture row y.
            const auto y = static_cast<int32_t>(height < 0 ? r : BmpStoredRow(rows, r));
            for (int32_t x = 0; x < width; ++x)
                for (std::size_t c = 0; c < bytesPerPixel; ++c)
                    b[14 + infoSize + static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(x) * bytesPerPixel + c] =
                        static_cast<char>(Channel(x, y, static_cast<int>(c)));
        }
        return b;
    }
};

// Pixel (x, y from the top) of a decoded 24-bit picture, as three bytes.
std::string PixelAt(const BitmapBits& bits, int32_t x, int32_t y) {
    return std::string(reinterpret_cast<const char*>(bits.RowFromTop(y)) + static_cast<std::size_t>(x) * 3, 3);
}
std::string Expected(const BmpFile& f, int32_t x, int32_t y) {
    return {static_cast<char>(f.Channel(x, y, 0)), static_cast<char>(f.Channel(x, y, 1)),
            static_cast<char>(f.Channel(x, y, 2))};
}

// The expected pixels come from the Channel formula and not from a second reading of the file, so
// an error in row order, padding or pixel offset cannot cancel itself out.
TEST(DecodeTemplateBmp, ReadsBottomUpTopDownAndLongHeadersPixelForPixel) {
    struct Case {
        const char* name;
        BmpFile file;
    };
    const Case cases[] = {
        {"bottom-up", BmpFile{}},
        {"top-down", BmpFile{.height = -11}},
        {"version 5 header", BmpFile{.infoSize = 124}},
        {"padded rows", BmpFile{.width = 26, .height = 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoder is given the height as a positive number; the sign in the file only tells
        // the row order.
        const int32_t h = c.file.height < 0 ? -c.file.height : c.file.height;
        BitmapBits bits;
        std::string reason;
        ASSERT_TRUE(DecodeTemplateBmp(c.file.Bytes(), c.file.width, h, bits, reason)) << reason;
        EXPECT_EQ(bits.width, c.file.width);
        EXPECT_EQ(bits.height, h);
        EXPECT_EQ(bits.bitsPerPixel, 24);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < c.file.width; ++x) ASSERT_EQ(PixelAt(bits, x, y), Expected(c.file, x, y)) << x << "," << y;
    }
}

TEST(DecodeTemplateBmp, RefusesEveryFaultWithItsReason) {
    const std::string good = BmpFile{}.Bytes();
    // Overwrites four bytes of a good file, low byte first. The offsets used below are 10 for the
    // start of the pixels, 14 for the header size, 18 for the width and 22 for the height.
    auto patched = [&](std::size_t at, uint32_t value) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The good file is 54 + 11 * 36 = 450 bytes long. Cutting it to 30 ends inside the headers,
    // and dropping 12 bytes takes pixels as well as the 3 padding bytes of the last row. A
    // negative height is valid for top-down rows, but INT32_MIN has no positive counterpart in 32
    // bits, and a negative width is refused outright.
    const Case cases[] = {
        {"empty file", "", "not a BMP file"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x'), "not a BMP file"},
        {"text", "157 is the frame corner\n", "not a BMP file"},
        {"headers cut", good.substr(0, 30), "truncated"},
        {"last row missing", good.substr(0, good.size() - 12), "truncated"},
        {"pixels said to start past the end", patched(10, 100000), "truncated"},
        {"pixels said to start inside the headers", patched(10, 20), "truncated"},
        {"unknown header", patched(14, 64), "not a BMP this program reads"},
        {"8 bits", BmpFile{.bitsPerPixel = 8}.Bytes(), "not 24 bits per pixel (it has 8)"},
        {"32 bits", BmpFile{.bitsPerPixel = 32}.Bytes(), "not 24 bits per pixel (it has 32)"},
        {"compressed", BmpFile{.compression = 1}.Bytes(), "compressed"},
        {"too wide", BmpFile{.width = 12}.Bytes(), "wrong size: 12 x 11, must be 11 x 11"},
        {"too short", BmpFile{.height = 10}.Bytes(), "wrong size: 11 x 10, must be 11 x 11"},
        {"height INT32_MIN", patched(22, 0x80000000u), "wrong size"},
        {"width -11", patched(18, static_cast<uint32_t>(-11)), "wrong size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapBits bits;
        // A leftover value, to show that a refused file clears the output instead of leaving the
        // old picture in it.
        bits.width = 99;
        std::string reason;
        EXPECT_FALSE(DecodeTemplateBmp(c.bytes, 11, 11, bits, reason));
        EXPECT_THAT(reason, HasSubstr(c.reason));
        EXPECT_EQ(bits.width, 0);
        EXPECT_TRUE(bits.rows.empty());
    }
}

TEST(LookNames, OnePlainFolderNameOnly) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Spaces are allowed, but separators, a drive colon, dot names and control characters are not,
    // since the name becomes one folder below looks.
    const Case cases[] = {
        {"", true},           {"mine", true},     {"Dalvo 2027", true},  {"..", false},
        {".", false},         {"a\\b", false},    {"a/b", false},        {"C:x", false},
        {"tab\there", false}, {"..\\..\\Windows", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidLookName(c.name), c.valid) << c.name;
    EXPECT_FALSE(IsValidLookName(std::string(65, 'a')));
    // The program's file name is dropped from the path, and the result ends in a separator so that
    // a file name can be appended.
    EXPECT_EQ(LookFolder("C:\\Games\\Tarnwick\\tarnwick.exe", "mine"), "C:\\Games\\Tarnwick\\looks\\mine\\");
}

// A desktop with four built-in templates of different sizes and a look
// folder on disk.
class LookFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Builtin(res::kFrameCorner, 11, 11);
        Builtin(res::kPlayButtonA, 26, 8);
        Builtin(res::kRustMarker, 6, 4);
        Builtin(res::kOkButtonA, 17, 9);
    }
    void Builtin(int number, int32_t w, int32_t h) {
        BitmapBits bits;
        bits.width = w;
        bits.height = h;
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
        // A flat grey, unlike the varied pixels of BmpFile, so a replaced template can be told
        // from a built-in one.
        bits.rows.assign(stride * static_cast<std::size_t>(h), 0x40);
        ASSERT_TRUE(desk.AddBitmapResource(number, bits));
    }
    // A look file is named after the number of the template it replaces, such as 208.bmp.
    void Put(int number, const std::string& bytes) const {
        testing::WriteBytes(dir.File(std::to_string(number) + ".bmp"), bytes);
    }
    LoadedLook Load(const std::string& name = "mine") { return LoadLook(desk, name, dir.path().string()); }
    // The picture LoadBitmapResource gives through `port`.
    BitmapBits Loaded(BitmapPort& port, int number) {
        // The scoped bitmap is deleted on return, after its pixels were copied to bits; the leak
        // check at the end of the test counts on this.
        const ScopedBitmap bitmap(port, port.LoadBitmapResource(number));
        BitmapBits bits;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(port.ReadBitmap(bitmap.Get(), bits));
        return bits;
    }

    SimDesktop desk;
    testing::TempDir dir;
};

TEST_F(LookFolderTest, BadFilesAreReportedAndSkippedTheRestIsUsed) {
    const BmpFile corner{.seed = 5};
    Put(res::kFrameCorner, corner.Bytes());                                // good
    Put(res::kPlayButtonA, BmpFile{.width = 25, .height = 8}.Bytes());     // wrong size
    const std::string marker = BmpFile{.width = 6, .height = 4}.Bytes();
    // A row of 6 pixels is 18 bytes and 2 of padding, so losing 5 bytes takes the padding and
    // exactly one pixel.
    Put(res::kRustMarker, marker.substr(0, marker.size() - 5));           // truncated
    Put(res::kOkButtonA, "OK button, drawn later\n");                      // not a BMP
    // A file for a number without a built-in template is not looked at.
    Put(res::kPlayButtonB, "junk");

    const LoadedLook look = Load();
    ASSERT_EQ(look.pictures.size(), 1u);
    ASSERT_TRUE(look.pictures.count(res::kFrameCorner));
    // noFiles stays false although only one file was usable: it is about files found, not files
    // accepted.
    EXPECT_FALSE(look.noFiles);

    struct Expect {
        int number;
        const char* reason;
    };
    const Expect expected[] = {
        {res::kOkButtonA, "not a BMP file"},
        {res::kPlayButtonA, "wrong size: 25 x 8, must be 26 x 8"},
        {res::kRustMarker, "truncated"},
    };
    // The exact count also proves that the junk file for kPlayButtonB was not reported. The loop
    // below finds each problem by its file name, so their order does not matter.
    ASSERT_EQ(look.problems.size(), std::size(expected));
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.number);
        bool reported = false;
        for (const LookProblem& p : look.problems) {
            if (p.file == dir.File(std::to_string(e.number) + ".bmp")) {
                reported = true;
                EXPECT_THAT(p.reason, HasSubstr(e.reason));
            }
        }
        EXPECT_TRUE(reported);
    }
    // With several problems the summary gives only their number; the log has a line with the
    // reason for each file, then one for the templates replaced.
    EXPECT_EQ(LookSummary(look), "Look \"mine\": 3 files skipped (see the log)");
    const std::vector<std::string> log = LookLogLines(look);
    ASSERT_EQ(log.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i], "look \"mine\": " + look.problems[i].file + " skipped: " + look.problems[i].reason);
    }
    EXPECT_EQ(log[3], "look \"mine\": in use, templates 157 replaced");

    // Through the look port: the good file replaces its template, the others
    // stay built-in, and nothing leaks.
    LookBitmaps port(desk);
    port.Use(look.pictures);
    const BitmapBits frameCorner = Loaded(port, res::kFrameCorner);
    // The width is checked first because PixelAt works out its offsets from it, and a wrong size
    // could send it outside the rows.
    ASSERT_EQ(frameCorner.width, 11);
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 11; ++x) ASSERT_EQ(PixelAt(frameCorner, x, y), Expected(corner, x, y));
    for (const int number : {res::kPlayButtonA, res::kRustMarker, res::kOkButtonA}) {
        const BitmapBits builtIn = Loaded(port, number);
        // Compared with what the desktop itself gives, so a refused file must leave the built-in
        // pixels exactly as they were.
        EXPECT_EQ(builtIn.rows, Loaded(desk, number).rows) << number;
    }
    // Read without a bitmap of their own, as every template search reads
    // them: the pixels a loaded bitmap gives, look or built-in; a number
    // without a template gives none.
    for (const int number : {res::kFrameCorner, res::kPlayButtonA, res::kRustMarker}) {
        SCOPED_TRACE(number);
        BitmapBits read;
        ASSERT_TRUE(port.ReadBitmapResource(number, read));
        EXPECT_EQ(read.rows, Loaded(port, number).rows);
        CxImage viaBitmap;
        {
            // The bitmap is deleted at the end of this block, before the image is compared, so
            // viaBitmap must hold pixels of its own.
            const ScopedBitmap loaded(port, port.LoadBitmapResource(number));
            ASSERT_TRUE(viaBitmap.FromBitmap(port, loaded.Get()));
        }
        CxImage direct;
        ASSERT_TRUE(direct.FromBitmapResource(port, number));
        // Sizes must agree before the rows are compared, as the loop takes its bounds from direct
        // alone.
        ASSERT_EQ(direct.Width(), viaBitmap.Width());
        ASSERT_EQ(direct.Height(), viaBitmap.Height());
        EXPECT_EQ(direct.BitsPerPixel(), viaBitmap.BitsPerPixel());
        for (int32_t r = 0; r < direct.Height(); ++r) {
            // Only the 3 * width pixel bytes are compared; padding at the end of a row is left
            // out.
            EXPECT_EQ(std::memcmp(direct.Rows(r), viaBitmap.Rows(r), 3 * static_cast<std::size_t>(direct.Width())), 0) << r;
        }
    }
    BitmapBits none;
    EXPECT_FALSE(port.ReadBitmapResource(4321, none));
    CxImage empty;
    EXPECT_FALSE(empty.FromBitmapResource(port, 4321));
    EXPECT_EQ(empty.Width(), 0);
    // Every bitmap loaded above was held by a ScopedBitmap that is gone by now, so anything still
    // counted would be a leak.
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

// The reader's set of templates: each read once and kept, the look's in
// place of the built-in ones as soon as a look is put in use, the built-in
// ones again when it is taken away; a number without a template is empty.
TEST_F(LookFolderTest, TheTemplateSetReadsEachOnceAndAgainWhenTheLookChanges) {
    BmpFile corner;
    corner.seed = 9;
    Put(res::kFrameCorner, corner.Bytes());
    const LoadedLook look = Load();
    LookBitmaps port(desk);
    TemplateSet templates(port);

    const CxImage& builtIn = templates.Picture(res::kFrameCorner);
    ASSERT_EQ(builtIn.Width(), 11);
    EXPECT_EQ(builtIn.RowFromTop(0)[0], 0x40);
    EXPECT_EQ(&templates.Picture(res::kFrameCorner), &builtIn);  // kept, not read again

    port.Use(look.pictures);
    const CxImage& fromLook = templates.Picture(res::kFrameCorner);
    ASSERT_EQ(fromLook.Width(), 11);
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const uint8_t* pixel = fromLook.RowFromTop(y) + 3 * x;
            for (int c = 0; c < 3; ++c) ASSERT_EQ(pixel[c], corner.Channel(x, y, c)) << x << "," << y;
        }
    }
    EXPECT_EQ(templates.Picture(res::kPlayButtonA).Width(), 26);

    port.Use({});
    EXPECT_EQ(templates.Picture(res::kFrameCorner).RowFromTop(0)[0], 0x40);
    EXPECT_EQ(templates.Picture(4321).Width(), 0);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

TEST_F(LookFolderTest, SummaryForOneProblemNoFilesAndTheBuiltInLook) {
    struct Case {
        const char* name;
        // Stored as a function and run later, because the folder is emptied at the start of each
        // round and files written earlier would be lost.
        std::function<void()> fill;
        std::string look;
        std::string summary;
    };
    // A single problem is named with its reason, while a look whose files are all good gives an
    // empty summary. The built-in look reports nothing even with a junk file in the folder, and a
    // name with a separator is refused with a message of its own.
    const Case cases[] = {
        {"one bad file", [&] { Put(res::kRustMarker, BmpFile{.width = 6, .height = 4, .bitsPerPixel = 32}.Bytes()); },
         "mine", "Look \"mine\": 208.bmp skipped (not 24 bits per pixel (it has 32))"},
        {"every file good", [&] { Put(res::kRustMarker, BmpFile{.width = 6, .height = 4}.Bytes()); }, "mine", ""},
        {"empty folder", [] {}, "mine", "Look \"mine\": no template files found, using the built-in look"},
        {"built-in look", [&] { Put(res::kRustMarker, "junk"); }, "", ""},
        {"name with a separator", [] {}, "..\\other", "Look \"..\\other\": the name must be one plain folder name, using the built-in look"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so a file from the case before cannot change the
        // summary.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        c.fill();
        EXPECT_EQ(LookSummary(Load(c.look)), c.summary);
    }
}

}  // namespace
}  // namespace tw
