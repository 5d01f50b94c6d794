// A plain RGB picture in memory: what the artwork tool and the practice board
// draw, what a simulated window shows and what the simulated screen is
// composed of.
//
// Pixels are 0x00RRGGBB (blue in the lowest byte), the top row first; every
// write keeps the top byte 0. Coordinates are pixels from the top-left
// corner. Every operation clips to the canvas, so callers may draw partly (or
// wholly) outside. A canvas is a value: copies are independent; one thread
// uses one canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace tw {

class Canvas {
public:
    Canvas() = default;
    // A width x height canvas filled with `rgb`; a size that is not positive
    // gives an empty canvas.
    Canvas(int32_t width, int32_t height, uint32_t rgb = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // 0 (black) outside the canvas.
    uint32_t Pixel(int32_t x, int32_t y) const {
        return Contains(x, y) ? pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(x)]
                              : 0;
    }
    // Ignored outside the canvas.
    void SetPixel(int32_t x, int32_t y, uint32_t rgb) {
        if (Contains(x, y))
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
                rgb & kRgbMask;
    }
    // Mixes `rgb` over the pixel with weight alpha/255 (alpha clamped to 0..255).
    void Blend(int32_t x, int32_t y, uint32_t rgb, int alpha);

    void Fill(uint32_t rgb);
    // Right and bottom exclusive.
    void FillRect(const Rect& rect, uint32_t rgb);
    // w x h pixels from (x, y).
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);
    // Draws `source` with its top-left corner at (x, y).
    void Draw(const Canvas& source, int32_t x, int32_t y);
    // The same, clipped further to `clip` (canvas pixels, right/bottom exclusive).
    void Draw(const Canvas& source, int32_t x, int32_t y, const Rect& clip);
    // Draws `source` except its pixels equal to `transparent`.
    void DrawKeyed(const Canvas& source, int32_t x, int32_t y, uint32_t transparent);
    // The w x h block at (x, y); parts outside the canvas are black.
    Canvas Crop(int32_t x, int32_t y, int32_t w, int32_t h) const;

    // Row after row from the top, Width() pixels each.
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    friend bool operator==(const Canvas& a, const Canvas& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    static constexpr uint32_t kRgbMask = 0xFFFFFFu;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Window-system colour values (0x00BBGGRR) to canvas pixels (0x00RRGGBB) and back.
constexpr uint32_t RgbFromColourRef(uint32_t colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr uint32_t ColourRefFromRgb(uint32_t rgb) { return RgbFromColourRef(rgb); }

}  // namespace tw
