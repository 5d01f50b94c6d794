// The whole assistant against the practice board on the simulated desktop:
// one full read, and whole games played in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "tools/headless_play/headless_session.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw {
namespace {

class PracticeReadTest : public ::testing::Test {
protected:
    PracticeReadTest() { board::InstallGameTemplates(desk_); }
    StateString ReadLocated(GameScreen& screen) {
        StateString s;
        for (int i = 0; i < 8; ++i) {
            s = screen.ReadScreen().state;
            if (screen.IsAreaLocated()) break;
        }
        return s;
    }
    SimDesktop desk_;
};

TEST_F(PracticeReadTest, FullReadMatchesWhatTheBoardShows) {
    board::PracticeBoard practice;
    board::SimBoardHost host(desk_, practice);
    desk_.Activate(host.Window());
    GameScreen screen(desk_.Ports());
    const StateString state = ReadLocated(screen);
    const BoardSnapshot& board = screen.LastReading().board;
    ASSERT_TRUE(screen.IsAreaLocated());
    EXPECT_EQ(state, practice.ExpectedStateString());
    // The shooter sits where the board drew it.
    EXPECT_EQ(board.shooter, host.WindowPointOf(practice.ShooterPoint()));

    const int shooterColour = practice.Game().ShooterColour();
    const auto& picture = practice.Picture();
    const Point origin = host.WindowPointOf(Point{0, 0});
    auto pagePixel = [&](Point windowPoint) { return picture.Pixel(windowPoint.x - origin.x, windowPoint.y - origin.y); };
    ASSERT_FALSE(board.targets.empty());
    ASSERT_FALSE(board.obstacles.empty());
    for (const Point& p : board.targets) {
        const uint32_t rgb = pagePixel(p);
        ASSERT_TRUE(PixelIsBallColour(rgb, shooterColour) || (shooterColour != 7 && PixelIsBallColour(rgb, 10)))
            << p.x << "," << p.y;
    }
    for (const Point& p : board.obstacles) {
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
    GameScreen screen(desk_.Ports());
    const StateString state = ReadLocated(screen);
    EXPECT_EQ(state[pos::RustMarker], '.');
    EXPECT_EQ(state, practice.ExpectedStateString());
    EXPECT_TRUE(screen.LastReading().shifted);
    EXPECT_FALSE(screen.LastReading().board.targets.empty());
}

// Whole games take minutes under the sanitizers; one game still shows the
// counting there, three show it across games in the plain build.
#ifdef TW_SANITIZED_BUILD
constexpr int kGames = 1;
#else
constexpr int kGames = 3;
#endif

// The board's lines of shots that popped nothing and swapped nothing.
std::string MissedShots(const headless::SessionReport& report) {
    std::string lines;
    for (const std::string& line : report.clickLog) {
        const bool empty = line.find(" target=empty ") != std::string::npos;
        const bool otherColour =
            line.find(" target=ball ") != std::string::npos && line.find(" hit=0 ") != std::string::npos;
        if (empty || otherColour) lines += line + "\n";
    }
    return lines;
}

struct Placement {
    const char* name;
    bool onSecondMonitor;
    double scale;  // the display scale the board is shown at
    // How else the screen shows the page, and the marker lamp.
    board::Enlargement enlarge = board::Enlargement::Board;
    int colourShift = 0;
    double gamma = 1.0;
    double offset = 0.0;  // both ways
    bool dark = false;
    int games = kGames;
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class HeadlessPlayOn : public ::testing::TestWithParam<Placement> {};

// On the primary monitor, on a second one left of and above it where every
// click goes to negative screen coordinates, and on displays scaled as
// laptops ship them: the board then logs its clicks in 100 % page pixels, so
// a click beside a ball or button shows as it does at 100 %.
TEST_P(HeadlessPlayOn, GamesCountedExactlyAsTheBoardSawThem) {
    headless::SessionOptions options;
    const Placement& p = GetParam();
    const int games = p.games;
    options.games = games;
    options.onSecondMonitor = p.onSecondMonitor;
    options.board.scale = p.scale;
    options.board.enlarge = p.enlarge;
    options.board.colourShift = p.colourShift;
    options.board.gamma = p.gamma;
    options.board.offsetX = options.board.offsetY = p.offset;
    options.board.markerLamp = !p.dark;
    const headless::SessionReport report = headless::RunSession(options);
    ASSERT_TRUE(report.completed) << headless::FormatReport(report);
    EXPECT_EQ(report.boardWindow.left < 0 && report.boardWindow.top < 0, options.onSecondMonitor);
    ASSERT_EQ(report.boardGames.size(), static_cast<size_t>(games));
    int best = 0, tokens = 0;
    for (const headless::FinishedGame& g : report.boardGames) {
        best = std::max(best, g.score);
        tokens += g.tokens;
    }
    EXPECT_EQ(report.gamesCounted, games);
    EXPECT_EQ(report.highScore, best);
    EXPECT_EQ(report.tokensTotal, tokens);
    EXPECT_EQ(report.okPresses, games);
    EXPECT_GE(report.playPresses, games - 1);
    EXPECT_GT(report.hits, 0);
    EXPECT_EQ(report.otherClicks, 0);
    // Every shot pops a group or swaps the ball: the engine aims anew whenever
    // the targets moved, so no shot goes where a popped group was.
    EXPECT_EQ(report.emptyShots, 0) << MissedShots(report);
    EXPECT_EQ(report.otherColourShots, 0) << MissedShots(report);
    EXPECT_EQ(report.shots, report.hits + report.swaps);
    ASSERT_FALSE(report.statusTexts.empty());
    EXPECT_EQ(report.statusTexts.back(), "Playing...");
}

INSTANTIATE_TEST_SUITE_P(Monitors, HeadlessPlayOn,
                         ::testing::Values(Placement{"PrimaryMonitor", false, 1.0},
                                           Placement{"SecondMonitorLeftAbove", true, 1.0},
                                           Placement{"Scaled125", false, 1.25},
                                           Placement{"Scaled150", false, 1.5},
                                           Placement{"Scaled200", false, 2.0}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

struct LivingPage {
    const char* name;
    int playSpeed;
    uint32_t showDelayMs, showJitterMs;
    bool animate;
    double scale;
};

void PrintTo(const LivingPage& p, std::ostream* out) { *out << p.name; }

class HeadlessPlayOnALivingPage : public ::testing::TestWithParam<LivingPage> {};

// A page that shows each shot late, the ball in flight meanwhile: the
// assistant decides only on the settled board, so it makes the decisions it
// makes on a page that shows everything at once, shot for shot.
TEST_P(HeadlessPlayOnALivingPage, PlaysAsOnAPageThatShowsEverythingAtOnce) {
    const LivingPage& page = GetParam();
    headless::SessionOptions options;
    options.games = 1;
    options.playSpeed = page.playSpeed;
    options.board.scale = page.scale;
    const headless::SessionReport atOnce = headless::RunSession(options);
    options.board.showDelayMs = page.showDelayMs;
    options.board.showJitterMs = page.showJitterMs;
    options.board.animate = page.animate;
    const headless::SessionReport report = headless::RunSession(options);
    ASSERT_TRUE(report.completed) << headless::FormatReport(report);
    EXPECT_TRUE(headless::CountsAgree(report)) << headless::FormatReport(report);
    EXPECT_EQ(report.emptyShots, 0) << MissedShots(report);
    EXPECT_EQ(report.otherColourShots, 0) << MissedShots(report);
    EXPECT_EQ(report.otherClicks, 0);
    ASSERT_EQ(report.boardGames.size(), atOnce.boardGames.size());
    for (std::size_t i = 0; i < report.boardGames.size(); ++i) {
        EXPECT_EQ(report.boardGames[i].score, atOnce.boardGames[i].score) << i;
    }
    EXPECT_EQ(report.hits, atOnce.hits);
    EXPECT_EQ(report.swaps, atOnce.swaps);
}

INSTANTIATE_TEST_SUITE_P(Pages, HeadlessPlayOnALivingPage,
                         ::testing::Values(LivingPage{"Late1200Jitter400Animated", 1, 1200, 400, true, 1.0},
                                           LivingPage{"Late900Jitter300Speed2Scaled150", 2, 900, 300, false, 1.5}),
                         [](const ::testing::TestParamInfo<LivingPage>& info) { return std::string(info.param.name); });

// Screens that show the page otherwise: display scales between and beyond
// the ones display settings offer (110 % browser zoom on them included),
// other enlargement filters, a sub-pixel offset, colours shifted by 8 levels
// or under a gamma of 0.9 or 1.1 (a colour-managed screen), the marker lamp
// dark (the reading shifted by a ring step). Two games each; under the
// sanitizers a few rows.
constexpr auto kNearest = board::Enlargement::Nearest;
constexpr auto kBicubic = board::Enlargement::Bicubic;
constexpr auto kLanczos = board::Enlargement::Lanczos;
constexpr auto kBoard = board::Enlargement::Board;
INSTANTIATE_TEST_SUITE_P(Displays, HeadlessPlayOn,
                         ::testing::Values(
                                           Placement{"Nearest150", false, 1.5, kNearest, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled1375", false, 1.375, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"ShiftedDown8At100", false, 1.0, kBoard, -8, 1.0, 0.0, false, 2},
                                           Placement{"Gamma11At150", false, 1.5, kBoard, 0, 1.1, 0.0, false, 2},
#ifndef TW_SANITIZED_BUILD
                                           Placement{"ShiftedUp8At100", false, 1.0, kBoard, 8, 1.0, 0.0, false, 2},
                                           Placement{"Gamma09At100", false, 1.0, kBoard, 0, 0.9, 0.0, false, 2},
                                           Placement{"Gamma11At100", false, 1.0, kBoard, 0, 1.1, 0.0, false, 2},
                                           Placement{"ShiftedUp8At150", false, 1.5, kBoard, 8, 1.0, 0.0, false, 2},
                                           Placement{"ShiftedDown8At150", false, 1.5, kBoard, -8, 1.0, 0.0, false, 2},
                                           Placement{"Gamma09At150", false, 1.5, kBoard, 0, 0.9, 0.0, false, 2},
                                           Placement{"Scaled110", false, 1.1, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled165", false, 1.65, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled220", false, 2.2, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled225", false, 2.25, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled250", false, 2.5, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled300", false, 3.0, kBoard, 0, 1.0, 0.0, false, 2},
                                           // Between the guesses: the scale is measured.
                                           Placement{"Scaled120", false, 1.2, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled183", false, 1.83, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Scaled270", false, 2.7, kBoard, 0, 1.0, 0.0, false, 2},
                                           Placement{"Bicubic150", false, 1.5, kBicubic, 0, 1.0, 0.0, false, 2},
                                           Placement{"Lanczos150", false, 1.5, kLanczos, 0, 1.0, 0.0, false, 2},
                                           Placement{"Bicubic200", false, 2.0, kBicubic, 0, 1.0, 0.0, false, 2},
                                           Placement{"Offset150", false, 1.5, kBoard, 0, 1.0, 0.5, false, 2},
                                           Placement{"Nearest200", false, 2.0, kNearest, 0, 1.0, 0.0, false, 2},
                                           Placement{"Lanczos200", false, 2.0, kLanczos, 0, 1.0, 0.0, false, 2},
                                           Placement{"Dark150", false, 1.5, kBoard, 0, 1.0, 0.0, true, 2},
#endif
                                           Placement{"Dark100", false, 1.0, kBoard, 0, 1.0, 0.0, true, 2}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// On a colour-drifted screen the shooter's ball and the targets read as on
// one without drift, so a game is played shot for shot as there: the same
// groups popped, no more swaps. (At another scale only the drift's shift is
// undone, which leaves a gamma's light and dark colours a few levels off;
// a ball whose channel the shift clamped at black reads a few levels off at
// 100 % too.)
TEST(HeadlessPlay, ADriftedScreenIsPlayedAsAnUndriftedOne) {
    struct Drift {
        double scale;
        int shift;
        double gamma;
    };
#ifdef TW_SANITIZED_BUILD
    const Drift drifts[] = {{1.0, -8, 1.0}};
#else
    const Drift drifts[] = {{1.0, -8, 1.0}, {1.5, 0, 0.9}};
#endif
    for (const Drift& d : drifts) {
        SCOPED_TRACE("scale " + std::to_string(d.scale) + " shift " + std::to_string(d.shift) + " gamma " +
                     std::to_string(d.gamma));
        headless::SessionOptions options;
        options.games = 1;
        options.board.scale = d.scale;
        const headless::SessionReport plain = headless::RunSession(options);
        options.board.colourShift = d.shift;
        options.board.gamma = d.gamma;
        const headless::SessionReport drifted = headless::RunSession(options);
        ASSERT_TRUE(drifted.completed) << headless::FormatReport(drifted);
        EXPECT_TRUE(headless::CountsAgree(drifted)) << headless::FormatReport(drifted);
        EXPECT_EQ(drifted.hits, plain.hits);
        EXPECT_EQ(drifted.swaps, plain.swaps);
        EXPECT_EQ(drifted.turnsLost, plain.turnsLost);
    }
}

// A ring of colour 7 only, and the shooter holds 7: nothing can be hit and
// nothing shows in the colour zone, so the assistant waits and the board's
// shot clock takes both turns and ends the game.
TEST(HeadlessPlay, AGameTheShotClockEndsIsCountedToo) {
    headless::SessionOptions options;
    options.games = 1;
    options.board.rules.colours = {7};
    options.board.rules.shotLimit = 2;
    const headless::SessionReport report = headless::RunSession(options);
    ASSERT_TRUE(report.completed) << headless::FormatReport(report);
    EXPECT_EQ(report.shots, 0);
    EXPECT_EQ(report.turnsLost, 2);
    ASSERT_EQ(report.boardGames.size(), 1u);
    EXPECT_EQ(report.gamesCounted, 1);
    EXPECT_TRUE(headless::CountsAgree(report)) << headless::FormatReport(report);
    EXPECT_EQ(report.okPresses, 1);
}

TEST(HeadlessPlay, ARunEndsWhenItsPlayTimeIsUsedUpOrNoGameIsCounted) {
    struct Case {
        uint32_t maxVirtualMs;
        uint32_t stallMs;
        headless::StopReason stop;
        const char* says;
    };
    const Case cases[] = {
        {20000, 0, headless::StopReason::PlayTimeUsedUp, "play time of 20 s used up"},
        {0, 5000, headless::StopReason::Stalled, "no game counted in 5 s"},
    };
    for (const Case& c : cases) {
        headless::SessionOptions options;
        options.games = 100;
        options.maxVirtualMs = c.maxVirtualMs;
        options.stallMs = c.stallMs;
        const headless::SessionReport report = headless::RunSession(options);
        const std::string text = headless::FormatReport(report);
        EXPECT_FALSE(report.completed) << text;
        EXPECT_EQ(report.stop, c.stop) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_LT(report.virtualMs, c.maxVirtualMs + c.stallMs + 10000u) << text;
    }
}

TEST(HeadlessPlay, CountsAgreeOnlyWhenGamesHiScoreAndTokensAllDo) {
    struct Case {
        const char* what;
        int32_t games, highScore, tokens;
        bool agree;
    };
    // The board: scores 420 and 690, tokens 4 and 6.
    const Case cases[] = {
        {"all equal", 2, 690, 10, true},
        {"a game missed", 1, 690, 10, false},
        {"high score of the other game", 2, 420, 10, false},
        {"tokens of one game", 2, 690, 6, false},
    };
    for (const Case& c : cases) {
        headless::SessionReport report;
        report.boardGames = {{420, 4}, {690, 6}};
        report.gamesCounted = c.games;
        report.highScore = c.highScore;
        report.tokensTotal = c.tokens;
        EXPECT_EQ(headless::CountsAgree(report), c.agree) << c.what;
    }
    EXPECT_TRUE(headless::CountsAgree(headless::SessionReport{})) << "no games, nothing counted";
}

}  // namespace
}  // namespace tw
