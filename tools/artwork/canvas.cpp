/*
 * Implements the pixel operations of Canvas on one vector stored row by row. Single-pixel work
 * goes through Contains, At and Set, so parts outside the picture are dropped when written and
 * read as black. FillRect instead cuts its rectangle to the canvas first and then writes the
 * vector directly, which is why its loop bounds must stay within width_ and height_.
 */
#include "tools/artwork/canvas.h"

#include <algorithm>

namespace tw::art {

Canvas::Canvas(int32_t width, int32_t height, Rgb fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, fill & 0xFFFFFFu);
}

// Rescales alpha from 0..255 to the 0..256 weight of Mix: 255 becomes 256 and gives exactly rgb,
// 128 stays 128.
void Canvas::Blend(int32_t x, int32_t y, Rgb rgb, int alpha) {
    if (!Contains(x, y)) return;
    alpha = std::clamp(alpha, 0, 255);
    Set(x, y, Mix(At(x, y), rgb, alpha * 256 / 255));
}

void Canvas::Fill(Rgb rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb & 0xFFFFFFu); }

void Canvas::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Rgb rgb) {
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int32_t yy = y0; yy < y1; ++yy)
        for (int32_t xx = x0; xx < x1; ++xx) pixels_[static_cast<std::size_t>(yy) * width_ + xx] = rgb;
}

void Canvas::Draw(const Canvas& source, int32_t x, int32_t y) {
    for (int32_t sy = 0; sy < source.height_; ++sy)
        for (int32_t sx = 0; sx < source.width_; ++sx) Set(x + sx, y + sy, source.At(sx, sy));
}

void Canvas::DrawKeyed(const Canvas& source, int32_t x, int32_t y, Rgb transparent) {
    for (int32_t sy = 0; sy < source.height_; ++sy)
        for (int32_t sx = 0; sx < source.width_; ++sx) {
            const Rgb c = source.At(sx, sy);
            if (c != transparent) Set(x + sx, y + sy, c);
        }
}

Canvas Canvas::Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    Canvas out(w, h, 0);
    for (int32_t yy = 0; yy < out.height_; ++yy)
        for (int32_t xx = 0; xx < out.width_; ++xx) out.Set(xx, yy, At(x + xx, y + yy));
    return out;
}

}  // namespace tw::art
