// The whole assistant against the practice board on the simulated desktop:
// one full read, and whole games played in virtual time.
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/colour_tolerance.h"
#include "screen/game_screen.h"
#include "tools/headless_play/headless_session.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw {
namespace {

class PracticeReadTest : public ::testing::Test {
protected:
    PracticeReadTest() {
        board::InstallGameTemplates(desk_);
        ResetScreenReader();
        SetColourTolerance(0);
    }
    ~PracticeReadTest() override {
        DeleteWindowCapture();
        ResetScreenReader();
    }
    StateString ReadLocated(GameScreen& screen) {
        StateString s;
        for (int i = 0; i < 8; ++i) {
            s = screen.ReadScreen();
            if (screen.IsAreaLocated()) break;
        }
        return s;
    }
    SimDesktop desk_;
    ScopedDesktop scope_{desk_};
};

TEST_F(PracticeReadTest, FullReadMatchesWhatTheBoardShows) {
    board::PracticeBoard practice;
    board::SimBoardHost host(desk_, practice);
    desk_.Activate(host.Window());
    GameScreen screen;
    const StateString state = ReadLocated(screen);
    ASSERT_TRUE(screen.IsAreaLocated());
    EXPECT_EQ(state, practice.ExpectedStateString());
    // The shooter sits where the board drew it.
    EXPECT_EQ(Records().board.shooter, host.WindowPointOf(practice.ShooterPoint()));

    const int shooterColour = practice.Game().ShooterColour();
    const auto& picture = practice.Picture();
    const Point origin = host.WindowPointOf(Point{0, 0});
    auto pagePixel = [&](Point windowPoint) { return picture.At(windowPoint.x - origin.x, windowPoint.y - origin.y); };
    ASSERT_FALSE(Records().board.targets.empty());
    ASSERT_FALSE(Records().board.obstacles.empty());
    for (const Point& p : Records().board.targets) {
        const uint32_t rgb = pagePixel(p);
        ASSERT_TRUE(PixelIsBallColour(rgb, shooterColour) || (shooterColour != 7 && PixelIsBallColour(rgb, 10)))
            << p.x << "," << p.y;
    }
    for (const Point& p : Records().board.obstacles) {
        const uint32_t rgb = pagePixel(p);
        ASSERT_FALSE(PixelIsBallColour(rgb, shooterColour)) << p.x << "," << p.y;
    }
}

TEST_F(PracticeReadTest, DarkMarkerShiftsTheReadingOneRingStep) {
    board::PracticeBoardOptions options;
    options.markerLamp = false;
    board::PracticeBoard practice(options);
    board::SimBoardHost host(desk_, practice);
    desk_.Activate(host.Window());
    GameScreen screen;
    const StateString state = ReadLocated(screen);
    EXPECT_EQ(state[pos::RustMarker], '.');
    EXPECT_EQ(state, practice.ExpectedStateString());
    EXPECT_TRUE(Reader().shiftedReading);
    EXPECT_FALSE(Records().board.targets.empty());
}

// Whole games take minutes under the sanitizers; one game still shows the
// counting there, three show it across games in the plain build.
#ifdef TW_SANITIZED_BUILD
constexpr int kGames = 1;
#else
constexpr int kGames = 3;
#endif

TEST(HeadlessPlay, GamesCountedExactlyAsTheBoardSawThem) {
    headless::SessionOptions options;
    options.games = kGames;
    const headless::SessionReport report = headless::RunSession(options);
    ASSERT_TRUE(report.completed) << headless::FormatReport(report);
    ASSERT_EQ(report.boardGames.size(), static_cast<size_t>(kGames));
    int best = 0, tokens = 0;
    for (const headless::FinishedGame& g : report.boardGames) {
        best = std::max(best, g.score);
        tokens += g.tokens;
    }
    EXPECT_EQ(report.gamesCounted, kGames);
    EXPECT_EQ(report.highScore, best);
    EXPECT_EQ(report.tokensTotal, tokens);
    EXPECT_EQ(report.okPresses, kGames);
    EXPECT_GE(report.playPresses, kGames - 1);
    EXPECT_GT(report.hits, 0);
    EXPECT_EQ(report.otherClicks, 0);
    ASSERT_FALSE(report.statusTexts.empty());
    EXPECT_EQ(report.statusTexts.back(), "Playing...");
}

}  // namespace
}  // namespace tw
