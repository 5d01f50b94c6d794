#include "app/window_sizing.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/sim/sim_desktop.h"
#include "ui/settings.h"

namespace tw {
namespace {

TEST(ScreenDensity, IsTheMeanOfBothAxesRoundedDown) {
    EXPECT_EQ(ScreenDensity(96, 96), 96);
    EXPECT_EQ(ScreenDensity(120, 121), 120);
    EXPECT_EQ(ScreenDensity(96, 97), 96);
}

struct DenseCase {
    int32_t density;
    bool resized;
    int32_t width;
    int32_t height;
};

TEST(DenseWindowSize, ScalesTheSkinByTheDensityBand) {
    const DenseCase cases[] = {
        {72, false, 0, 0},   {96, false, 0, 0},    {97, true, 233, 387},  {120, true, 233, 387},
        {121, true, 233, 396}, {144, true, 233, 396}, {145, true, 233, 455}, {168, true, 233, 455},
    };
    for (const DenseCase& c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(DenseWindowSize(c.density, 227, 328, width, height), c.resized) << c.density;
        EXPECT_EQ(width, c.width) << c.density;
        EXPECT_EQ(height, c.height) << c.density;
    }
}

TEST(DenseWindowSize, KeepsTheTemplateSizeWithoutASkin) {
    int32_t width = 5;
    int32_t height = 7;
    EXPECT_FALSE(DenseWindowSize(144, 0, 328, width, height));
    EXPECT_FALSE(DenseWindowSize(144, 227, 0, width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 7);
}

// The window's size at each density, whether it starts there or is moved
// there from a monitor of another density: the skin is 227 x 328, the
// template made the window 241 x 370 on the screen it started on.
TEST(LayoutForDensity, IsTheStartUpLayoutAtEveryDensity) {
    struct Case {
        int32_t density;
        int32_t templateDensity;
        WindowSize window;
        Rect hintView;
    };
    const Case cases[] = {
        {96, 96, {241, 370}, kHintViewRect},         // the template's own screen
        {72, 96, {241, 370}, kHintViewRect},
        {120, 96, {233, 387}, kDenseHintViewRect},   // moved to denser monitors
        {144, 96, {233, 396}, kDenseHintViewRect},
        {192, 96, {233, 455}, kDenseHintViewRect},
        {144, 144, {233, 396}, kDenseHintViewRect},  // started at 144
        {96, 144, {160, 246}, kHintViewRect},        //   and moved to 96: the template at 96
        {96, 120, {192, 296}, kHintViewRect},
    };
    for (const Case& c : cases) {
        const DensityLayout layout = LayoutForDensity(c.density, {227, 328}, {241, 370}, c.templateDensity);
        EXPECT_EQ(layout.window, c.window) << c.density << " from " << c.templateDensity;
        EXPECT_EQ(layout.hintView, c.hintView) << c.density << " from " << c.templateDensity;
    }
}


// The simulated desktop's primary monitor is 1280 x 1024 at (0, 0); the
// second one 1280 x 1024 at (-1280, -700), so there is screen no monitor
// shows above the primary one and below the second one.
struct PlaceCase {
    const char* what;
    int32_t left;
    int32_t top;
    bool secondMonitor;
    bool restored;
};

TEST(RestoredWindowPlace, TakesTheSavedPlaceOnlyWhereItsTitleStripIsOnAMonitor) {
    const WindowSize window{233, 330};
    const PlaceCase cases[] = {
        {"on the primary monitor", 229, 140, false, true},
        {"its bottom right corner", 1280 - 233, 1024 - 330, false, true},
        {"the body below the screen, the title strip on it", 300, 1000, false, true},
        {"the title strip one pixel past the right edge", 1280 - 232, 100, false, false},
        {"the title strip half under the bottom edge", 300, 1024 - 12, false, false},
        {"above the primary monitor", 300, -30, false, false},
        {"on the second monitor", -900, -600, true, true},
        {"on the second monitor after it was removed", -900, -600, false, false},
        {"spanning both monitors", -100, 100, true, true},
        {"left of the primary, below the second", -900, 400, true, false},
        {"above the primary, right of the second", 100, -300, true, false},
        {"never saved", kWindowNotPlaced, kWindowNotPlaced, true, false},
    };
    for (const PlaceCase& c : cases) {
        SimDesktopOptions options;
        if (c.secondMonitor) options.secondMonitor = kSimSecondMonitorLeftAbove;
        SimDesktop desktop(options);
        const std::optional<Point> place = RestoredWindowPlace(c.left, c.top, window, desktop);
        ASSERT_EQ(place.has_value(), c.restored) << c.what;
        if (place) {
            EXPECT_EQ(*place, (Point{c.left, c.top})) << c.what;
        }
    }
}

TEST(RestoredWindowPlace, ACollapsedWindowNeedsOnlyItsOwnHeightOnScreen) {
    SimDesktop desktop;
    // Collapsed to 20 rows, its strip is those rows; a saved place whose
    // 20 rows end on the last pixel row is on the monitor.
    EXPECT_TRUE(RestoredWindowPlace(100, 1024 - 20, WindowSize{233, 20}, desktop).has_value());
    EXPECT_FALSE(RestoredWindowPlace(100, 1024 - 19, WindowSize{233, 20}, desktop).has_value());
    EXPECT_FALSE(RestoredWindowPlace(100, 100, WindowSize{0, 0}, desktop).has_value());
}

}  // namespace
}  // namespace tw
