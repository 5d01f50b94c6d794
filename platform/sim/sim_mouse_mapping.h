// Absolute mouse positions: the window system takes 0..65535 on each axis.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tw {

// The pixel (0..screenSize - 1) that a normalised coordinate lands on. The
// program computes normalised = trunc(x * 65535.0 / (screenSize - 1)); the
// nearest pixel to the inverse is x again for any screen below 32768 pixels,
// which is how absolute moves behave on the real desktop.
constexpr int32_t PixelFromNormalised(int32_t normalised, int32_t screenSize) {
    if (screenSize <= 1) return 0;
    const int64_t n = std::clamp<int64_t>(normalised, 0, 65535);
    return static_cast<int32_t>((n * (screenSize - 1) + 32767) / 65535);
}

}  // namespace tw
