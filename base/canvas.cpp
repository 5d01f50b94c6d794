/*
 * Draws into a row-by-row pixel vector, with each operation clipped to the canvas. Rectangle fills
 * and picture copies clip once and then work on whole row spans, while blending, keyed drawing and
 * cropping go pixel by pixel through the bounds-checked Pixel and SetPixel. Whatever path is
 * taken, stored pixels keep a zero top byte, which copies between canvases rely on.
 */
#include "base/canvas.h"

#include <algorithm>
#include <cstdint>

namespace tw {

Canvas::Canvas(int32_t width, int32_t height, uint32_t rgb) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // Widened before multiplying: 50000 x 50000 pixels would overflow 32-bit signed arithmetic.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb & kRgbMask);
}

void Canvas::Blend(int32_t x, int32_t y, uint32_t rgb, int alpha) {
    if (!Contains(x, y)) return;
    // Weight in 256ths, so that 255 covers the pixel completely.
    const int t = std::clamp(alpha, 0, 255) * 256 / 255;
    const uint32_t under = Pixel(x, y);
    uint32_t mixed = 0;
    // Each colour byte is mixed separately. Alpha 128 gives t = 128, so 0 under 255 becomes 255 *
    // 128 / 256 = 127; alpha 255 gives t = 256 and exactly the new colour.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        mixed |= static_cast<uint32_t>(std::clamp(a + (b - a) * t / 256, 0, 255)) << shift;
    }
    SetPixel(x, y, mixed);
}

void Canvas::Fill(uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb & kRgbMask); }

void Canvas::FillRect(const Rect& rect, uint32_t rgb) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, width_);
    const int32_t bottom = std::min(rect.bottom, height_);
    // A reversed span would send std::fill past its end; an empty height needs no test, as the
    // loop then does not run.
    if (left >= right) return;
    for (int32_t y = top; y < bottom; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + left, row + right, rgb & kRgbMask);
    }
}

void Canvas::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
    // 64-bit ends, so that a far corner cannot overflow.
    const auto clampedEnd = [](int32_t start, int32_t size) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{start} + size, INT32_MIN, INT32_MAX));
    };
    // A negative size puts the end before the start, so nothing is painted.
    FillRect(Rect{x, y, clampedEnd(x, w), clampedEnd(y, h)}, rgb);
}

void Canvas::Draw(const Canvas& source, int32_t x, int32_t y) { Draw(source, x, y, Rect{0, 0, width_, height_}); }

void Canvas::Draw(const Canvas& source, int32_t x, int32_t y, const Rect& clip) {
    // 64-bit bounds so that far-away pictures cannot overflow the sums.
    const int64_t left = std::max<int64_t>({x, 0, clip.left});
    const int64_t top = std::max<int64_t>({y, 0, clip.top});
    const int64_t right = std::min<int64_t>({int64_t{x} + source.width_, width_, clip.right});
    const int64_t bottom = std::min<int64_t>({int64_t{y} + source.height_, height_, clip.bottom});
    if (left >= right || top >= bottom) return;
    for (int64_t row = top; row < bottom; ++row) {
        // Skips the source's clipped part: with x = -3 and left = 0, copying starts at source
        // column 3.
        const auto from =
            source.pixels_.begin() + static_cast<std::ptrdiff_t>((row - y) * source.width_ + (left - x));
        std::copy(from, from + static_cast<std::ptrdiff_t>(right - left),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(row * width_ + left));
    }
}

void Canvas::DrawKeyed(const Canvas& source, int32_t x, int32_t y, uint32_t transparent) {
    for (int32_t sy = 0; sy < source.height_; ++sy)
        for (int32_t sx = 0; sx < source.width_; ++sx) {
            const uint32_t c = source.Pixel(sx, sy);
            // Stored pixels have a zero top byte, so a key with any of those bits set matches
            // nothing.
            if (c != transparent) SetPixel(x + sx, y + sy, c);
        }
}

Canvas Canvas::Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    Canvas out(w, h, 0);
    // Bounded by the new canvas's own size, which is 0 x 0 when w or h is not positive.
    for (int32_t yy = 0; yy < out.height_; ++yy)
        for (int32_t xx = 0; xx < out.width_; ++xx) out.SetPixel(xx, yy, Pixel(x + xx, y + yy));
    return out;
}

}  // namespace tw
