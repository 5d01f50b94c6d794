/*
 * Drives MouseInput against a simulated desktop and judges it by the input events the desktop logs
 * and by where the cursor ends up. A completed click is four program events in a fixed order: move
 * to the point, press, release, and return to where the user had the cursor, so an index into the
 * events names the step. Time is the desktop's own tick count, which lets pauses be compared to
 * the millisecond. The tests with the fixture share one window on the default desktop, while the
 * monitor test builds its own desktop with a window across two monitors.
 */
#include "platform/mouse_input.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

// Each test starts with an 800 by 600 window at screen (300, 200), so window point (97, 197) is
// screen (397, 397). The fixed seed makes the random choices of mouse_ repeat from run to run.
class MouseInputTest : public ::testing::Test {
protected:
    MouseInputTest() {
        SimWindowSetup setup;
        setup.className = "Chrome_WidgetWin_1";
        setup.title = "Dalvo";
        setup.rect = Rect{300, 200, 1100, 800};
        game_ = desk_.AddWindow(setup);
        mouse_.Seed(12345);
    }

    // Keeps the order of the log but drops what the tests do in the user's name, such as
    // UserMoveCursor, so that index 0 is the first event MouseInput sent.
    std::vector<SimInputEvent> ProgramEvents() {
        std::vector<SimInputEvent> events;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.source == SimInputSource::Program) events.push_back(e);
        }
        return events;
    }

    SimDesktop desk_;
    // The one desktop fills all three constructor parameters. It has to be declared before mouse_,
    // since members are initialised in the order of their declaration.
    MouseInput mouse_{desk_, desk_, desk_};
    WindowId game_ = 0;
};

TEST_F(MouseInputTest, NormalisedCoordinates) {
    struct Case {
        int32_t pixel, origin, extent, expected;
    };
    // The expected values follow (pixel - origin) * 65535 / (extent - 1), rounded down: 960 *
    // 65535 / 1919 is 32784.6 and gives 32784. An extent of 1 would make the divisor zero, and 0
    // is expected for it.
    for (const Case c : {Case{960, 0, 1920, 32784}, Case{1919, 0, 1920, 65535}, Case{0, 0, 1920, 0},
                         Case{1079, 0, 1080, 65535}, Case{5, 0, 1, 0},
                         // A virtual screen starting left of / above the primary monitor.
                         Case{-1280, -1280, 2560, 0}, Case{0, -1280, 2560, 32780}, Case{1279, -1280, 2560, 65535},
                         Case{-700, -700, 1724, 0}, Case{-1, -700, 1724, 26586}}) {
        EXPECT_EQ(NormaliseAxis(c.pixel, c.origin, c.extent), c.expected)
            << c.pixel << " of " << c.extent << " from " << c.origin;
    }
}

TEST_F(MouseInputTest, AbsoluteMovesLandOnTheExactPixel) {
    desk_.SetScreenSize(1920, 1080);
    // Rounding down on the way to the 0..65535 scale must not shift the cursor by a pixel. The
    // values take in both screen edges and the middle, while y runs from 1079 down to 120.
    for (int32_t x : {0, 1, 959, 960, 1234, 1918, 1919}) {
        mouse_.MoveMouseAbsolute(x, 1079 - x / 2);
        EXPECT_EQ(desk_.CursorPos(), (Point{x, 1079 - x / 2}));
    }
}

TEST_F(MouseInputTest, ClickStaysInsideTheRectangleMinusItsLastColumnAndRow) {
    desk_.UserMoveCursor({10, 20});
    bool sawLeft = false, sawRight = false, sawTop = false, sawBottom = false;
    for (int i = 0; i < 400; ++i) {
        // Without clearing, the events of earlier rounds would stay in front and the count of four
        // would hold only for the first click.
        desk_.ClearInputLog();
        ASSERT_TRUE(mouse_.ClickInRect(game_, 97, 197, 103, 203, 0, 0));
        const auto events = ProgramEvents();
        ASSERT_EQ(events.size(), 4u);
        const SimInputEvent& down = events[1];
        ASSERT_EQ(down.kind, SimInputKind::Button);
        ASSERT_TRUE(down.down);
        EXPECT_EQ(down.window, game_);
        // Right 103 and bottom 203 are exclusive, so six columns and six rows remain. Over 400
        // clicks each outermost one has to be hit at least once, which shows that the range is not
        // narrower either.
        EXPECT_GE(down.windowPoint.x, 97);
        EXPECT_LE(down.windowPoint.x, 102);
        EXPECT_GE(down.windowPoint.y, 197);
        EXPECT_LE(down.windowPoint.y, 202);
        sawLeft |= down.windowPoint.x == 97;
        sawRight |= down.windowPoint.x == 102;
        sawTop |= down.windowPoint.y == 197;
        sawBottom |= down.windowPoint.y == 202;
        EXPECT_EQ(desk_.CursorPos(), (Point{10, 20}));
    }
    EXPECT_TRUE(sawLeft && sawRight && sawTop && sawBottom);
}

TEST_F(MouseInputTest, ClickTimingAndCursorReturn) {
    desk_.UserMoveCursor({5, 6});
    const uint32_t start = desk_.TickCount();
    ASSERT_TRUE(mouse_.ClickInRect(game_, 100, 100, 110, 110, 100, 20));
    const auto events = ProgramEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, SimInputKind::Move);
    // The move comes at once and both pauses follow it. With 100 before the press, 8 to 15 held
    // and 20 after the release, the cursor is back 128 to 135 ms after the start.
    EXPECT_EQ(events[0].tick, start);
    EXPECT_EQ(events[1].tick - events[0].tick, 100u);       // pause before pressing
    const uint32_t held = events[2].tick - events[1].tick;  // 8 to 15 ms
    EXPECT_GE(held, 8u);
    EXPECT_LE(held, 15u);
    EXPECT_FALSE(events[2].down);
    EXPECT_EQ(events[3].tick - events[2].tick, 20u);        // pause after releasing
    EXPECT_EQ(events[3].cursor, (Point{5, 6}));
}

TEST_F(MouseInputTest, SwappedButtonsClickWithTheRightButton) {
    desk_.SwapButtons(true);
    ASSERT_TRUE(mouse_.ClickInRect(game_, 100, 100, 110, 110, 0, 0));
    const auto events = ProgramEvents();
    ASSERT_EQ(events.size(), 4u);
    // After swapping, the right button is the primary one. Press and release must name the same
    // button, or one would stay held down.
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_EQ(events[2].button, MouseButton::Right);
}

TEST_F(MouseInputTest, NothingIsSentForAnEmptyRectangleOrAClosedWindow) {
    // The first rectangle has no width and the second a height of -1. The third call has a good
    // rectangle but no window. The log is checked once for all three, so not even a cursor move
    // may be sent.
    EXPECT_FALSE(mouse_.ClickInRect(game_, 100, 100, 100, 110, 0, 0));
    EXPECT_FALSE(mouse_.ClickInRect(game_, 100, 110, 110, 109, 0, 0));
    desk_.CloseWindow(game_);
    EXPECT_FALSE(mouse_.ClickInRect(game_, 100, 100, 110, 110, 0, 0));
    EXPECT_TRUE(ProgramEvents().empty());
}

TEST_F(MouseInputTest, PrimaryButtonTestRespectsSwapping) {
    EXPECT_FALSE(mouse_.IsMouseButtonDown());
    desk_.UserButton(MouseButton::Left, true);
    EXPECT_TRUE(mouse_.IsMouseButtonDown());
    desk_.SwapButtons(true);
    // The left button is still held, but after the swap it is no longer the primary one.
    EXPECT_FALSE(mouse_.IsMouseButtonDown());
    desk_.UserButton(MouseButton::Right, true);
    EXPECT_TRUE(mouse_.IsMouseButtonDown());
}

// A second monitor left of and above the primary one. The window spans both
// and the part of the virtual screen above the primary monitor that no
// monitor shows (screen x 0..199, y -650..-1).
TEST(MouseInputMonitors, ClicksLandOnEveryMonitorAndNowhereElse) {
    SimDesktopOptions options;
    options.secondMonitor = kSimSecondMonitorLeftAbove;
    SimDesktop desk(options);
    MouseInput mouse(desk, desk, desk);
    mouse.Seed(777);
    SimWindowSetup setup;
    setup.title = "Dalvo";
    // Window pixels are screen pixels plus (1000, 650). So (1050, 700) is screen (50, 50) on the
    // primary monitor, and (1100, 100) is screen (100, -550), which no monitor shows.
    setup.rect = Rect{-1000, -650, 200, 300};
    const WindowId window = desk.AddWindow(setup);
    const Point user{-640, -100};  // on the second monitor
    desk.UserMoveCursor(user);

    struct Case {
        const char* where;
        Rect rect;  // game-window pixels
        bool clicked;
    };
    const Case cases[] = {
        {"second monitor, negative x and y", {100, 100, 110, 110}, true},
        {"primary monitor", {1050, 700, 1060, 710}, true},
        {"across both monitors", {990, 660, 1010, 670}, true},
        {"above the primary monitor, on none", {1100, 100, 1110, 110}, false},
        {"a corner above the primary monitor", {990, 640, 1010, 660}, false},
    };
    for (const Case& c : cases) {
        // The click point is random, so one try proves little. The corner case covers screen
        // -10..9 on both axes, where only the part with x >= 0 and y < 0 is on no monitor, yet
        // every one of the 20 tries must be refused.
        for (int i = 0; i < 20; ++i) {
            desk.ClearInputLog();
            EXPECT_EQ(mouse.ClickInRect(window, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0, 0), c.clicked)
                << c.where;
            const std::vector<SimInputEvent> events = desk.InputLog();
            if (!c.clicked) {
                EXPECT_TRUE(events.empty()) << c.where;
                continue;
            }
            ASSERT_EQ(events.size(), 4u) << c.where;
            const SimInputEvent& press = events[1];
            EXPECT_EQ(press.window, window) << c.where;
            EXPECT_GE(press.windowPoint.x, c.rect.left) << c.where;
            EXPECT_LT(press.windowPoint.x, c.rect.right) << c.where;
            EXPECT_GE(press.windowPoint.y, c.rect.top) << c.where;
            EXPECT_LT(press.windowPoint.y, c.rect.bottom) << c.where;
            // The window point and the cursor must describe the same place, also where screen
            // coordinates are negative.
            EXPECT_EQ(press.cursor, WindowToScreen(desk, window, press.windowPoint)) << c.where;
            EXPECT_EQ(events[3].cursor, user) << c.where;
        }
    }
}

// Counts timer calls whatever their id, so a test can tell whether a wait dispatched them.
class CountingTarget : public TimerTarget {
public:
    void OnTimer(unsigned) override { ++fired; }
    int fired = 0;
};

TEST_F(MouseInputTest, WaitPumpingDispatchesTimersAndZeroReturnsAtOnce) {
    CountingTarget target;
    desk_.SetTimer(target, 1, 50);
    const uint32_t start = desk_.TickCount();
    mouse_.WaitPumping(0);
    EXPECT_EQ(desk_.TickCount(), start);
    EXPECT_EQ(target.fired, 0);
    // The 50 ms timer comes due at 50 and 100 within these 120 ms, and next at 150, hence two
    // calls. The wait must still end at exactly 120 and not at a timer tick.
    mouse_.WaitPumping(120);
    EXPECT_EQ(desk_.TickCount() - start, 120u);
    EXPECT_EQ(target.fired, 2);
    // The target is local while desk_ lives on in the fixture, so the timer is removed before the
    // target goes away.
    desk_.KillTimer(target, 1);
}

TEST_F(MouseInputTest, PointInWindowIncludesBothEdges) {
    EXPECT_TRUE(mouse_.IsPointInWindow(game_, 0, 0));
    // The window is 800 by 600, so its last pixel is (799, 599). This test also accepts the point
    // one past it on each axis, and refuses 801 and 601.
    EXPECT_TRUE(mouse_.IsPointInWindow(game_, 800, 600));
    EXPECT_FALSE(mouse_.IsPointInWindow(game_, -1, 0));
    EXPECT_FALSE(mouse_.IsPointInWindow(game_, 801, 600));
    EXPECT_FALSE(mouse_.IsPointInWindow(game_, 0, 601));
    EXPECT_EQ(WindowToScreen(desk_, game_, {10, 20}), (Point{310, 220}));
}

}  // namespace
}  // namespace tw
