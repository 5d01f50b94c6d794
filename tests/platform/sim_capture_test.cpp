/*
 * Two overlapping windows on a simulated desktop are copied off the screen, and single pixels of
 * the copy are compared with the expected colours. The fixture builds the desktop, a test then
 * changes it through hiding, raising, painters, hooks or outlines, and ScreenPixel or Captured
 * takes a new capture, so each reading shows the state at that moment. Both helpers go through
 * CaptureScreen and therefore count as captures and run a capture hook if one is set. Bitmap ids
 * are owned by the caller and must be deleted, which the helpers do themselves.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

// Colours are 0xRRGGBB here. The background has three different bytes, so a swapped channel order
// would show up in the comparisons.
constexpr uint32_t kBackground = 0x102030;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

SimWindowSetup Filled(Rect rect, uint32_t fill, WindowId parent = 0) {
    SimWindowSetup setup;
    setup.className = "Test";
    setup.title = "test";
    setup.rect = rect;
    setup.fill = fill;
    setup.parent = parent;
    return setup;
}

class SimCaptureTest : public ::testing::Test {
protected:
    SimCaptureTest() : desk(Options()) {
        // The windows share the square 200..299 in both directions. The one added later lies on
        // top, so the order of these two calls decides who wins there.
        lower = desk.AddWindow(Filled({100, 100, 300, 300}, kRed));
        upper = desk.AddWindow(Filled({200, 200, 400, 400}, kGreen));
    }
    static SimDesktopOptions Options() {
        SimDesktopOptions o;
        o.background = kBackground;
        return o;
    }
    // Pixel (x, y) of a fresh capture of the whole screen.
    uint32_t ScreenPixel(int32_t x, int32_t y) { return Captured(x, y, 1, 1).Pixel(0, 0); }
    // The canvas is fetched before the bitmap is deleted, and the id does not leave this function,
    // so the live bitmap count is the same before and after.
    Canvas Captured(int32_t x, int32_t y, int32_t w, int32_t h) {
        const BitmapId b = desk.CaptureScreen(x, y, w, h);
        Canvas canvas = desk.BitmapCanvas(b);
        desk.DeleteBitmap(b);
        return canvas;
    }

    SimDesktop desk;
    WindowId lower = 0, upper = 0;
};

TEST_F(SimCaptureTest, WindowsAreComposedInStackingOrder) {
    const Canvas shot = Captured(90, 90, 320, 320);
    ASSERT_EQ(shot.Width(), 320);
    ASSERT_EQ(shot.Height(), 320);
    EXPECT_EQ(shot.Pixel(0, 0), kBackground);
    EXPECT_EQ(shot.Pixel(10, 10), kRed);          // (100, 100)
    EXPECT_EQ(shot.Pixel(150, 150), kGreen);      // (240, 240): the upper window wins
    EXPECT_EQ(shot.Pixel(209, 209), kGreen);      // (299, 299)
    EXPECT_EQ(shot.Pixel(309, 309), kGreen);      // (399, 399)
    EXPECT_EQ(shot.Pixel(310, 310), kBackground); // (400, 400): right/bottom exclusive

    // Raising lower changes the shared square only: (240, 240) turns red, while (350, 350) is
    // beyond its last pixel 299 and stays green.
    desk.BringToTop(lower);
    EXPECT_EQ(ScreenPixel(240, 240), kRed);
    EXPECT_EQ(ScreenPixel(350, 350), kGreen);
}

TEST_F(SimCaptureTest, HiddenAndMinimisedWindowsAreNotDrawn) {
    desk.HideWindow(upper);
    EXPECT_EQ(ScreenPixel(240, 240), kRed);
    desk.Minimise(lower);
    EXPECT_EQ(ScreenPixel(240, 240), kBackground);
    // Both windows cover the point again, so green also shows that upper is back above lower.
    desk.Restore(lower);
    desk.ShowWindow(upper);
    EXPECT_EQ(ScreenPixel(240, 240), kGreen);
}

TEST_F(SimCaptureTest, ChildrenAreDrawnOverTheirParentAndClippedToIt) {
    // A child sticking out of the lower window's right edge, below the upper window.
    desk.AddWindow(Filled({150, 20, 250, 60}, kBlue, lower));  // screen 250..350, 120..160
    EXPECT_EQ(ScreenPixel(260, 130), kBlue);
    EXPECT_EQ(ScreenPixel(299, 159), kBlue);
    EXPECT_EQ(ScreenPixel(300, 130), kBackground);  // outside the parent: clipped
    // The child ends at y = 160, so this point is back in the shared square, where upper wins.
    EXPECT_EQ(ScreenPixel(260, 210), kGreen);
}

TEST_F(SimCaptureTest, PaintersDrawInWindowPixels) {
    // The canvas is 200 x 200 because the window spans 100..299, and its pixel (0, 0) lands at
    // screen (100, 100).
    desk.SetPainter(lower, [](Canvas& c) {
        EXPECT_EQ(c.Width(), 200);
        EXPECT_EQ(c.Height(), 200);
        EXPECT_EQ(c.Pixel(0, 0), kRed);  // the fill is already there
        c.SetPixel(0, 0, kWhite);
        // Right and bottom are exclusive: this fills columns 10 and 11 of row 20, so screen pixel
        // 112 keeps the fill.
        c.FillRect({10, 20, 12, 21}, kBlue);
    });
    EXPECT_EQ(ScreenPixel(100, 100), kWhite);
    EXPECT_EQ(ScreenPixel(110, 120), kBlue);
    EXPECT_EQ(ScreenPixel(111, 120), kBlue);
    EXPECT_EQ(ScreenPixel(112, 120), kRed);
}

TEST_F(SimCaptureTest, PixelsOutsideTheScreenAreBlack) {
    const WindowId edge = desk.AddWindow(Filled({1200, 1000, 1400, 1100}, kWhite));
    const Canvas shot = Captured(1270, 1014, 20, 20);
    EXPECT_EQ(shot.Pixel(9, 9), kWhite);   // (1279, 1023), last screen pixel
    EXPECT_EQ(shot.Pixel(10, 9), 0u);      // off the right edge, although the window is there
    EXPECT_EQ(shot.Pixel(9, 10), 0u);
    // The capture starts at -2, so its pixel 1 is screen -1, off the screen, and its pixel 2 is
    // screen 0.
    const Canvas corner = Captured(-2, -2, 4, 4);
    EXPECT_EQ(corner.Pixel(1, 1), 0u);
    EXPECT_EQ(corner.Pixel(2, 2), kBackground);
    desk.CloseWindow(edge);
}

TEST_F(SimCaptureTest, CapturesCanBeMadeToFailWithoutLeaking) {
    const size_t before = desk.CaptureCount();
    desk.FailCaptures(true);
    EXPECT_EQ(desk.CaptureScreen(0, 0, 10, 10), 0u);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
    desk.FailCaptures(false);
    // An empty area also gives id 0, even with the forced failure switched off.
    EXPECT_EQ(desk.CaptureScreen(0, 0, 0, 10), 0u);
    const BitmapId b = desk.CaptureScreen(0, 0, 10, 10);
    EXPECT_NE(b, 0u);
    // Three captures were tried, but just the one that produced a bitmap is counted.
    EXPECT_EQ(desk.CaptureCount(), before + 1);
    EXPECT_EQ(desk.LiveBitmapCount(), 1u);
    desk.DeleteBitmap(b);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

TEST_F(SimCaptureTest, TheCaptureHookRunsBeforeTheScreenIsRead) {
    int calls = 0;
    desk.SetCaptureHook([&] {
        ++calls;
        desk.CloseWindow(upper);  // gone by the time the screen is read
    });
    EXPECT_EQ(ScreenPixel(350, 350), kBackground);
    EXPECT_EQ(ScreenPixel(250, 250), kRed);
    // Each ScreenPixel call is one capture, hence two runs of the hook.
    EXPECT_EQ(calls, 2);
    desk.SetCaptureHook(nullptr);
    desk.Screenshot();  // not a capture
    EXPECT_EQ(ScreenPixel(250, 250), kRed);
    EXPECT_EQ(calls, 2);
}

TEST_F(SimCaptureTest, ScreenshotsShowWhatCapturesShow) {
    const Canvas full = desk.Screenshot();
    ASSERT_EQ(full.Width(), 1280);
    ASSERT_EQ(full.Height(), 1024);
    const Canvas part = Captured(95, 95, 310, 310);
    // Sampling each seventh pixel keeps the loop short, yet 95..404 still takes in both windows
    // and a strip of background around them.
    for (int32_t y = 0; y < part.Height(); y += 7)
        for (int32_t x = 0; x < part.Width(); x += 7)
            ASSERT_EQ(part.Pixel(x, y), full.Pixel(95 + x, 95 + y)) << x << "," << y;
}

TEST_F(SimCaptureTest, OutlinesAreLoggedAndCanBeDrawnOverTheWindow) {
    // Moves the clock off its starting tick, so the tick check below shows that the log takes the
    // time of the call.
    desk.Advance(5);
    desk.OutlineOnWindow(lower, {10, 20, 30, 40}, 0x00FF00);
    desk.OutlineOnWindow(0x4444, {0, 0, 1, 1}, 0x00FF00);  // no such window
    const std::vector<SimOutline> log = desk.Outlines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].window, lower);
    EXPECT_EQ(log[0].rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(log[0].colour, 0x00FF00u);
    EXPECT_EQ(log[0].tick, desk.TickCount());
    EXPECT_EQ(ScreenPixel(110, 120), kRed);  // not drawn unless asked

    desk.DrawOutlines(true);
    // The window was red itself; with a blue fill the red outline can be told apart from it.
    desk.SetFill(lower, kBlue);
    // Outline colours carry red in the low byte, the reverse of fills, so 0x0000FF is read back as
    // 0xFF0000.
    desk.OutlineOnWindow(lower, {10, 20, 30, 40}, 0x0000FF);  // window-system red
    // The four corners and points on the edges, both edges inclusive.
    for (Point p : {Point{110, 120}, Point{130, 120}, Point{130, 140}, Point{110, 140},
                    Point{120, 120}, Point{130, 130}, Point{110, 130}, Point{120, 140}})
        EXPECT_EQ(ScreenPixel(p.x, p.y), kRed) << p.x << "," << p.y;
    EXPECT_EQ(ScreenPixel(120, 130), kBlue);  // inside
    EXPECT_EQ(ScreenPixel(131, 130), kBlue);  // outside
    // Clearing empties the log and also takes the lines off later captures, so the window's own
    // fill shows again.
    desk.ClearOutlines();
    EXPECT_EQ(ScreenPixel(110, 130), kBlue);
    EXPECT_TRUE(desk.Outlines().empty());
}

}  // namespace
}  // namespace tw
