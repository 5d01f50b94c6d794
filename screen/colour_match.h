// The colour test shared by the pixel scans: each of blue, green and red may
// differ by at most the tolerance, both ends included.
#pragma once

#include <cstdint>

#include "screen/colour_value.h"

namespace tw {

inline bool ChannelMatches(int32_t a, int32_t b, int32_t tolerance) {
    const int32_t difference = a - b;
    return difference <= tolerance && -difference <= tolerance;
}

// A 24-bit pixel (blue, green, red bytes) against a window-system colour.
inline bool PixelMatches(const uint8_t* bgr, ColourRef colour, int32_t tolerance) {
    return ChannelMatches(bgr[0], BlueOf(colour), tolerance) &&
           ChannelMatches(bgr[1], GreenOf(colour), tolerance) &&
           ChannelMatches(bgr[2], RedOf(colour), tolerance);
}

// A palette-entry colour against a window-system colour.
inline bool QuadMatches(RgbQuad quad, ColourRef colour, int32_t tolerance) {
    const uint8_t bgr[3] = {static_cast<uint8_t>(quad), static_cast<uint8_t>(quad >> 8),
                            static_cast<uint8_t>(quad >> 16)};
    return PixelMatches(bgr, colour, tolerance);
}

}  // namespace tw
