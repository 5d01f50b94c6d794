#include "app/game_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "screen/capture.h"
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
    // second tokens rectangle), read once so the capture and regions are set.
    const Reading& ShowPanel(const std::string& score, const std::string& tokens, const std::string& secondTokens = "") {
        stickers_[page_].clear();
        StickMiniGame(page_, a_, 3, {100, -260}, true);
        const Point p{a_.x + 217, a_.y - 187};  // centre of the Points label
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
    GameStatistics stats_{*screen_, slots_};
};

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
        ShowPanel(c.score, c.tokens, c.second);
        EXPECT_EQ(screen_->ReadFinalScore(), c.expectScore) << c.score;
        EXPECT_EQ(screen_->ReadTokensWon(), c.expectTokens) << c.tokens;
    }
}

TEST_F(StatisticsTest, TokensFirstRectangleNonZeroLeavesTheSecondAlone) {
    ShowPanel("10", "25", "99");
    desk_.ClearOutlines();
    EXPECT_EQ(screen_->ReadTokensWon(), 25);
    EXPECT_EQ(desk_.Outlines().size(), 1u);
}

TEST_F(StatisticsTest, TokensFirstRectangleReadingZeroOutlinesAndReadsTheSecond) {
    struct Case {
        std::string first, second;
        int32_t tokens;
    };
    const Case cases[] = {{"0", "12", 12}, {"", "7", 7}, {"0", "", 0}};
    for (const Case& c : cases) {
        ShowPanel("10", c.first, c.second);
        desk_.ClearOutlines();
        EXPECT_EQ(screen_->ReadTokensWon(), c.tokens) << c.first << "/" << c.second;
        // Both rectangles, in this order, at their offsets from the label.
        const Point p{a_.x + 217, a_.y - 187};
        const std::vector<SimOutline> outlines = desk_.Outlines();
        ASSERT_EQ(outlines.size(), 2u) << c.first << "/" << c.second;
        EXPECT_EQ(outlines[0].rect, (Rect{p.x + 52, p.y + 98, p.x + 106, p.y + 111}));
        EXPECT_EQ(outlines[1].rect, (Rect{p.x + 49, p.y + 67, p.x + 106, p.y + 80}));
    }
}

TEST_F(StatisticsTest, PanelWithoutThePointsLabelReadsZeroAndDrawsNothing) {
    ShowPanel("40", "3", "5");
    ASSERT_EQ(screen_->ReadFinalScore(), 40);
    // The digits stay where they were; only the label is gone.
    auto& stickers = stickers_[page_];
    const auto label = std::find_if(stickers.begin(), stickers.end(), [](const Sticker& s) {
        return s.picture.Width() == 35 && s.picture.Height() == 6;
    });
    ASSERT_NE(label, stickers.end());
    stickers.erase(label);
    Read();
    desk_.ClearOutlines();
    EXPECT_EQ(screen_->ReadFinalScore(), 0);
    EXPECT_EQ(screen_->ReadTokensWon(), 0);
    EXPECT_TRUE(desk_.Outlines().empty());
}

TEST_F(StatisticsTest, EachPanelCountsOnce) {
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
    const Reading& without = HidePanel();
    desk_.Activate(AddPage("Notepad", {0, 0}, 100, 100, "Notes"));
    stats_.UpdateGameStatistics(without);
    desk_.Activate(page_);
    stats_.UpdateGameStatistics(ShowPanel("50", "3"));
    EXPECT_EQ(stats_.Counters().games, 1);
    EXPECT_EQ(stats_.Counters().highScore, 40);
}

TEST_F(StatisticsTest, LeftThirdPanelsAreNotCountedAsGames) {
    Reading panel;
    panel.state = ShowPanel("40", "3").state;
    panel.leftThird = true;
    stats_.UpdateGameStatistics(panel);
    EXPECT_EQ(stats_.Counters().games, 0);
    EXPECT_EQ(stats_.Counters().tokens, 3);
}

TEST(PlayClock, FormatsElapsedTimeAsTimeOfDay) {
    EXPECT_EQ(FormatPlayClock(30), "00:00:30");
    EXPECT_EQ(FormatPlayClock(12 * 60 + 5 + 3600 * 0), "00:12:05");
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
    SimDesktop desk;
    GameScreen screen(desk.Ports());
    GameStatistics stats(screen, slots);
    stats.StartPlayClock(1000);
    stats.UpdatePlayClock(1030);
    EXPECT_EQ(slots.texts.count(slot::Clock), 0u);
    stats.EnableClock();
    stats.UpdatePlayClock(1030);
    EXPECT_EQ(slots.texts[slot::Clock], "00:00:30");
}

}  // namespace
}  // namespace tw::testing
