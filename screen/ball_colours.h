// The ten ball colours of the game as window-system colours (red in the
// lowest byte) with the tolerance each is matched with. Index 0 means "not
// recognised".
#pragma once

#include "platform/desktop.h"

namespace tw {

struct BallColourInfo {
    ColourRef value;
    int tolerance;
    const char* name;  // as a player would call it
};

constexpr int kBallColourCount = 10;

constexpr BallColourInfo kBallColours[kBallColourCount + 1] = {
    {0x000000, 0, "unknown"},   // 0: not recognised
    {0x0893BC, 10, "yellow"},   // 1
    {0x2809E0, 10, "crimson"},  // 2
    {0xDA6A3F, 10, "blue"},     // 3
    {0x5EA558, 10, "green"},    // 4
    {0xFF50A4, 10, "purple"},   // 5
    {0x3798ED, 10, "orange"},   // 6
    {0x2F31FF, 10, "red"},      // 7
    {0x717171, 5, "grey"},      // 8
    {0xD6D8C0, 5, "white"},     // 9
    {0xE8E488, 10, "cyan"},     // 10
};

constexpr BallColourInfo BallColour(int index) { return kBallColours[index]; }

// Whether a 0x00RRGGBB pixel has ball colour `index` within its tolerance.
constexpr bool PixelIsBallColour(uint32_t rgb, int index) {
    const BallColourInfo c = BallColour(index);
    auto within = [&](uint32_t pixelChannel, uint32_t colourChannel) {
        const int d = static_cast<int>(pixelChannel) - static_cast<int>(colourChannel);
        return d <= c.tolerance && -d <= c.tolerance;
    };
    return within((rgb >> 16) & 0xFF, c.value & 0xFF) && within((rgb >> 8) & 0xFF, (c.value >> 8) & 0xFF) &&
           within(rgb & 0xFF, (c.value >> 16) & 0xFF);
}

}  // namespace tw
