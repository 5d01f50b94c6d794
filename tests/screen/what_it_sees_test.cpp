// "What Tarnwick sees" on the practice board: the facts and the outlined
// capture when the game is located, and what a player gets when it is not.
#include "screen/what_it_sees.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "res/artwork_ids.h"
#include "screen/ball_colours.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw {
namespace {

// The channels stand in r, g, b order, although the picture's rows hold them as b, g, r. The
// defaulted comparison lets a whole pixel be checked with one EXPECT_EQ.
struct Rgb3 {
    uint8_t r, g, b;
    bool operator==(const Rgb3&) const = default;
};

Rgb3 PixelOf(const BitmapBits& bits, int32_t x, int32_t y) {
    const uint8_t* at = bits.RowFromTop(y) + static_cast<std::size_t>(x) * 3;
    return {at[2], at[1], at[0]};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The order of the members matters: the screen is built on the desktop's ports and the host on
// both the desktop and the board. Being declared last, the host is destroyed first, while both
// still exist.
class WhatItSeesTest : public ::testing::Test {
protected:
    void Open(const board::PracticeBoardOptions& options) {
        board::InstallGameTemplates(desk);
        practice = std::make_unique<board::PracticeBoard>(options);
        host = std::make_unique<board::SimBoardHost>(desk, *practice);
        desk.Activate(host->Window());
        // One read need not be enough to locate the game, so this repeats until it is located, 40
        // times at the most. Giving up is not a failure here, because one test needs a game that
        // cannot be located; callers assert the outcome they want.
        for (int i = 0; i < 40 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    }

    SimDesktop desk;
    GameScreen screen{desk.Ports()};
    std::unique_ptr<board::PracticeBoard> practice;
    std::unique_ptr<board::SimBoardHost> host;
};

// The parameter: the results panel shows, else a game is in play.
class LocatedGame : public WhatItSeesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LocatedGame, ItsFactsTemplatesAndOutlinedCapture) {
    const struct {
        bool results;
    } c{GetParam()};
    {
        board::PracticeBoardOptions options;
        options.rules.seed = 5;
        Open(options);
        ASSERT_TRUE(screen.IsAreaLocated());
        if (c.results) {
            practice->ChangeGame([](board::BoardGame& g) {
                for (int s = 1; s < board::kSlotCount; ++s) g.SetSlot(s, 0);
                g.SetSlot(0, 2);
                g.SetShooter(2, 2);
                g.ShootAt(0);
            });
        }
        const Reading& reading = screen.ReadScreen();
        const WhatItSees seen = LookAtWhatItSees(screen, desk, desk);

        EXPECT_TRUE(seen.windowFound);
        EXPECT_TRUE(seen.located);
        EXPECT_EQ(seen.anchor, screen.Anchor());
        EXPECT_EQ(seen.state, reading.state);
        EXPECT_EQ(seen.state, practice->ExpectedStateString());
        EXPECT_EQ(seen.shooterColour, c.results ? 0 : practice->Game().ShooterColour());
        EXPECT_EQ(seen.targets, reading.board.targets.size());
        EXPECT_EQ(seen.obstacles, reading.board.obstacles.size());
        if (!c.results) {
            EXPECT_GT(seen.targets + seen.obstacles, 0u);
        }

        // Every template is found where the board shows it (page to window:
        // the frame corner is the anchor), and only those.
        const Point anchorOnPage = practice->AnchorPoint();
        std::map<int, Point> shown;
        for (const board::ShownTemplate& t : practice->ShownTemplates()) {
            shown[t.number] = {t.centre.x - anchorOnPage.x + seen.anchor.x, t.centre.y - anchorOnPage.y + seen.anchor.y};
        }
        ASSERT_EQ(seen.templates.size(), 12u);
        for (const SeenTemplate& t : seen.templates) {
            SCOPED_TRACE(t.number);
            const auto it = shown.find(t.number);
            EXPECT_EQ(t.found, it != shown.end());
            if (t.found && it != shown.end() && t.number != IDB_TPL_RUST_MARKER) {
                EXPECT_EQ(t.centre, it->second);
            }
        }

        // The whole window, outlined, though the cycle captured only the part
        // it reads.
        const Rect whole = Frame::WholeWindow(screen.LastFrame().ScreenRect());
        EXPECT_NE(screen.LastFrame().Part(), whole);
        ASSERT_EQ(seen.picture.width, whole.right - whole.left + 1);
        ASSERT_EQ(seen.picture.height, whole.bottom - whole.top + 1);
        EXPECT_EQ(PixelOf(seen.picture, seen.anchor.x + 4, seen.anchor.y), (Rgb3{255, 0, 0}));
        EXPECT_EQ(PixelOf(seen.picture, reading.playfield.left, reading.playfield.top), (Rgb3{0, 230, 255}));
        const Rect& marker = reading.regions.rows[pos::RustMarker];
        EXPECT_EQ(PixelOf(seen.picture, marker.right, marker.bottom), (Rgb3{255, 230, 0}));

        const std::string text = DescribeWhatItSees(seen);
        // The summary comes first, in plain words.
        const std::string anchor = std::to_string(seen.anchor.x) + ", " + std::to_string(seen.anchor.y);
        const std::string expectedSummary =
            c.results ? "The game is found at " + anchor +
                            " at 100 % display scale; it shows the results panel; no ball is read in the shooter; " +
                            std::to_string(seen.targets) + " targets."
                      : "The game is found at " + anchor + " at 100 % display scale; a game is on; the shooter holds a " +
                            BallColour(practice->Game().ShooterColour()).name + " ball; " +
                            std::to_string(seen.targets) + " targets.";
        EXPECT_EQ(SummariseWhatItSees(seen), expectedSummary);
        EXPECT_EQ(text.rfind(expectedSummary + "\r\n", 0), 0u) << text;
        EXPECT_TRUE(Contains(text, "Game window: found\r\n"));
        EXPECT_TRUE(Contains(text, "Game area: located, its frame corner at " + std::to_string(seen.anchor.x) + "," +
                                       std::to_string(seen.anchor.y) + " of the game window"));
        EXPECT_TRUE(Contains(text, "Display scale: 100 %\r\n"));
        EXPECT_TRUE(Contains(text, c.results ? "On screen: the results panel" : "On screen: the marker lamp"));
        EXPECT_TRUE(Contains(text, "The frame corner: found at " + std::to_string(seen.anchor.x) + "," +
                                       std::to_string(seen.anchor.y) + " (picture 157, tolerance 25)\r\n"));
        // The reader's own code stays, last, for a bug report.
        EXPECT_TRUE(Contains(text, "Screen code: " + reading.state + "\r\n"));
        EXPECT_FALSE(Contains(text, "Template ")) << text;
        EXPECT_TRUE(Contains(text, "Picture: seen.bmp"));
    }
}

// Bool() runs the test with false and with true, and the function names those runs Playing and
// Results in the test output.
INSTANTIATE_TEST_SUITE_P(Screens, LocatedGame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Results" : "Playing"; });

TEST_F(WhatItSeesTest, NotFoundTellsWhy) {
    // No game window at all.
    {
        const WhatItSees seen = LookAtWhatItSees(screen, desk, desk);
        EXPECT_FALSE(seen.windowFound);
        EXPECT_TRUE(seen.templates.empty());
        EXPECT_TRUE(seen.picture.rows.empty());
        const std::string text = DescribeWhatItSees(seen);
        EXPECT_EQ(text.rfind("No game is found: open the game in your browser.\r\n", 0), 0u) << text;
        EXPECT_TRUE(Contains(text, "Game window: none\r\n"));
        EXPECT_TRUE(Contains(text, "Pictures searched for: no capture to search\r\n"));
        EXPECT_TRUE(Contains(text, "Picture: none\r\n"));
    }
    // A game drawn in another look: the window, a capture, and no template.
    board::PracticeBoardOptions options;
    options.lookSeed = 3;
    Open(options);
    ASSERT_FALSE(screen.IsAreaLocated());
    const WhatItSees seen = LookAtWhatItSees(screen, desk, desk);
    EXPECT_TRUE(seen.windowFound);
    EXPECT_FALSE(seen.located);
    ASSERT_EQ(seen.templates.size(), 12u);
    for (const SeenTemplate& t : seen.templates) EXPECT_FALSE(t.found) << t.number;
    EXPECT_FALSE(seen.picture.rows.empty());
    const std::string text = DescribeWhatItSees(seen);
    EXPECT_EQ(SummariseWhatItSees(seen),
              "A browser window with the game is found, but not the game in it: show the whole game, at 100 % page "
              "zoom.");
    EXPECT_TRUE(Contains(text, "Game area: not located"));
    EXPECT_TRUE(Contains(text, "The frame corner: not found (picture 157, tolerance 25)\r\n"));
}

// A game on a scaled display: the scale it was found at, and the picture in
// the 100 % pixels its regions are outlined in.
TEST_F(WhatItSeesTest, AScaledGameTellsItsScale) {
    board::PracticeBoardOptions options;
    options.rules.seed = 5;
    options.scale = 1.5;
    Open(options);
    ASSERT_TRUE(screen.IsAreaLocated());
    const Reading& reading = screen.ReadScreen();
    const WhatItSees seen = LookAtWhatItSees(screen, desk, desk);
    EXPECT_EQ(seen.scalePercent, 150);
    EXPECT_EQ(seen.state, reading.state);
    EXPECT_EQ(PixelOf(seen.picture, seen.anchor.x + 4, seen.anchor.y), (Rgb3{255, 0, 0}));
    EXPECT_TRUE(Contains(DescribeWhatItSees(seen), "Display scale: 150 %\r\n"));
    EXPECT_TRUE(SummariseWhatItSees(seen).starts_with("The game is found at " + std::to_string(seen.anchor.x) + ", " +
                                                      std::to_string(seen.anchor.y) + " at 150 % display scale;"));
}

}  // namespace
// The words say how long the page took, last time, to show a click settled.
TEST(WhatItSeesWords, TellTheLastSettleTime) {
    const struct {
        int32_t settleMs;
        const char* line;
    } cases[] = {
        {-1, "Last settle time: none yet\r\n"},
        {420, "Last settle time: 420 ms from the click to a settled page\r\n"},
    };
    for (const auto& c : cases) {
        WhatItSees seen;
        seen.settleMs = c.settleMs;
        EXPECT_TRUE(Contains(DescribeWhatItSees(seen), c.line)) << c.settleMs;
    }
}

}  // namespace tw
