// Colour arithmetic of the artwork and the practice board, on canvas pixels
// (0x00RRGGBB, base/canvas.h). Every result is clamped to 0..255 per channel.
#pragma once

#include <cstdint>

namespace tw::art {

using Rgb = uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return (static_cast<Rgb>(clamp(r)) << 16) | (static_cast<Rgb>(clamp(g)) << 8) |
           static_cast<Rgb>(clamp(b));
}
constexpr int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

// a + (b - a) * t / 256 per channel, t from 0 to 256.
constexpr Rgb Mix(Rgb a, Rgb b, int t) {
    return MakeRgb(RedOf(a) + (RedOf(b) - RedOf(a)) * t / 256,
                   GreenOf(a) + (GreenOf(b) - GreenOf(a)) * t / 256,
                   BlueOf(a) + (BlueOf(b) - BlueOf(a)) * t / 256);
}
// Each channel times f/256.
constexpr Rgb Scale(Rgb c, int f) {
    return MakeRgb(RedOf(c) * f / 256, GreenOf(c) * f / 256, BlueOf(c) * f / 256);
}
// Adds d to every channel.
constexpr Rgb Offset(Rgb c, int d) {
    return MakeRgb(RedOf(c) + d, GreenOf(c) + d, BlueOf(c) + d);
}
// Largest per-channel difference.
constexpr int ChannelDistance(Rgb a, Rgb b) {
    auto diff = [](int x, int y) { return x > y ? x - y : y - x; };
    int d = diff(RedOf(a), RedOf(b));
    int g = diff(GreenOf(a), GreenOf(b));
    int bl = diff(BlueOf(a), BlueOf(b));
    return d > g ? (d > bl ? d : bl) : (g > bl ? g : bl);
}

constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0x000000;

}  // namespace tw::art
