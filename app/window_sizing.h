// Sizes of the main window that do not come from its dialog template: the
// hint view's place, the enlargement on dense screens, the collapse to the
// button row and whether the place it was left at can be taken again. LayoutForDensity is the one rule for the window's size at a
// screen density, at start-up and when the window moves to a monitor of
// another density. The buttons, the ticker strip and the texts' font keep the
// same pixels at every density: they sit on the skin, which is not scaled.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"

namespace tw {
class InputPort;
}

namespace tw {

// Pixels the window loses when collapsed to its buttons (and gains back).
constexpr int32_t kCollapseStep = 232;

// One density for the screen: the mean of the horizontal and vertical logical
// pixels per inch, rounded down.
constexpr int32_t ScreenDensity(int32_t dpiX, int32_t dpiY) { return (dpiX + dpiY) / 2; }

// Where the hint view goes (client pixels): in pixels rather than the
// template's dialog units, which follow the system's dialog font; larger on a
// dense screen.
constexpr Rect kHintViewRect{8, 11, 8 + 212, 11 + 177};
constexpr Rect kDenseHintViewRect{8, 11, 8 + 220, 11 + 180};

// The window size for a dense screen, scaled from the skin's size: true with
// width and height set when `density` is above 96; false (keep the template's
// size) otherwise or when the skin has no size.
bool DenseWindowSize(int32_t density, int32_t skinWidth, int32_t skinHeight, int32_t& width, int32_t& height);

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const WindowSize& a, const WindowSize& b) {
        return a.width == b.width && a.height == b.height;
    }
};

// The expanded window's size and the hint view's place at `density`.
struct DensityLayout {
    WindowSize window;
    Rect hintView;  // client pixels, right/bottom exclusive
};

// `templateWindow` is the size the dialog template gave the window on a
// screen of `templateDensity` (the template's dialog units follow the
// screen's font). Above 96 the size comes from the skin (DenseWindowSize);
// at 96 or less it is the template's, brought to 96 when the template was
// laid out denser (the program started on a denser monitor).
DensityLayout LayoutForDensity(int32_t density, WindowSize skin, WindowSize templateWindow, int32_t templateDensity);

// The rows of the window's title bar that must be on a monitor for the
// player to take hold of the window and drag it (pixels, from its top).
constexpr int32_t kTitleGripHeight = 24;

// Where the main window reopens: the top-left corner it was closed at
// (screen pixels), when the window of `size` put there has every corner of
// its title strip (the top kTitleGripHeight rows, the whole width) on a
// monitor that exists now (the strip may span two); nothing when the corner
// was never saved or that place is off every monitor (a monitor since
// removed, a resolution since lowered): the window then opens where the
// system puts it.
std::optional<Point> RestoredWindowPlace(int32_t savedLeft, int32_t savedTop, WindowSize size, InputPort& monitors);

}  // namespace tw
