#include "screen/cximage_bmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/screen/memory_file.h"

namespace tw {
namespace {

// Reads four bytes, lowest first, and does not check the range, so callers settle the size of the
// data beforehand. The last byte is widened before the shift because a value such as 0x80 moved up
// 24 places does not fit a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The process id keeps test runs that go on at the same time from writing over each other's files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "tw_" + std::to_string(::getpid()) + "_" + name;
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, which then fails the comparison.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 5 x 3 picture: every pixel a distinct colour, so row order and byte
// order both show in the file.
void Paint(CxImage& image) {
    // The channels stay apart only while each product fits a byte: up to 7 columns (6 * 40 = 240)
    // and 3 rows (2 * 90 = 180). Larger pictures would let one channel spill into the next.
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            image.SetColourRefAt(x, y, static_cast<ColourRef>((x * 40) | ((y * 90) << 8) | ((x + y) * 20 << 16)));
}

TEST(CxImageBmp, FiveWideTrueColourFileLayout) {
    CxImage image;
    ASSERT_NE(image.Create(5, 3, 24, 0), nullptr);
    Paint(image);
    test::MemoryFile file;
    ASSERT_TRUE(image.Encode(&file, CxImage::kTypeBmp));

    const std::vector<uint8_t>& b = file.bytes;
    // The 54 bytes are a 14-byte file header and a 40-byte picture header. Five pixels take 15
    // bytes, padded to 16, so three rows take 48 and the file 102. Asserted first because the
    // reads below index straight into the vector.
    ASSERT_EQ(b.size(), 54u + 16 * 3);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), 54u + 48);
    EXPECT_EQ(Le16(b, 6), 0);
    EXPECT_EQ(Le16(b, 8), 0);
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), 5u);
    EXPECT_EQ(Le32(b, 22), 3u);
    EXPECT_EQ(Le16(b, 26), 1);
    EXPECT_EQ(Le16(b, 28), 24);
    EXPECT_EQ(Le32(b, 30), 0u);
    EXPECT_EQ(Le32(b, 34), 48u);
    // 3780 dots per metre is 96 dots per inch, since 96 / 0.0254 is about 3779.5.
    EXPECT_EQ(Le32(b, 38), 3780u);
    EXPECT_EQ(Le32(b, 42), 3780u);
    EXPECT_EQ(Le32(b, 46), 0u);
    EXPECT_EQ(Le32(b, 50), 0u);
    // Bottom row first; pixel (1, 0) is blue, green, red at 54 + 3.
    EXPECT_EQ(b[57], 20);  // blue  = (1 + 0) * 20
    EXPECT_EQ(b[58], 0);   // green = 0 * 90
    EXPECT_EQ(b[59], 40);  // red   = 1 * 40
    // Pixel (0, 2) starts the last row at 54 + 2 * 16.
    EXPECT_EQ(b[86], 40);
    // Row 2 gives green 2 * 90 = 180, blue (0 + 2) * 20 = 40 and red 0.
    EXPECT_EQ(b[87], 180);
    EXPECT_EQ(b[88], 0);
    // The picture already holds its rows bottom first and padded, so the file carries them over
    // unchanged. The comparison takes in the padding bytes too.
    const uint8_t* rows = image.Rows(0);
    EXPECT_TRUE(std::equal(b.begin() + 54, b.end(), rows));
}

// The one reader takes back what the writer wrote, pixel for pixel, at any
// size unless a size is asked for.
TEST(CxImageBmp, ReadBmpTakesBackWhatWriteBmpWrote) {
    CxImage image;
    ASSERT_NE(image.Create(5, 3, 24, 0), nullptr);
    Paint(image);
    test::MemoryFile file;
    ASSERT_TRUE(image.Encode(&file, CxImage::kTypeBmp));
    const std::string bytes(file.bytes.begin(), file.bytes.end());

    CxImageBMP read;
    std::string reason;
    ASSERT_TRUE(read.ReadBmp(bytes, reason)) << reason;
    ASSERT_EQ(read.Width(), 5);
    ASSERT_EQ(read.Height(), 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(read.ColourAt(x, y), image.ColourAt(x, y)) << x << "," << y;

    EXPECT_FALSE(read.ReadBmp(bytes, reason, 5, 4));
    EXPECT_EQ(reason, "wrong size: 5 x 3, must be 5 x 4");
    EXPECT_EQ(read.Width(), 0);
    EXPECT_FALSE(read.ReadBmp(bytes.substr(0, bytes.size() - 1), reason));
    EXPECT_EQ(reason, "truncated (the pixel rows are incomplete)");
}

TEST(CxImageBmp, PalettePicturesPutThePaletteBeforeTheRows) {
    CxImage image;
    ASSERT_NE(image.Create(3, 2, 1, 0), nullptr);
    image.SetPaletteColour(1, 0x00FFFFFF);
    test::MemoryFile file;
    ASSERT_TRUE(image.Encode(&file, CxImage::kTypeBmp));
    // Two palette entries take 8 bytes. A row of 3 one-bit pixels takes one byte, padded to 4, so
    // two rows take 8 as well. The total is 70, with the rows starting at 62.
    ASSERT_EQ(file.bytes.size(), 14u + 40 + 8 + 8);
    EXPECT_EQ(Le32(file.bytes, 2), 70u);
    EXPECT_EQ(Le32(file.bytes, 10), 62u);
    EXPECT_EQ(Le32(file.bytes, 46), 2u);
    EXPECT_EQ(Le32(file.bytes, 54), 0u);
    EXPECT_EQ(Le32(file.bytes, 58), 0x00FFFFFFu);
}

TEST(CxImageBmp, SaveAsWritesTheSameBytesAsEncode) {
    CxImage image;
    ASSERT_NE(image.Create(5, 3, 24, 0), nullptr);
    Paint(image);
    test::MemoryFile memory;
    ASSERT_TRUE(image.Encode(&memory, CxImage::kTypeBmp));

    const std::string path = TempPath("same.bmp");
    ASSERT_TRUE(image.SaveAs(path, CxImage::kTypeBmp));
    EXPECT_EQ(ReadAll(path), memory.bytes);
    std::remove(path.c_str());
}

TEST(CxImageBmp, EncodeFailuresNameTheirCause) {
    CxImage empty;
    test::MemoryFile file;
    EXPECT_FALSE(empty.Encode(&file, CxImage::kTypeBmp));
    EXPECT_STREQ(empty.LastError(), "null image!!!");
    // The missing picture is noticed before anything is written, so the stream stays empty.
    EXPECT_TRUE(file.bytes.empty());

    CxImage image;
    ASSERT_NE(image.Create(2, 2, 24, 0), nullptr);
    // The cast chooses between the CxFile and std::FILE forms of Encode, as a bare nullptr would
    // fit both.
    EXPECT_FALSE(image.Encode(static_cast<CxFile*>(nullptr), CxImage::kTypeBmp));
    EXPECT_STREQ(image.LastError(), "null file handler");
    EXPECT_FALSE(image.Encode(static_cast<std::FILE*>(nullptr), CxImage::kTypeBmp));
    EXPECT_STREQ(image.LastError(), "null file handler");
    for (uint32_t type : {0u, 2u, 99u}) {
        EXPECT_FALSE(image.Encode(&file, type));
        EXPECT_STREQ(image.LastError(), "Encode: Unknown format");
    }
    EXPECT_TRUE(file.bytes.empty());

    CxImageBMP writer;
    // CanEncode returns true when something stands in the way, with the cause in LastError, and
    // false when encoding can go ahead, as the last line of this test shows. The stream is looked
    // at before the picture.
    EXPECT_TRUE(writer.CanEncode(nullptr));
    EXPECT_STREQ(writer.LastError(), "null file handler");
    EXPECT_TRUE(writer.CanEncode(&file));
    EXPECT_STREQ(writer.LastError(), "null image!!!");
    EXPECT_FALSE(image.CanEncode(&file));
}

TEST(CxImageBmp, AStreamThatTakesTooFewBytesFailsTheWrite) {
    CxImage image;
    ASSERT_NE(image.Create(2, 2, 24, 0), nullptr);
    // The whole file would be 54 + 2 * 8 = 70 bytes. A capacity of 0 takes nothing, while 20 has
    // room for the 14-byte file header but not for the picture header after it.
    for (std::size_t capacity : {std::size_t{0}, std::size_t{20}}) {
        test::MemoryFile file(capacity);
        EXPECT_FALSE(image.Encode(&file, CxImage::kTypeBmp));
        EXPECT_STREQ(image.LastError(), "WriteBmp: write failed");
    }
}

TEST(CxImageBmp, SaveAsToAnUnopenablePathLeavesThePictureAlone) {
    CxImage image;
    ASSERT_NE(image.Create(3, 3, 24, 0), nullptr);
    Paint(image);
    EXPECT_FALSE(image.Encode(static_cast<CxFile*>(nullptr), CxImage::kTypeBmp));
    // A copy of the header and rows, kept with the buffer's address. Comparing both shows that the
    // failed save neither replaced the buffer nor wrote into it.
    const std::vector<uint8_t> before(image.Buffer(), image.Buffer() + image.BufferSize());
    const uint8_t* buffer = image.Buffer();

    EXPECT_FALSE(image.SaveAs(TempPath("no_such_dir/x.bmp"), CxImage::kTypeBmp));
    EXPECT_STREQ(image.LastError(), "null file handler");
    EXPECT_EQ(image.Buffer(), buffer);
    EXPECT_EQ(std::vector<uint8_t>(image.Buffer(), image.Buffer() + image.BufferSize()), before);
}

TEST(CxImageBmp, SaveAsReportsAFileThatCouldNotBeCompleted) {
    // This device can be opened, but data sent to it fails for lack of space. The probe only opens
    // and closes it, to learn whether it exists.
    if (std::FILE* probe = std::fopen("/dev/full", "wb")) {
        std::fclose(probe);
    } else {
        GTEST_SKIP() << "/dev/full is not available on this system";
    }
    CxImage image;
    ASSERT_NE(image.Create(4, 4, 24, 0), nullptr);
    // The file is just 54 + 4 * 12 = 102 bytes, which stdio would normally hold in its buffer. The
    // error may therefore show only when the file is flushed or closed, and SaveAs has to report
    // it even then.
    EXPECT_FALSE(image.SaveAs("/dev/full", CxImage::kTypeBmp));
}

// ---- Read back by an independent reader ---------------------------------------

std::string PythonWithPil() {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        const std::string probe = std::string(candidate) + " -c \"import PIL\" >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return candidate;
    }
    return {};
}

// Runs PIL on `bmpPath` and returns "format mode width height" and then one
// line per row, top row first, of "rrggbb" pixels separated by spaces.
std::string ReadWithPil(const std::string& python, const std::string& bmpPath) {
    const std::string script = TempPath("read_bmp.py");
    {
        // The enclosing block closes the stream, so the script is completely on disk before Python
        // is started.
        std::ofstream out(script);
        out << "import sys\n"
               "from PIL import Image\n"
               "im = Image.open(sys.argv[1])\n"
               "im.load()\n"
               "print(im.format, im.mode, im.size[0], im.size[1])\n"
               "rgb = im.convert('RGB')\n"
               "for y in range(im.size[1]):\n"
               "    print(' '.join('%02x%02x%02x' % rgb.getpixel((x, y)) for x in range(im.size[0])))\n";
    }
    std::string output;
    // Error output is joined to the normal output so that a Python failure appears in the text of
    // the failed comparison.
    const std::string command = python + " " + script + " " + bmpPath + " 2>&1";
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        // A line longer than this arrives in several pieces, which appending joins again. If the
        // pipe cannot be opened, the output stays empty.
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
        ::pclose(pipe);
    }
    std::remove(script.c_str());
    return output;
}

std::string ExpectedRows(const CxImage& image, const char* header) {
    std::ostringstream out;
    out << header << "\n";
    // Runs from the highest y downwards because row 0 of a CxImage is the bottom one, while the
    // Python script prints the top row first.
    for (int32_t y = image.Height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.Width(); ++x) {
            const RgbQuad c = image.ColourAt(x, y);
            // Six digits and the closing zero need 7 bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
            out << (x > 0 ? " " : "") << hex;
        }
        out << "\n";
    }
    return out.str();
}

TEST(CxImageBmp, FilesAreReadBackByAnIndependentReader) {
    const std::string python = PythonWithPil();
    if (python.empty()) GTEST_SKIP() << "python3 with PIL (package python3-pil) is not installed";

    CxImage trueColour;
    ASSERT_NE(trueColour.Create(5, 3, 24, 0), nullptr);
    Paint(trueColour);
    const std::string path = TempPath("pil24.bmp");
    ASSERT_TRUE(trueColour.SaveAs(path, CxImage::kTypeBmp));
    EXPECT_EQ(ReadWithPil(python, path), ExpectedRows(trueColour, "BMP RGB 5 3"));
    std::remove(path.c_str());

    CxImage nibbles;
    ASSERT_NE(nibbles.Create(3, 2, 4, 0), nullptr);
    nibbles.SetPaletteColour(0, 0x00000000);
    nibbles.SetPaletteColour(1, 0x00FF8000);
    nibbles.SetPaletteColour(2, 0x000040C0);
    // The first list is the bottom row. The second is therefore printed first, as 0040c0 0040c0
    // ff8000.
    const uint8_t indices[2][3] = {{0, 1, 2}, {2, 2, 1}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) nibbles.SetIndexAt(x, y, indices[y][x]);
    const std::string palettePath = TempPath("pil4.bmp");
    ASSERT_TRUE(nibbles.SaveAs(palettePath, CxImage::kTypeBmp));
    // The mode P shows that the file was read as a palette picture and not widened to true colour.
    EXPECT_EQ(ReadWithPil(python, palettePath), ExpectedRows(nibbles, "BMP P 3 2"));
    std::remove(palettePath.c_str());
}

}  // namespace
}  // namespace tw
