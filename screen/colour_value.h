// Colour values as the two sides of the pixel code see them.
//
// The window system hands colours around as 0x00BBGGRR (red in the lowest
// byte); palette entries and picture pixels are stored blue first, so a
// palette-entry value (RgbQuad) is 0xXXRRGGBB with blue in the lowest byte.
// The two differ only in the order of the lowest and the third byte.
#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace tw {

// 4-byte palette-entry value: blue, green, red, reserved (blue lowest).
using RgbQuad = uint32_t;

// Exchanges the lowest and the third byte; the same swap converts both ways.
constexpr uint32_t SwapRedBlue(uint32_t value) {
    return (value & 0xFF00FF00u) | ((value & 0xFFu) << 16) | ((value >> 16) & 0xFFu);
}

constexpr RgbQuad ToRgbQuad(ColourRef colour) { return SwapRedBlue(colour); }
constexpr ColourRef ToColourRef(RgbQuad colour) { return SwapRedBlue(colour) & 0x00FFFFFFu; }

constexpr uint8_t RedOf(ColourRef colour) { return static_cast<uint8_t>(colour & 0xFF); }
constexpr uint8_t GreenOf(ColourRef colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
constexpr uint8_t BlueOf(ColourRef colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }

}  // namespace tw
