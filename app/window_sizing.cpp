#include "app/window_sizing.h"

#include "platform/input_port.h"
#include "ui/settings.h"

namespace tw {

bool DenseWindowSize(int32_t density, int32_t skinWidth, int32_t skinHeight, int32_t& width, int32_t& height) {
    if (density <= 96 || skinWidth <= 0 || skinHeight <= 0) return false;
    // The factors make room for the caption and menu bar, which grow with the
    // screen's fonts while the skin stays the same size.
    const double heightFactor = density <= 120 ? 1.18 : density <= 144 ? 1.21 : 1.39;
    width = static_cast<int32_t>(skinWidth * 1.03);
    height = static_cast<int32_t>(skinHeight * heightFactor);
    return true;
}

DensityLayout LayoutForDensity(int32_t density, WindowSize skin, WindowSize templateWindow, int32_t templateDensity) {
    DensityLayout layout;
    layout.hintView = density > 96 ? kDenseHintViewRect : kHintViewRect;
    if (DenseWindowSize(density, skin.width, skin.height, layout.window.width, layout.window.height)) return layout;
    layout.window = templateWindow;
    if (templateDensity > 96) {
        layout.window.width = static_cast<int32_t>(int64_t{templateWindow.width} * 96 / templateDensity);
        layout.window.height = static_cast<int32_t>(int64_t{templateWindow.height} * 96 / templateDensity);
    }
    return layout;
}

std::optional<Point> RestoredWindowPlace(int32_t savedLeft, int32_t savedTop, WindowSize size, InputPort& monitors) {
    if (savedLeft == kWindowNotPlaced || savedTop == kWindowNotPlaced || size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    const int32_t right = savedLeft + size.width - 1;
    const int32_t bottom = savedTop + (size.height < kTitleGripHeight ? size.height : kTitleGripHeight) - 1;
    for (const Point corner : {Point{savedLeft, savedTop}, Point{right, savedTop}, Point{savedLeft, bottom},
                               Point{right, bottom}}) {
        if (!monitors.IsOnMonitor(corner)) return std::nullopt;
    }
    return Point{savedLeft, savedTop};
}

}  // namespace tw
