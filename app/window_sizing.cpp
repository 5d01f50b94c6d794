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

}  // namespace tw
