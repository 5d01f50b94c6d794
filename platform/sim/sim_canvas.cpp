/*
 * Keeps a picture as one flat vector, row after row, so pixel (x, y) sits at y * width + x. Every
 * write is cut to the canvas first, by Contains for single pixels and by clamped bounds for
 * blocks, because the index arithmetic itself checks nothing.
 */
#include "platform/sim/sim_canvas.h"

#include <algorithm>

namespace tw {

SimCanvas::SimCanvas(int32_t width, int32_t height, uint32_t rgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // One zero side empties both, so a 5 x 0 request reports 0 x 0.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), rgb);
}

uint32_t SimCanvas::Pixel(int32_t x, int32_t y) const {
    if (!Contains(x, y)) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void SimCanvas::SetPixel(int32_t x, int32_t y, uint32_t rgb) {
    if (!Contains(x, y)) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = rgb;
}

void SimCanvas::Fill(uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb); }

void SimCanvas::FillRect(const Rect& rect, uint32_t rgb) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, width_);
    const int32_t bottom = std::min(rect.bottom, height_);
    for (int32_t y = top; y < bottom; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        // Raising the end to left turns a reversed span into an empty one: left 5 and right 3 fill
        // nothing.
        std::fill(row + left, row + std::max(left, right), rgb);
    }
}

void SimCanvas::Draw(const SimCanvas& source, int32_t x, int32_t y) {
    Draw(source, x, y, Rect{0, 0, width_, height_});
}

void SimCanvas::Draw(const SimCanvas& source, int32_t x, int32_t y, const Rect& clip) {
    // 64-bit bounds so that far-away windows cannot overflow the sums.
    const int64_t left = std::max<int64_t>({x, 0, clip.left});
    const int64_t top = std::max<int64_t>({y, 0, clip.top});
    const int64_t right = std::min<int64_t>({int64_t{x} + source.width_, width_, clip.right});
    const int64_t bottom = std::min<int64_t>({int64_t{y} + source.height_, height_, clip.bottom});
    if (left >= right || top >= bottom) return;
    for (int64_t row = top; row < bottom; ++row) {
        // Skips the source columns cut off on the left: with x = -2 and a 5 wide source, left is
        // 0, so copying starts at source column 2 and takes 3 pixels.
        const auto from = source.pixels_.begin() +
                          static_cast<std::ptrdiff_t>((row - y) * source.width_ + (left - x));
        std::copy(from, from + static_cast<std::ptrdiff_t>(right - left),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(row * width_ + left));
    }
}

}  // namespace tw
