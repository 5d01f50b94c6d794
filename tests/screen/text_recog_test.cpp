#include "screen/text_recog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "screen/glyph_table.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "tests/support/glyph_render.h"

namespace tw::testing {
namespace {

constexpr ColourRef kBlack = 0x000000;
constexpr ColourRef kWhite = 0xFFFFFF;

// TextRecog keeps a pointer to the attached frame, so a temporary must not
// compile: only a frame that outlives the reading can be attached.
template <typename F>
concept AttachableFrame = requires(TextRecog& recog, F&& frame) {
    recog.Attach(std::forward<F>(frame), 0);
};
static_assert(AttachableFrame<Frame&>);
static_assert(AttachableFrame<const Frame&>);
static_assert(!AttachableFrame<Frame>);
static_assert(!AttachableFrame<const Frame>);

class TextRecogTest : public ::testing::Test {
protected:
    TextRecogTest() {
        SimWindowSetup setup;
        setup.className = "Chrome_WidgetWin_1";
        setup.title = "Dalvo";
        setup.rect = Rect{0, 0, 200, 60};
        window_ = desk_.AddWindow(setup);
        desk_.SetPainter(window_, [this](Canvas& c) { c.Draw(page_, 0, 0); });
        recog_.Attach(frame_, 2002);
    }

    // Reads the strip (left..right, 10..24) of the page as drawn now.
    std::string Read(int32_t left, int32_t right, bool learn = false) {
        frame_ = CaptureFrame(desk_, desk_, window_);
        return recog_.ReadText(left, 10, right, 24, kBlack, kWhite, learn, 25, 1, true);
    }

    SimDesktop desk_;
    WindowId window_ = 0;
    Canvas page_{200, 60, 0xFFFFFF};
    Frame frame_{desk_};
    TextRecog recog_{desk_.ModulePath()};
};

TEST_F(TextRecogTest, ReadsEveryDigitOfTheTable) {
    DrawDigits(page_, "0123456789", 12, 13);
    EXPECT_EQ(Read(10, 120), "0123456789");
}

// At 100 % a glyph is read by the table's rules alone: a '4' with its gap
// filled is no digit there.
TEST_F(TextRecogTest, AtTheNativeScaleOnlyTheTablesRulesRead) {
    DrawDigits(page_, "44", 12, 13);
    page_.SetPixel(15, 16, kBlack);  // the first one's row 4: "2,1,1,2,2" becomes "2,4,2"
    EXPECT_EQ(Read(10, 40), ".4");
}

TEST_F(TextRecogTest, DigitsSeparatedByOneEmptyColumn) {
    DrawDigits(page_, "17", 12, 13, 1);
    EXPECT_EQ(Read(10, 60), "17");
}

TEST_F(TextRecogTest, NearlyBlackInkWithinToleranceIsInk) {
    Canvas glyph = DigitGlyph('4');
    for (int32_t y = 0; y < glyph.Height(); ++y)
        for (int32_t x = 0; x < glyph.Width(); ++x)
            if (glyph.Pixel(x, y) == 0) glyph.SetPixel(x, y, 0x191919);  // 25 per channel
    page_.Draw(glyph, 12, 13);
    EXPECT_EQ(Read(10, 40), "4");
}

TEST_F(TextRecogTest, StripEdgeCases) {
    struct Case {
        const char* name;
        int32_t drawAt;  // x of the first glyph
        std::string text;
        int shared;
        int32_t left, right;
        std::string expected;
    };
    const Case cases[] = {
        {"no ink", 12, "", 0, 10, 60, ""},
        // The '3' has ink in the strip's first column: skipped.
        {"ink in the first column", 9, "38", 0, 10, 60, "8"},
        // The '8' touches the strip's right edge: not read, reading stops.
        {"digit touching the right edge", 12, "38", 0, 10, 25, "3"},
        // No empty column between two digits: one glyph, not in the table.
        {"touching digits", 12, "38", 2, 10, 60, "."},
        {"separator between digits", 12, "1x23", 0, 10, 80, "1.23"},
    };
    for (const Case& c : cases) {
        page_ = Canvas(200, 60, 0xFFFFFF);
        DrawDigits(page_, c.text, c.drawAt, 13, c.shared);
        EXPECT_EQ(Read(c.left, c.right), c.expected) << c.name;
    }
}

std::vector<int32_t> EntryOf(char digit) {
    // Describe the rendered glyph: exactly its table entry with -1 at the end.
    const Canvas glyph = DigitGlyph(digit);
    std::vector<int32_t> d;
    for (int32_t y = 0; y < glyph.Height(); ++y) {
        int32_t run = 0;
        bool ink = false;
        for (int32_t x = 0; x < glyph.Width(); ++x) {
            const bool here = glyph.Pixel(x, y) == 0;
            if (x > 0 && here != ink) {
                d.push_back(run);
                run = 0;
            }
            ink = here;
            ++run;
        }
        d.push_back(run);
        d.push_back(0);
    }
    d.push_back(-1);
    return d;
}

TEST(GlyphLookUp, TableHasTheExpectedShape) {
    EXPECT_EQ(kGlyphTable[0], 2001);
    EXPECT_EQ(kGlyphTable[3], 2000);
    EXPECT_EQ(kGlyphTable[4], 2002);
    EXPECT_EQ(kGlyphTable[kGlyphTableSize - 1], 2000);
    int terminators = 0;
    for (int i = 7; i < kGlyphTableSize - 1; ++i) terminators += kGlyphTable[i] < 0;
    EXPECT_EQ(terminators, 10);
}

TEST(GlyphLookUp, TolerancesOfStyle2002) {
    std::vector<int32_t> five = EntryOf('5');
    ASSERT_EQ(LookUpGlyph(five, 2002), '5');
    // Runs index: row 1 is five[0..2]; row 2 five[4..6]; row 3 five[8..10].
    std::vector<int32_t> twoOff = five;
    twoOff[0] += 2;
    twoOff[4] += 2;
    EXPECT_EQ(LookUpGlyph(twoOff, 2002), '5');
    std::vector<int32_t> threeOff = twoOff;
    threeOff[8] += 2;
    EXPECT_EQ(LookUpGlyph(threeOff, 2002), '.');
    std::vector<int32_t> offByOne = five;
    for (int32_t& v : offByOne) {
        if (v > 1) v -= 1;  // every run one shorter: within the run rule
    }
    EXPECT_EQ(LookUpGlyph(offByOne, 2002), '5');
    // One row with an extra pair of runs: a row mismatch, and style 2002
    // allows none.
    std::vector<int32_t> extraRun = five;
    extraRun.insert(extraRun.begin() + 3, {1, 1});
    EXPECT_EQ(LookUpGlyph(extraRun, 2002), '.');
    // A description with a row more than every entry.
    std::vector<int32_t> tall = five;
    tall.insert(tall.end() - 1, {8, 0});
    EXPECT_EQ(LookUpGlyph(tall, 2002), '.');
    // Style 2001 has no entries; unknown styles have no section.
    EXPECT_EQ(LookUpGlyph(five, 2001), '.');
    EXPECT_EQ(LookUpGlyph(five, 77), '.');
}

TEST(GlyphLookUp, EveryDigitDescribesAsItsEntry) {
    for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(LookUpGlyph(EntryOf(d), 2002), d) << d;
}

// A glyph resampled from another display scale: a one-pixel stroke or gap
// that fell between two pixels is lost or doubled, which the table's rules
// refuse; the nearest entry still names it, unless it is near none or near
// two.
TEST(GlyphLookUp, TheNearestEntryNamesAResampledGlyph) {
    std::vector<int32_t> fourGapFilled = EntryOf('4');  // row 4 "2,1,1,2,2" becomes "2,4,2"
    const std::vector<int32_t> fourRow4{2, 1, 1, 2, 2, 0};
    auto at = std::search(fourGapFilled.begin(), fourGapFilled.end(), fourRow4.begin(), fourRow4.end());
    ASSERT_NE(at, fourGapFilled.end());
    at = fourGapFilled.erase(at, at + 6);
    fourGapFilled.insert(at, {2, 4, 2, 0});
    std::vector<int32_t> zeroOrEight = EntryOf('0');  // row 5 between "1,2,2,2,1" and "2,4,2"
    const std::vector<int32_t> zeroRow{1, 2, 2, 2, 1, 0};
    auto row5 = std::search(zeroOrEight.begin() + 20, zeroOrEight.end(), zeroRow.begin(), zeroRow.end());
    ASSERT_NE(row5, zeroOrEight.end());
    row5 = zeroOrEight.erase(row5, row5 + 6);
    zeroOrEight.insert(row5, {1, 3, 1, 2, 1, 0});
    std::vector<int32_t> block;
    for (int row = 0; row < 9; ++row) block.insert(block.end(), {0, 8, 0});
    block.push_back(-1);
    std::vector<int32_t> tall = EntryOf('7');
    tall.insert(tall.end() - 1, {8, 0, 8, 0});
    struct Case {
        const char* name;
        std::vector<int32_t> description;
        char nearest;
    };
    const Case cases[] = {
        {"a '4' whose one-pixel gap filled", fourGapFilled, '4'},
        // Seen at 105 %: a column narrower.
        {"a '4' a column narrower", {4, 2, 1, 0, 3, 3, 1, 0, 3, 3, 1, 0, 3, 3, 1, 0, 4, 2, 1, 0, 1, 1, 2, 2, 1, 0,
                                      1, 5, 1, 0, 4, 2, 1, 0, 4, 2, 1, 0, -1}, '4'},
        {"a '1' whose flag row doubled", {3, 2, 1, 0, 2, 3, 1, 0, 1, 4, 1, 0, 1, 4, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0,
                                           3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, -1}, '1'},
        {"every digit as it is", EntryOf('7'), '7'},
        {"as near a '0' as an '8'", zeroOrEight, '.'},
        {"a block of ink", block, '.'},
        {"two rows taller than any digit", tall, '.'},
        {"nothing", {-1}, '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestGlyph(c.description, 2002), c.nearest) << c.name;
        if (c.nearest != '.' && c.description != EntryOf(c.nearest)) {
            EXPECT_EQ(LookUpGlyph(c.description, 2002), '.') << c.name << ": the table's rules refuse it";
        }
    }
    EXPECT_EQ(NearestGlyph(EntryOf('7'), 77), '.');
}

TEST(TextToNumber, Conversions) {
    struct Case {
        std::string text;
        int32_t value;
    };
    for (const Case& c : {Case{"", 0}, Case{"..", 0}, Case{"25", 25}, Case{"1.5", 15}, Case{"-7", -7},
                          Case{"7-", 7}, Case{"4294967296", 0}, Case{"2147483648", INT32_MIN},
                          Case{"0000123", 123}}) {
        EXPECT_EQ(TextRecog::ToNumber(c.text), c.value) << c.text;
    }
}

TEST_F(TextRecogTest, LearningWritesOneBitmapAndOneLogLinePerNewGlyph) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tw_learn_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Run");
    // The prefix is the program path cut before its last capital R.
    TextRecog learner((dir / "Run" / "tarnwick.exe").string());
    learner.SetDebugLogFolder(dir.string());
    DrawDigits(page_, "xx", 12, 13);
    frame_ = CaptureFrame(desk_, desk_, window_);
    learner.Attach(frame_, 2002);
    EXPECT_EQ(learner.ReadText(10, 10, 60, 24, kBlack, kWhite, true, 25, 1, true), "..");
    const fs::path bmp = dir.string() + "/unknown\\new_lett_1.bmp";
    EXPECT_TRUE(fs::exists(bmp));
    EXPECT_FALSE(fs::exists(dir.string() + "/unknown\\new_lett_2.bmp"));
    std::ifstream log(dir.string() + "\\DebugLog.txt");
    std::string line, second;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_FALSE(std::getline(log, second));
    EXPECT_EQ(line.rfind("case 0x", 0), 0u) << line;
    EXPECT_NE(line.find("' ; ,"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 3), ",-1") << line;
    EXPECT_NE(line.find("'new lett 1'"), std::string::npos) << line;
    fs::remove_all(dir);
    fs::remove(dir.string() + "\\DebugLog.txt");
}

}  // namespace
}  // namespace tw::testing
