// A plain RGB picture: what a simulated window shows and what the simulated
// screen is composed of.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

// Pixels are 0x00RRGGBB (blue in the lowest byte), the top row first.
class SimCanvas {
public:
    SimCanvas() = default;
    // A width x height canvas filled with `rgb`; negative sizes give an empty one.
    SimCanvas(int32_t width, int32_t height, uint32_t rgb = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // 0 (black) outside the canvas.
    uint32_t Pixel(int32_t x, int32_t y) const;
    // Ignored outside the canvas.
    void SetPixel(int32_t x, int32_t y, uint32_t rgb);
    void Fill(uint32_t rgb);
    // Right and bottom exclusive; clipped to the canvas.
    void FillRect(const Rect& rect, uint32_t rgb);
    // Draws `source` with its top-left corner at (x, y), clipped to the canvas.
    void Draw(const SimCanvas& source, int32_t x, int32_t y);
    // The same, clipped further to `clip` (canvas pixels, right/bottom exclusive).
    void Draw(const SimCanvas& source, int32_t x, int32_t y, const Rect& clip);

    const std::vector<uint32_t>& Pixels() const { return pixels_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Window-system colour values (0x00BBGGRR) and canvas pixels (0x00RRGGBB).
constexpr uint32_t RgbFromColourRef(ColourRef colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr ColourRef ColourRefFromRgb(uint32_t rgb) { return RgbFromColourRef(rgb); }

}  // namespace tw
