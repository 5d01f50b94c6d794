// A plain RGB picture for drawing artwork and the practice board.
//
// Pixels are 0x00RRGGBB (blue in the lowest byte), top row first. Every
// drawing helper clips to the canvas, so callers may draw partly outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace tw::art {

using Rgb = uint32_t;

class Canvas {
public:
    Canvas() = default;
    // A width x height canvas filled with `fill`; a size that is not positive
    // gives an empty canvas.
    Canvas(int32_t width, int32_t height, Rgb fill = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // 0 (black) outside the canvas.
    Rgb At(int32_t x, int32_t y) const {
        return Contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : 0;
    }
    // Ignored outside the canvas.
    void Set(int32_t x, int32_t y, Rgb rgb) {
        if (Contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = rgb & 0xFFFFFFu;
    }
    // Mixes `rgb` over the pixel with weight alpha/255.
    void Blend(int32_t x, int32_t y, Rgb rgb, int alpha);

    void Fill(Rgb rgb);
    // Fills w x h pixels from (x, y).
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Rgb rgb);
    // Draws `source` with its top-left corner at (x, y).
    void Draw(const Canvas& source, int32_t x, int32_t y);
    // Draws `source` except its pixels equal to `transparent`.
    void DrawKeyed(const Canvas& source, int32_t x, int32_t y, Rgb transparent);
    // The w x h block at (x, y); parts outside the canvas are black.
    Canvas Crop(int32_t x, int32_t y, int32_t w, int32_t h) const;

    const std::vector<Rgb>& Pixels() const { return pixels_; }
    friend bool operator==(const Canvas& a, const Canvas& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Rgb> pixels_;
};

// ---- Colours ------------------------------------------------------------
constexpr Rgb MakeRgb(int r, int g, int b) {
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return (static_cast<Rgb>(clamp(r)) << 16) | (static_cast<Rgb>(clamp(g)) << 8) |
           static_cast<Rgb>(clamp(b));
}
constexpr int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

// Window-system colour values (0x00BBGGRR) to canvas pixels and back.
constexpr Rgb FromColourRef(uint32_t colourRef) {
    return ((colourRef & 0xFFu) << 16) | (colourRef & 0xFF00u) | ((colourRef >> 16) & 0xFFu);
}
constexpr uint32_t ToColourRef(Rgb rgb) { return FromColourRef(rgb); }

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
