// The whole assistant against the practice board on the simulated desktop:
// one full read, and whole games played in virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
    auto pagePixel = [&](Point windowPoint) { return picture.Pixel(windowPoint.x - origin.x, windowPoint.y - origin.y); };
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

// Shots in the board's click log that popped nothing although they were not
// aimed at the previous shot's point (within `slack` pixels): a fresh aim
// must always pop a group of the shooter's colour.
std::vector<std::string> FreshMisses(const std::vector<std::string>& clickLog, int slack) {
    std::vector<std::string> misses;
    bool havePrevious = false;
    int px = 0, py = 0;
    for (const std::string& line : clickLog) {
        if (line.find(" phase=playing ") == std::string::npos) continue;
        const size_t at = line.find(" page=");
        if (at == std::string::npos) continue;
        int x = 0, y = 0;
        if (std::sscanf(line.c_str() + at, " page=%d,%d", &x, &y) != 2) continue;
        const bool missed = line.find(" target=empty ") != std::string::npos ||
                            (line.find(" target=ball ") != std::string::npos && line.find(" hit=0 ") != std::string::npos);
        const bool repeat = havePrevious && std::abs(x - px) <= slack && std::abs(y - py) <= slack;
        if (missed && !repeat) misses.push_back(line);
        havePrevious = true;
        px = x;
        py = y;
    }
    return misses;
}

TEST(HeadlessPlay, FreshMissesAreFoundInTheClickLog) {
    const std::vector<std::string> log = {
        "1 page=300,200 game=+1,+1 phase=playing target=ball slot=1 colour=3 shooter=3 hit=1 popped=2 score=40",
        "2 page=302,198 game=+1,+1 phase=playing target=empty shooter=4 hit=0 popped=0 score=40",   // repeat
        "3 page=400,250 game=+1,+1 phase=playing target=ball slot=9 colour=2 shooter=5 hit=0 popped=0",  // fresh
        "4 page=450,400 game=+1,+1 phase=results target=ok next=lobby",
        "5 page=500,300 game=+1,+1 phase=playing target=shooter shooter=5 hit=0 popped=0",  // a swap
    };
    const std::vector<std::string> misses = FreshMisses(log, 6);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].substr(0, 2), "3 ");
}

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
    // The engine computes anew only when the number of target pixels changes,
    // so a shot may repeat an old aim whose group is gone; a new aim hits.
    EXPECT_EQ(FreshMisses(report.clickLog, 6), std::vector<std::string>{});
    ASSERT_FALSE(report.statusTexts.empty());
    EXPECT_EQ(report.statusTexts.back(), "Playing...");
}

}  // namespace
}  // namespace tw
