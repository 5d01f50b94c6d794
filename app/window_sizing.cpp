#include "app/window_sizing.h"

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

}  // namespace tw
