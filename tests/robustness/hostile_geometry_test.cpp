// Game windows in awkward places and sizes: partly left of or above the
// primary screen, empty or tiny, larger than the screen. The reader finds and
// reads what the screen shows, clicks only where a monitor can show the
// cursor, and shows the status text of what it could not find.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/mouse_input.h"
#include "screen/reading.h"
#include "tests/robustness/loop_harness.h"

namespace tw::testing {
namespace {

// Window pixels of the small game's target balls around anchor `a`.
Rect ClusterBox(Point a) {
    const Point c{a.x + kCluster.x, a.y + kCluster.y};
    return Rect{c.x - 6, c.y - 6, c.x + 6 + 26, c.y + 6};
}

bool Inside(Point p, const Rect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

class HostileGeometryTest : public LoopTest {
protected:
    // What a read of the game gives, in window pixels.
    struct Seen {
        StateString state;
        PointList targets;
        PointList obstacles;
        Point shooter;
    };
    Seen Read() {
        const tw::Reading& reading = screen_->ReadScreen();
        return Seen{reading.state, reading.board.targets, reading.board.obstacles, reading.board.shooter};
    }
    // The reading after the window was moved to where the game shows whole:
    // window pixels do not depend on the window's place.
    void ExpectSameReadingAt(const Seen& reading, Point topLeft) {
        desk_.MoveWindow(page_, topLeft);
        const Seen moved = Read();
        ASSERT_TRUE(screen_->IsAreaLocated());
        EXPECT_EQ(reading.state, moved.state);
        EXPECT_EQ(reading.targets, moved.targets);
        EXPECT_EQ(reading.obstacles, moved.obstacles);
        EXPECT_EQ(reading.shooter, moved.shooter);
    }
};

TEST_F(HostileGeometryTest, GameLeftOfThePrimaryScreenIsReadAndClickedInPlace) {
    // The window starts 400 pixels left of the primary screen; the game lies
    // in its visible part.
    const Point anchor{600, 400};
    OpenGame({-400, 100}, 1200, 700, anchor);
    EXPECT_EQ(screen_->Anchor(), anchor);
    const Seen reading = Read();
    EXPECT_EQ(reading.state[pos::RustMarker], 'X');
    ASSERT_FALSE(reading.targets.empty());

    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    desk_.RunFor(1500);
    loop_.ToggleAutoPlay();
    const std::vector<SimInputEvent> presses = ProgramPresses();
    ASSERT_FALSE(presses.empty());
    for (const SimInputEvent& e : presses) {
        EXPECT_EQ(e.window, page_);
        EXPECT_TRUE(Inside(e.windowPoint, ClusterBox(anchor))) << e.windowPoint.x << "," << e.windowPoint.y;
        EXPECT_EQ(e.cursor.x, e.windowPoint.x - 400);
        EXPECT_EQ(e.cursor.y, e.windowPoint.y + 100);
    }
    EXPECT_EQ(Status(), "Playing...");
    ExpectSameReadingAt(reading, {20, 10});
}

// The cursor cannot go where no monitor is: a click meant for a part of the
// window beyond the only monitor's edge would land on the edge, somewhere else.
TEST_F(HostileGeometryTest, ShotsBeyondThePrimaryScreenAreNotClickedAtItsEdge) {
    const Point anchor{600, 400};
    OpenGame({-400, -300}, 1200, 1100, anchor);
    struct Aim {
        Point window;
        bool clicked;
    };
    const Aim aims[] = {
        {{390, 700}, false},   // screen x -10
        {{700, 290}, false},   // screen y -10
        {{410, 700}, true},    // screen x 10, the whole 6 x 6 square on the screen
        {{403, 700}, true},    // screen x 0..5: the left column is still on the screen
        {{402, 700}, false},   // screen x -1..4: one column beyond
    };
    for (const Aim& aim : aims) {
        desk_.ClearInputLog();
        ASSERT_TRUE(screen_->IsAreaInForeground());
        screen_->ExecuteActions({action::Shoot}, aim.window, 301, [] { return true; });
        const std::vector<SimInputEvent> presses = ProgramPresses();
        if (!aim.clicked) {
            EXPECT_TRUE(desk_.InputLog().empty()) << aim.window.x << "," << aim.window.y;
            continue;
        }
        ASSERT_EQ(presses.size(), 1u) << aim.window.x;
        EXPECT_EQ(presses[0].window, page_);
        EXPECT_LE(std::abs(presses[0].windowPoint.x - aim.window.x), 3);
        EXPECT_LE(std::abs(presses[0].windowPoint.y - aim.window.y), 3);
    }
}

TEST_F(HostileGeometryTest, ClickInRectSendsNothingForPointsOffThePrimaryScreen) {
    SimWindowSetup setup;
    setup.title = "w";
    setup.rect = Rect{-200, -100, 400, 300};
    const WindowId window = desk_.AddWindow(setup);
    desk_.ClearInputLog();
    MouseInput mouse(desk_, desk_, desk_);
    EXPECT_FALSE(mouse.ClickInRect(window, 100, 50, 150, 90, 0, 0));     // screen x -100..-50
    EXPECT_FALSE(mouse.ClickInRect(window, 300, 50, 350, 99, 0, 0));     // screen y -50..-2
    EXPECT_TRUE(desk_.InputLog().empty());
    EXPECT_TRUE(mouse.ClickInRect(window, 200, 100, 250, 150, 0, 0));    // screen 0..49, 0..49
    const std::vector<SimInputEvent> presses = ProgramPresses();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].window, window);
    // The cursor is put back where the user left it.
    EXPECT_EQ(desk_.CursorPos(), (Point{5, 1000}));
}

struct TinySize {
    int32_t width;
    int32_t height;
};

class TinyWindowTest : public LoopTest, public ::testing::WithParamInterface<TinySize> {};

TEST_P(TinyWindowTest, BrowserWindowsTooSmallForTheGameAreNeverTaken) {
    const TinySize size = GetParam();
    const WindowId tiny = AddPage("Chrome_WidgetWin_1", {100, 100}, size.width, size.height, "Dalvo - Browser");
    StickMiniGame(tiny, {150, 400}, 3, kCluster, false);
    desk_.Activate(tiny);
    loop_.Start();
    desk_.RunFor(4000);
    EXPECT_EQ(Status(), "Game Not Found");
    EXPECT_FALSE(screen_->IsWindowFound());
    EXPECT_EQ(desk_.CaptureCount(), 0u);
    EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString());
}

TEST_P(TinyWindowTest, TheGameWindowShrunkToNothingIsSearchedUntilItGrowsAgain) {
    const TinySize size = GetParam();
    const Point anchor{150, 400};
    OpenGame({20, 10}, 900, 700, anchor);
    desk_.ResizeWindow(page_, size.width, size.height);
    desk_.RunFor(3000);
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_EQ(Status(), "Searching for game area");
    EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString());
    // AutoPlay cannot start on it.
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(loop_.IsAutoPlayRunning());

    desk_.ResizeWindow(page_, 900, 700);
    ASSERT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 4000));
    desk_.RunFor(600);
    EXPECT_EQ(Status(), "Monitoring game...");
    EXPECT_EQ(screen_->Anchor(), anchor);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyWindowTest,
                         ::testing::Values(TinySize{0, 0}, TinySize{1, 1}, TinySize{0, 700}, TinySize{900, 1}),
                         [](const ::testing::TestParamInfo<TinySize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(HostileGeometryTest, GameWindowLargerThanTheScreenIsReadWhereItShows) {
    const Point anchor{700, 800};  // screen (400, 600)
    OpenGame({-300, -200}, 3000, 2400, anchor);
    EXPECT_EQ(screen_->Anchor(), anchor);
    const Seen reading = Read();
    EXPECT_EQ(reading.state[pos::RustMarker], 'X');
    ASSERT_FALSE(reading.targets.empty());
    desk_.RunFor(600);
    EXPECT_EQ(Status(), "Monitoring game...");
    ExpectSameReadingAt(reading, {-600, -390});  // the game at screen (100, 410)
}

// So large that no bitmap of it can be made: nothing is found, nothing breaks.
TEST_F(HostileGeometryTest, GameWindowTooLargeToCaptureIsSearchedInVain) {
    page_ = AddPage("Chrome_WidgetWin_1", {-100, -100}, 40000, 30000);
    StickMiniGame(page_, {300, 300}, 3, kCluster, false);
    desk_.Activate(page_);
    loop_.Start();
    desk_.RunFor(4000);
    EXPECT_TRUE(screen_->IsWindowFound());
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_EQ(Status(), "Searching for game area");
}

}  // namespace
}  // namespace tw::testing
