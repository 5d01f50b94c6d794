#include "app/game_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/sim/sim_bitmap_bits.h"
#include "screen/capture.h"
#include "screen/counter_reader.h"
#include "tests/support/glyph_render.h"
#include "tests/support/reader_fixture.h"

namespace tw::testing {
namespace {

class SlotLog : public TextSlots {
public:
    void SetText(int slot, const std::string& text) override { texts[slot] = text; }
    void SetAutoPlayLook(bool) override {}
    void SetGameInView(bool) override {}
    std::map<int, std::string> texts;
};

class StatisticsTest : public ReaderTest {
protected:
    StatisticsTest() {
        page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
        desk_.Activate(page_);
    }

    // A results panel showing `score` and `tokens` (and `secondTokens` in the
    // second tokens rectangle), read by a cycle that sees it anew: a reading
    // of the game without it, in front, comes first. Only the panel's cycle
    // is outlined. Without `label` the Points label is left out.
    const Reading& ShowPanel(const std::string& score, const std::string& tokens, const std::string& secondTokens = "",
                             bool label = true) {
        HidePanel();
        desk_.ClearOutlines();
        stickers_[page_].clear();
        StickMiniGame(page_, a_, 3, {100, -260}, true);
        if (!label) {
            auto& stickers = stickers_[page_];
            const auto points = std::find_if(stickers.begin(), stickers.end(), [](const Sticker& s) {
                return s.picture.Width() == 35 && s.picture.Height() == 6;
            });
            EXPECT_NE(points, stickers.end());
            if (points != stickers.end()) stickers.erase(points);
        }
        const Point p = Label();
        Canvas digits(200, 100, 0xFFFFFF);
        DrawDigits(digits, score, 0, 0);
        Stick(page_, Crop(digits, 50, 12), {p.x + 54, p.y + 39});
        Canvas tokenDigits(200, 100, 0xFFFFFF);
        DrawDigits(tokenDigits, tokens, 0, 0);
        Stick(page_, Crop(tokenDigits, 50, 12), {p.x + 54, p.y + 100});
        Canvas second(200, 100, 0xFFFFFF);
        DrawDigits(second, secondTokens, 0, 0);
        Stick(page_, Crop(second, 50, 12), {p.x + 54, p.y + 69});
        return Read();
    }
    // The centre of the Points label.
    Point Label() const { return {a_.x + 217, a_.y - 187}; }
    static ResultsNumbers Numbers(const Reading& reading) {
        EXPECT_TRUE(reading.results.has_value());
        return reading.results.value_or(ResultsNumbers{-1, -1});
    }
    const Reading& HidePanel() {
        stickers_[page_].clear();
        StickMiniGame(page_, a_, 3, {100, -260}, false);
        return Read();
    }
    const Reading& Read() {
        for (int i = 0; i < 6; ++i) {
            screen_->ReadScreen();
            if (screen_->IsAreaLocated()) break;
        }
        return screen_->LastReading();
    }
    static Canvas Crop(const Canvas& c, int32_t w, int32_t h) {
        Canvas out(w, h, 0xFFFFFF);
        out.Draw(c, 0, 0);
        return out;
    }

    WindowId page_ = 0;
    const Point a_{150, 400};
    SlotLog slots_;
    GameStatistics stats_{slots_};
};

// The statistics on plain readings: what the results panel showed, in front
// or not, in the left third or not.
struct Seen {
    bool panel = false;
    int32_t score = 0;
    int32_t tokens = 0;
    bool inFront = true;
    bool leftThird = false;
    bool numbersRead = true;
};
Seen Panel(int32_t score, int32_t tokens) { return {true, score, tokens}; }
Seen Play(bool inFront = true) { return {false, 0, 0, inFront}; }

void Fill(Reading& r, const Seen& seen) {
    r.state = MakeBlankStateString();
    if (seen.panel) r.state[pos::ResultsPanel] = 'X';
    r.inForeground = seen.inFront;
    r.leftThird = seen.leftThird;
    if (seen.panel && seen.numbersRead) r.results = ResultsNumbers{seen.score, seen.tokens};
}

TEST(CountReading, CountsEachPanelOnceFromTheNumbersItHolds) {
    struct Case {
        const char* name;
        std::vector<Seen> readings;
        GameCounters expected;
    };
    Seen leftThird = Panel(2500, 6);
    leftThird.leftThird = true;
    Seen unread = Panel(0, 0);
    unread.numbersRead = false;
    const Case cases[] = {
        {"one panel, seen three times", {Panel(4210, 12), Panel(4210, 12), Panel(4210, 12)}, {1, 4210, 12, false}},
        {"two games", {Panel(4210, 12), Play(), Panel(3890, 9)}, {2, 4210, 21, false}},
        {"a higher score second", {Panel(1500, 3), Play(), Panel(98765, 40)}, {2, 98765, 43, false}},
        {"no re-arm from the background", {Panel(4210, 12), Play(false), Panel(5000, 7)}, {1, 4210, 12, false}},
        {"left third: tokens and score, no game", {leftThird}, {0, 2500, 6, false}},
        {"negative numbers count as 0", {Panel(-5, -3)}, {1, 0, 0, false}},
        {"numbers not read count as 0", {unread}, {1, 0, 0, false}},
        {"play re-arms", {Panel(100, 1), Play()}, {1, 100, 1, true}},
        {"no panel, nothing counted", {Play(), Play(false)}, {0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        GameCounters counters;
        for (const Seen& seen : c.readings) {
            Reading r;
            Fill(r, seen);
            counters = CountReading(counters, r);
        }
        EXPECT_EQ(counters.games, c.expected.games) << c.name;
        EXPECT_EQ(counters.highScore, c.expected.highScore) << c.name;
        EXPECT_EQ(counters.tokens, c.expected.tokens) << c.name;
        EXPECT_EQ(counters.gameOverArmed, c.expected.gameOverArmed) << c.name;
    }
}

TEST(CountReading, TokensWrapInsteadOfOverflowing) {
    GameCounters counters;
    counters.tokens = 2147483600;
    Reading r;
    Fill(r, Panel(10, 100));
    counters = CountReading(counters, r);
    EXPECT_EQ(counters.tokens, static_cast<int32_t>(2147483700u));
}

TEST(CountReading, TheStatisticsShowTheCountersWhenAPanelCounts) {
    SlotLog slots;
    GameStatistics stats(slots);
    Reading play;
    Fill(play, Play());
    stats.UpdateGameStatistics(play);
    EXPECT_TRUE(slots.texts.empty());
    Reading panel;
    Fill(panel, Panel(4210, 12));
    stats.UpdateGameStatistics(panel);
    EXPECT_EQ(slots.texts[slot::Games], "Games: 1");
    EXPECT_EQ(slots.texts[slot::HiScore], "HiScore: 4210");
    EXPECT_EQ(slots.texts[slot::Tokens], "Tokens: 12");
    slots.texts.clear();
    stats.UpdateGameStatistics(panel);
    EXPECT_TRUE(slots.texts.empty());
}

TEST_F(StatisticsTest, StartUpShowsZeroes) {
    stats_.ShowCounters();
    EXPECT_EQ(slots_.texts[slot::Games], "Games: 0");
    EXPECT_EQ(slots_.texts[slot::HiScore], "HiScore: 0");
    EXPECT_EQ(slots_.texts[slot::Tokens], "Tokens: 0");
    EXPECT_EQ(slots_.texts.count(slot::Status), 0u);
}

TEST_F(StatisticsTest, ReadsScoreAndTokensFromThePanel) {
    struct Case {
        std::string score, tokens, second;
        int32_t expectScore, expectTokens;
    };
    const Case cases[] = {
        {"5", "25", "", 5, 25},
        {"1x23", "7", "", 123, 7},          // separator glyph dropped
        {"987654", "0", "12", 987654, 12},  // first tokens reading 0: second rectangle
        {"", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const ResultsNumbers read = Numbers(ShowPanel(c.score, c.tokens, c.second));
        EXPECT_EQ(read.finalScore, c.expectScore) << c.score;
        EXPECT_EQ(read.tokensWon, c.expectTokens) << c.tokens;
    }
}

TEST_F(StatisticsTest, TokensFirstRectangleNonZeroLeavesTheSecondAlone) {
    EXPECT_EQ(Numbers(ShowPanel("10", "25", "99")).tokensWon, 25);
    // The first tokens rectangle, then the score's.
    const Point p = Label();
    const std::vector<SimOutline> outlines = desk_.Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].rect, (Rect{p.x + 52, p.y + 98, p.x + 106, p.y + 111}));
    EXPECT_EQ(outlines[1].rect, (Rect{p.x + 52, p.y + 37, p.x + 105, p.y + 51}));
}

TEST_F(StatisticsTest, TokensFirstRectangleReadingZeroOutlinesAndReadsTheSecond) {
    struct Case {
        std::string first, second;
        int32_t tokens;
    };
    const Case cases[] = {{"0", "12", 12}, {"", "7", 7}, {"0", "", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Numbers(ShowPanel("10", c.first, c.second)).tokensWon, c.tokens) << c.first << "/" << c.second;
        // Both rectangles, in this order, at their offsets from the label
        // (then the score's).
        const Point p = Label();
        const std::vector<SimOutline> outlines = desk_.Outlines();
        ASSERT_EQ(outlines.size(), 3u) << c.first << "/" << c.second;
        EXPECT_EQ(outlines[0].rect, (Rect{p.x + 52, p.y + 98, p.x + 106, p.y + 111}));
        EXPECT_EQ(outlines[1].rect, (Rect{p.x + 49, p.y + 67, p.x + 106, p.y + 80}));
    }
}

TEST_F(StatisticsTest, PanelWithoutThePointsLabelReadsZeroAndDrawsNothing) {
    ASSERT_EQ(Numbers(ShowPanel("40", "3", "5")).finalScore, 40);
    // The digits stay where they were; only the label is gone. Whether the
    // cycle still takes it for the panel or not, it reads no numbers, and
    // the counters on its frame read 0 and outline nothing.
    const Reading& shown = ShowPanel("40", "3", "5", false);
    const ResultsNumbers read = shown.results.value_or(ResultsNumbers{});
    EXPECT_EQ(read.finalScore, 0);
    EXPECT_EQ(read.tokensWon, 0);
    EXPECT_TRUE(desk_.Outlines().empty());
    TemplateSet templates(desk_);
    CounterReader counters(desk_, templates, desk_.ModulePath());
    const Rect panel = shown.regions.rows[pos::ResultsPanel];
    EXPECT_EQ(counters.ReadFinalScore(screen_->LastFrame(), panel), 0);
    EXPECT_EQ(counters.ReadTokensWon(screen_->LastFrame(), panel), 0);
    EXPECT_TRUE(desk_.Outlines().empty());
}

// The Points label is searched as the reader's templates hold it (a learned
// look's, in front of the built-in one), not as the frame's own port would
// give it.
TEST_F(StatisticsTest, TheCountersSearchTheLabelTheTemplatesHold) {
    const Rect panel = ShowPanel("40", "3").regions.rows[pos::ResultsPanel];
    // The page now shows the label in another look: grey paper.
    Canvas relabelled = PointsLabel();
    for (int32_t y = 0; y < relabelled.Height(); ++y)
        for (int32_t x = 0; x < relabelled.Width(); ++x)
            if (relabelled.Pixel(x, y) != 0x101010) relabelled.SetPixel(x, y, 0xB0B0B0);
    Stick(page_, relabelled, {Label().x - 17, Label().y - 3});
    const Frame frame = CaptureFrame(desk_, desk_, page_);
    LookBitmaps look(desk_);
    look.Use({{res::kPointsLabel, BitsFromCanvas(relabelled)}});
    TemplateSet builtIn(desk_);
    TemplateSet learned(look);
    CounterReader withBuiltIn(desk_, builtIn, desk_.ModulePath());
    CounterReader withLook(desk_, learned, desk_.ModulePath());
    EXPECT_EQ(withBuiltIn.ReadFinalScore(frame, panel), 0);
    EXPECT_EQ(withBuiltIn.ReadTokensWon(frame, panel), 0);
    EXPECT_EQ(withLook.ReadFinalScore(frame, panel), 40);
    EXPECT_EQ(withLook.ReadTokensWon(frame, panel), 3);
}

TEST_F(StatisticsTest, ThePanelsNumbersAreReadOncePerPanel) {
    ShowPanel("40", "3");
    const size_t outlines = desk_.Outlines().size();
    // The panel still shown: the same numbers, nothing read or outlined again.
    const Reading& again = Read();
    EXPECT_EQ(Numbers(again).finalScore, 40);
    EXPECT_EQ(Numbers(again).tokensWon, 3);
    EXPECT_EQ(desk_.Outlines().size(), outlines);
    // Gone from the reading with the panel.
    EXPECT_FALSE(HidePanel().results.has_value());
}

TEST_F(StatisticsTest, EachPanelCountsOnce) {
    // Three separate readings of the same panel: the first counts the game and its 3 tokens, and
    // the other two add nothing because no reading without the panel came between.
    for (int i = 0; i < 3; ++i) stats_.UpdateGameStatistics(ShowPanel("40", "3"));
    EXPECT_EQ(stats_.Counters().games, 1);
    EXPECT_EQ(stats_.Counters().highScore, 40);
    EXPECT_EQ(stats_.Counters().tokens, 3);
    EXPECT_EQ(slots_.texts[slot::Games], "Games: 1");
    EXPECT_EQ(slots_.texts[slot::HiScore], "HiScore: 40");
    EXPECT_EQ(slots_.texts[slot::Tokens], "Tokens: 3");

    // A reading without the panel while the game is in front re-arms.
    stats_.UpdateGameStatistics(HidePanel());
    stats_.UpdateGameStatistics(ShowPanel("30", "4"));
    EXPECT_EQ(stats_.Counters().games, 2);
    EXPECT_EQ(stats_.Counters().highScore, 40);  // lower score keeps the high score
    EXPECT_EQ(stats_.Counters().tokens, 7);
}

TEST_F(StatisticsTest, NoRearmWhileTheGameIsNotInFront) {
    stats_.UpdateGameStatistics(ShowPanel("40", "3"));
    desk_.Activate(AddPage("Notepad", {0, 0}, 100, 100, "Notes"));
    stats_.UpdateGameStatistics(HidePanel());
    desk_.Activate(page_);
    stats_.UpdateGameStatistics(ShowPanel("50", "3"));
    EXPECT_EQ(stats_.Counters().games, 1);
    EXPECT_EQ(stats_.Counters().highScore, 40);
}

TEST_F(StatisticsTest, LeftThirdPanelsAreNotCountedAsGames) {
    Reading panel;
    const Reading& shown = ShowPanel("40", "3");
    panel.state = shown.state;
    panel.results = shown.results;
    panel.leftThird = true;
    stats_.UpdateGameStatistics(panel);
    EXPECT_EQ(stats_.Counters().games, 0);
    EXPECT_EQ(stats_.Counters().tokens, 3);
}

TEST(PlayClock, FormatsElapsedTimeAsTimeOfDay) {
    EXPECT_EQ(FormatPlayClock(30), "00:00:30");
    EXPECT_EQ(FormatPlayClock(12 * 60 + 5 + 3600 * 0), "00:12:05");
    // Whole days are dropped: 25 hours are 90000 s, less 86400 leaves 3600 s, shown as one
    // o'clock.
    EXPECT_EQ(FormatPlayClock(25 * 3600), "01:00:00");
    EXPECT_EQ(FormatPlayClock(86399), "23:59:59");
}

TEST(PlayClock, ShownOnlyAfterTheClockStartTimer) {
    class Slots : public TextSlots {
    public:
        void SetText(int slot, const std::string& text) override { texts[slot] = text; }
        void SetAutoPlayLook(bool) override {}
        void SetGameInView(bool) override {}
        std::map<int, std::string> texts;
    } slots;
    GameStatistics stats(slots);
    stats.StartPlayClock(1000);
    stats.UpdatePlayClock(1030);
    EXPECT_EQ(slots.texts.count(slot::Clock), 0u);
    stats.EnableClock();
    stats.UpdatePlayClock(1030);
    EXPECT_EQ(slots.texts[slot::Clock], "00:00:30");
}

}  // namespace
}  // namespace tw::testing
