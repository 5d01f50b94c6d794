/*
 * Mouse and keyboard input is fed into a simulated desktop, and the tests follow it from the
 * coordinate sent to the cursor pixel, the window that gets it, the key state and the log. The
 * first tests cover the coordinate mapping and a two-monitor layout; the rest use a fixture with
 * two windows whose handlers append what they get to a Received. Button events act at the current
 * cursor position, so a test moves the cursor before it clicks. Delivery happens inside the
 * sending call, which lets the tests read the results at once without pumping messages.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_mouse_mapping.h"

namespace tw {
namespace {

// How the program turns a screen pixel into an absolute move.
int32_t Normalised(int32_t pixel, int32_t screenSize) {
    // The result is cut off, not rounded: pixel 960 of 1920 gives 32784.58 and so 32784.
    // screenSize must be at least 2, since 1 would divide by zero.
    return static_cast<int32_t>(65535.0 / (screenSize - 1) * pixel);
}

SimDesktopOptions Screen(int32_t w, int32_t h) {
    SimDesktopOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

TEST(SimMouseMapping, ProgramCoordinatesFor1920x1080) {
    EXPECT_EQ(Normalised(960, 1920), 32784);
    // The last pixel has to give the full 65535; a product slightly below it would be cut to
    // 65534.
    EXPECT_EQ(Normalised(1919, 1920), 65535);
    EXPECT_EQ(Normalised(0, 1920), 0);
}

TEST(SimMouseMapping, EveryPixelIsReachedExactly) {
    // The list ends with the smallest size Normalised can handle, where the two pixels map to 0
    // and 65535.
    const Point sizes[] = {{1920, 1080}, {1280, 1024}, {1366, 768}, {800, 600}, {3840, 2160}, {2, 2}};
    for (Point size : sizes) {
        SimDesktop desk(Screen(size.x, size.y));
        // Normalised drops the fraction, so the desktop's way back must make up for a loss of
        // almost one unit. At 3840 pixels one pixel is about 17 units wide, the tightest case
        // here.
        for (int32_t x = 0; x < size.x; ++x) {
            desk.SendMouseMove(Normalised(x, size.x), 0);
            ASSERT_EQ(desk.CursorPos().x, x) << size.x << "x" << size.y;
        }
        for (int32_t y = 0; y < size.y; ++y) {
            desk.SendMouseMove(0, Normalised(y, size.y));
            ASSERT_EQ(desk.CursorPos().y, y) << size.x << "x" << size.y;
        }
    }
}

TEST(SimMouseMapping, CoordinatesOutsideTheRangeStayOnTheScreen) {
    // Values beyond either end stick to the first or last pixel. A screen one pixel wide has just
    // pixel 0 to offer.
    EXPECT_EQ(PixelFromNormalised(-100, 1920), 0);
    EXPECT_EQ(PixelFromNormalised(70000, 1920), 1919);
    EXPECT_EQ(PixelFromNormalised(500, 1), 0);
}

// Screen pixels with a second monitor left of and above the primary one:
// virtual screen x -1280..1279, y -700..1023; nothing above the primary
// monitor (x >= 0, y < 0) nor below the second (x < 0, y >= 324).
TEST(SimMonitors, MovesReachEveryMonitorAndStopAtTheNearestEdgeElsewhere) {
    SimDesktopOptions options;
    options.secondMonitor = kSimSecondMonitorLeftAbove;
    SimDesktop desk(options);
    const Rect screen = desk.VirtualScreen();
    ASSERT_EQ(screen, (Rect{-1280, -700, 1280, 1024}));
    // Same formula as Normalised, but over the bounding box of both monitors, so left and top are
    // subtracted first. For x = 0 that is 1280 of 2559 steps, which gives 32780. The cursor
    // position comes back in screen pixels, negative ones included.
    auto moveTo = [&](Point p) {
        desk.SendMouseMove(static_cast<int32_t>(65535.0 / (screen.right - screen.left - 1) * (p.x - screen.left)),
                           static_cast<int32_t>(65535.0 / (screen.bottom - screen.top - 1) * (p.y - screen.top)));
        return desk.CursorPos();
    };
    // Row 0 lies on both monitors, so it can be swept over the whole width without meeting a gap.
    for (int32_t x = screen.left; x < screen.right; ++x) ASSERT_EQ(moveTo({x, 0}), (Point{x, 0}));
    // Column -1 is the second monitor's last one and exists from -700 to 323.
    for (int32_t y = -700; y < 324; ++y) ASSERT_EQ(moveTo({-1, y}), (Point{-1, y}));

    struct Case {
        Point target;
        bool onMonitor;
        Point cursor;  // where the move leaves the cursor
    };
    // Off every monitor, the nearest monitor pixel wins. (-10, 500) is 10 pixels from the primary
    // but 177 from the second one, so it goes right to x = 0. (-600, 900) is 600 from the primary
    // and 577 from the second, so it goes up to y = 323.
    const Case cases[] = {
        {{-1280, -700}, true, {-1280, -700}},  // the second monitor's first pixel
        {{-1, 323}, true, {-1, 323}},
        {{1279, 1023}, true, {1279, 1023}},
        {{100, -10}, false, {100, 0}},         // above the primary monitor
        {{-10, 500}, false, {0, 500}},         // below the second one, nearer the primary
        {{-600, 900}, false, {-600, 323}},     // below the second one, far from the primary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk.IsOnMonitor(c.target), c.onMonitor) << c.target.x << "," << c.target.y;
        EXPECT_EQ(moveTo(c.target), c.cursor) << c.target.x << "," << c.target.y;
    }
}

TEST(SimMonitors, CapturesShowEveryMonitorAndBlackWhereNoneIs) {
    SimDesktopOptions options;
    options.secondMonitor = kSimSecondMonitorLeftAbove;
    options.background = 0x102030;
    SimDesktop desk(options);
    SimWindowSetup setup;
    setup.title = "w";
    // The window straddles the point (0, 0) where the monitors meet, so parts of it lie on each
    // monitor and one part lies on neither.
    setup.rect = Rect{-50, -50, 50, 50};
    setup.fill = 0xC0C0C0;
    desk.AddWindow(setup);
    const Canvas shot = desk.Screenshot(-100, -100, 200, 200);
    struct Case {
        Point screen;
        uint32_t rgb;
    };
    const Case cases[] = {
        {{-80, -80}, 0x102030},  // second monitor, background
        {{-20, -20}, 0xC0C0C0},  // the window on the second monitor
        {{20, -20}, 0x000000},   // the window where no monitor is
        {{20, 20}, 0xC0C0C0},    // the window on the primary monitor
        {{80, -80}, 0x000000},   // no monitor
        {{80, 80}, 0x102030},    // primary monitor, background
    };
    for (const Case& c : cases) {
        // The shot starts at (-100, -100), so adding 100 turns a screen point into a shot pixel:
        // (-80, -80) is read at (20, 20).
        EXPECT_EQ(shot.Pixel(c.screen.x + 100, c.screen.y + 100), c.rgb) << c.screen.x << "," << c.screen.y;
    }
    // A point on no monitor yields id 0, while bare background on a monitor yields the desktop
    // window.
    EXPECT_EQ(desk.WindowFromPoint({80, -80}), WindowId{0});
    EXPECT_EQ(desk.WindowFromPoint({-80, -80}), kSimDesktopWindow);
}

struct Received {
    std::vector<SimWindowInput> inputs;
    // The handler keeps a pointer to this object. The Received must stay where it is and live for
    // as long as the window may still get input.
    SimInputHandler Handler() {
        return [this](const SimWindowInput& in) { inputs.push_back(in); };
    }
    // Builds a new list on each call with moves and keys left out, so an index counts button
    // events: one click fills two entries, press and then release.
    std::vector<SimWindowInput> Buttons() const {
        std::vector<SimWindowInput> out;
        for (const auto& in : inputs)
            if (in.kind == SimInputKind::Button) out.push_back(in);
        return out;
    }
};

class SimInputTest : public ::testing::Test {
protected:
    SimInputTest() : desk(Screen(1920, 1080)) {
        SimWindowSetup setup;
        setup.className = "Board";
        setup.title = "board";
        setup.rect = {200, 150, 700, 550};
        setup.onInput = board.Handler();
        boardWindow = desk.AddWindow(setup);
        // The same setup is used again, so whatever is not set here, such as the title, carries
        // over from the board.
        setup.className = "Other";
        setup.rect = {1000, 100, 1400, 500};
        setup.onInput = other.Handler();
        otherWindow = desk.AddWindow(setup);
        // The board starts in the background, so a test can see a click bring it forward.
        desk.Activate(otherWindow);
    }
    // The sizes must match the screen given to the constructor, or the cursor lands on another
    // pixel.
    void MoveTo(int32_t x, int32_t y) { desk.SendMouseMove(Normalised(x, 1920), Normalised(y, 1080)); }
    void Click(MouseButton b) {
        desk.SendMouseButton(b, true);
        // Sleeping moves the virtual clock between press and release, so their ticks differ by
        // exactly 10.
        desk.Sleep(10);
        desk.SendMouseButton(b, false);
    }

    SimDesktop desk;
    Received board, other;
    WindowId boardWindow = 0, otherWindow = 0;
};

TEST_F(SimInputTest, ClicksReachTheWindowUnderTheCursorInWindowPixels) {
    MoveTo(250, 175);
    const uint32_t t0 = desk.TickCount();
    Click(MouseButton::Left);
    // Delivered during the calls, without any pumping.
    const auto buttons = board.Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0].down);
    EXPECT_FALSE(buttons[1].down);
    for (const auto& b : buttons) {
        // The board's corner is at (200, 150), so screen (250, 175) is (50, 25) in the window.
        EXPECT_EQ(b.point, (Point{50, 25}));
        EXPECT_EQ(b.button, MouseButton::Left);
    }
    EXPECT_EQ(buttons[0].tick, t0);
    EXPECT_EQ(buttons[1].tick, t0 + 10);
    EXPECT_TRUE(other.Buttons().empty());

    const auto log = desk.InputLog();
    // One move, one press and one release.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, SimInputKind::Move);
    // The log keeps the coordinate as it was sent next to the pixel it led to, here 8537 and 250.
    EXPECT_EQ(log[0].normalisedX, Normalised(250, 1920));
    EXPECT_EQ(log[0].cursor, (Point{250, 175}));
    EXPECT_EQ(log[1].kind, SimInputKind::Button);
    EXPECT_EQ(log[1].source, SimInputSource::Program);
    EXPECT_EQ(log[1].button, MouseButton::Left);
    EXPECT_TRUE(log[1].down);
    EXPECT_EQ(log[1].window, boardWindow);
    EXPECT_EQ(log[1].windowPoint, (Point{50, 25}));
    EXPECT_EQ(log[2].tick, t0 + 10);
    EXPECT_FALSE(log[2].down);
}

TEST_F(SimInputTest, APressActivatesTheClickedWindow) {
    MoveTo(300, 300);
    desk.SendMouseButton(MouseButton::Left, true);
    // Checked before the release, because the press alone must bring the window forward.
    EXPECT_EQ(desk.ForegroundWindow(), boardWindow);
    desk.SendMouseButton(MouseButton::Left, false);

    SimWindowSetup setup;
    setup.className = "Tip";
    // Lies over the board at (300, 300), where the cursor still is, so the next click hits this
    // window and not the board.
    setup.rect = {290, 290, 310, 310};
    setup.activateOnClick = false;
    desk.AddWindow(setup);
    // The first click left the board in front. Without this call the check below could not tell
    // whether the second click activated anything.
    desk.Activate(otherWindow);
    Click(MouseButton::Left);
    EXPECT_EQ(desk.ForegroundWindow(), otherWindow);
}

TEST_F(SimInputTest, ChildWindowsGetTheirOwnCoordinates) {
    Received child;
    SimWindowSetup setup;
    setup.className = "Child";
    // Relative to the board, so the child covers screen 300..399 by 200..299 and (310, 210) is its
    // pixel (10, 10).
    setup.rect = {100, 50, 200, 150};
    setup.parent = boardWindow;
    setup.onInput = child.Handler();
    desk.AddWindow(setup);
    MoveTo(310, 210);
    Click(MouseButton::Left);
    ASSERT_EQ(child.Buttons().size(), 2u);
    EXPECT_EQ(child.Buttons()[0].point, (Point{10, 10}));
    // The click goes to the child alone and is not handed on to its parent.
    EXPECT_TRUE(board.Buttons().empty());
    EXPECT_EQ(desk.ForegroundWindow(), boardWindow);  // its top-level window is activated
}

TEST_F(SimInputTest, KeysGoToTheForegroundWindowAndChangeTheKeyState) {
    MoveTo(300, 300);  // the cursor over the board does not matter for keys
    desk.SendKey(vk::Control, true);
    EXPECT_TRUE(desk.IsKeyDown(vk::Control));
    desk.SendKey(vk::Num0, true);
    desk.SendKey(vk::Num0, false);
    desk.SendKey(vk::Control, false);
    EXPECT_FALSE(desk.IsKeyDown(vk::Control));
    // Control down, Num0 down, Num0 up, Control up, in the order sent.
    ASSERT_EQ(other.inputs.size(), 4u);
    EXPECT_EQ(other.inputs[0].kind, SimInputKind::Key);
    EXPECT_EQ(other.inputs[0].key, vk::Control);
    EXPECT_EQ(other.inputs[1].key, vk::Num0);
    EXPECT_TRUE(other.inputs[1].down);
    EXPECT_FALSE(other.inputs[3].down);
    // The board may have seen the mouse move, so just the absence of keys is checked.
    for (const auto& in : board.inputs) EXPECT_NE(in.kind, SimInputKind::Key);
    EXPECT_EQ(desk.InputLog().back().window, otherWindow);
}

TEST_F(SimInputTest, TheUsersHandIsLoggedAndDelivered) {
    // The user's moves are given in screen pixels and need no Normalised.
    desk.UserMoveCursor({260, 160});
    desk.UserButton(MouseButton::Left, true);
    EXPECT_TRUE(desk.IsKeyDown(vk::LButton));
    EXPECT_FALSE(desk.IsKeyDown(vk::RButton));
    desk.UserMoveCursor({5000, -20});
    // A position off the screen is pulled to the nearest edge pixel, here right and top. The
    // release that follows therefore happens over neither window, which is why just the press is
    // checked on the board.
    EXPECT_EQ(desk.CursorPos(), (Point{1919, 0}));
    desk.UserButton(MouseButton::Left, false);
    EXPECT_FALSE(desk.IsKeyDown(vk::LButton));
    const auto log = desk.InputLog();
    ASSERT_EQ(log.size(), 4u);
    for (const auto& e : log) EXPECT_EQ(e.source, SimInputSource::User);
    ASSERT_FALSE(board.Buttons().empty());
    EXPECT_EQ(board.Buttons()[0].point, (Point{60, 10}));
}

TEST_F(SimInputTest, InjectedButtonsHoldTheKeyStateLikeRealInput) {
    MoveTo(300, 300);
    desk.SendMouseButton(MouseButton::Right, true);
    EXPECT_TRUE(desk.IsKeyDown(vk::RButton));
    desk.SendMouseButton(MouseButton::Right, false);
    EXPECT_FALSE(desk.IsKeyDown(vk::RButton));
}

// With swapped buttons the physical right button is the logical primary one.
// The key state reports physical buttons; windows see logical ones.
TEST_F(SimInputTest, SwappedButtonsKeepPhysicalKeyStateAndSwapWhatWindowsSee) {
    desk.SwapButtons(true);
    EXPECT_TRUE(desk.MouseButtonsSwapped());
    MoveTo(300, 300);
    // Asks for the physical button that currently acts as the primary one, so the result stays
    // right in both settings.
    auto primaryHeld = [&] {
        return desk.IsKeyDown(desk.MouseButtonsSwapped() ? vk::RButton : vk::LButton);
    };

    // The user holds the physical left (secondary) button: the primary is not held.
    desk.UserButton(MouseButton::Left, true);
    EXPECT_TRUE(desk.IsKeyDown(vk::LButton));
    EXPECT_FALSE(desk.IsKeyDown(vk::RButton));
    EXPECT_FALSE(primaryHeld());
    desk.UserButton(MouseButton::Left, false);
    ASSERT_EQ(board.Buttons().size(), 2u);
    EXPECT_EQ(board.Buttons()[0].button, MouseButton::Right);

    // Holding the physical right button is holding the primary one.
    desk.UserButton(MouseButton::Right, true);
    EXPECT_TRUE(primaryHeld());
    desk.UserButton(MouseButton::Right, false);
    // Entries 0 and 1 came from the left button, so 2 is the press of the right one.
    EXPECT_EQ(board.Buttons()[2].button, MouseButton::Left);

    // A click sent with the right button is a primary click for the window;
    // the log keeps the button as sent.
    board.inputs.clear();
    desk.ClearInputLog();
    Click(MouseButton::Right);
    ASSERT_EQ(board.Buttons().size(), 2u);
    EXPECT_EQ(board.Buttons()[0].button, MouseButton::Left);
    EXPECT_EQ(desk.InputLog()[0].button, MouseButton::Right);

    desk.SwapButtons(false);
    board.inputs.clear();
    // With the swap off again, the same call reaches the window unchanged as a right click.
    Click(MouseButton::Right);
    EXPECT_EQ(board.Buttons()[0].button, MouseButton::Right);
}

TEST_F(SimInputTest, InputOverTheBareDesktopReachesNoWindow) {
    MoveTo(100, 900);
    Click(MouseButton::Left);
    EXPECT_TRUE(board.inputs.empty());
    // The click is logged even though it hit no window, with 0 as its window, and the foreground
    // window stays as it was.
    EXPECT_EQ(desk.InputLog().back().window, 0u);
    EXPECT_EQ(desk.ForegroundWindow(), otherWindow);
}

}  // namespace
}  // namespace tw
