/*
 * Integer-only geometry and shading painted straight into a Canvas. Discs and rounded rectangles
 * have a membership test, and their painters walk the bounding box and ask it for each pixel, so a
 * fill and an outline of the same rectangle share one boundary. Gradients and bevels are built
 * from one-pixel FillRect strips instead.
 */
#include "tools/artwork/shapes.h"

#include <algorithm>

namespace tw::art {

// Builds the root bit by bit without floating point: v holds the remainder, r the scaled root so
// far. For v = 10 the bits are 4 and 1, r goes 0, 4, 3, and 3 is returned.
int ISqrt(int64_t v) {
    if (v <= 0) return 0;
    int64_t r = 0;
    int64_t bit = int64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int>(r);
}

// The added r widens the radius to about r + 1/2: for r = 2 the limit is 6, so offset (2, 1) with
// 5 is in and (2, 2) with 8 is out.
bool InDisc(int x, int y, int cx, int cy, int r) {
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r + r;
}

void FillDisc(Canvas& canvas, int cx, int cy, int r, Rgb colour) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (InDisc(x, y, cx, cy, r)) canvas.SetPixel(x, y, colour);
}

bool InRoundedRect(int x, int y, int rx, int ry, int w, int h, int radius) {
    if (x < rx || y < ry || x >= rx + w || y >= ry + h) return false;
    radius = std::min({radius, w / 2, h / 2});
    if (radius <= 0) return true;
    // Distance to the nearest corner centre, only inside the corner squares.
    const int left = rx + radius, right = rx + w - 1 - radius;
    const int top = ry + radius, bottom = ry + h - 1 - radius;
    // Along the straight sides dx or dy becomes 0, so only corner squares can fail. In a 10 x 10
    // rectangle at (0, 0) with radius 3, (1, 1) gives 8 <= 9 and is in, while (0, 2) gives 10 and
    // is out.
    const int cx = x < left ? left : (x > right ? right : x);
    const int cy = y < top ? top : (y > bottom ? bottom : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

void ForEachInRoundedRect(int x, int y, int w, int h, int radius,
                          const std::function<void(int, int)>& paint) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (InRoundedRect(xx, yy, x, y, w, h, radius)) paint(xx, yy);
}

void FillRoundedRect(Canvas& canvas, int x, int y, int w, int h, int radius, Rgb colour) {
    ForEachInRoundedRect(x, y, w, h, radius, [&](int px, int py) { canvas.SetPixel(px, py, colour); });
}

void OutlineRoundedRect(Canvas& canvas, int x, int y, int w, int h, int radius, Rgb colour) {
    ForEachInRoundedRect(x, y, w, h, radius, [&](int px, int py) {
        const bool edge = !InRoundedRect(px - 1, py, x, y, w, h, radius) ||
                          !InRoundedRect(px + 1, py, x, y, w, h, radius) ||
                          !InRoundedRect(px, py - 1, x, y, w, h, radius) ||
                          !InRoundedRect(px, py + 1, x, y, w, h, radius);
        if (edge) canvas.SetPixel(px, py, colour);
    });
}

void FillVerticalGradient(Canvas& canvas, int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int yy = 0; yy < h; ++yy) {
        // Dividing by h - 1 gives the last row the full weight: five rows get 0, 64, 128, 192,
        // 256. A single row would divide by zero, so it takes `top`.
        const Rgb c = Mix(top, bottom, h > 1 ? yy * 256 / (h - 1) : 0);
        canvas.FillRect(x, y + yy, w, 1, c);
    }
}

void Bevel(Canvas& canvas, int x, int y, int w, int h, int width, Rgb topLeft, Rgb bottomRight) {
    for (int i = 0; i < width; ++i) {
        canvas.FillRect(x + i, y + i, w - 2 * i, 1, topLeft);
        canvas.FillRect(x + i, y + i, 1, h - 2 * i, topLeft);
        // Drawn after the top and left strips, so the top-right and bottom-left corner pixels end
        // up in `bottomRight`.
        canvas.FillRect(x + i, y + h - 1 - i, w - 2 * i, 1, bottomRight);
        canvas.FillRect(x + w - 1 - i, y + i, 1, h - 2 * i, bottomRight);
    }
}

void FillTriangle(Canvas& canvas, int x0, int y0, int x1, int y1, int x2, int y2, Rgb colour) {
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<int64_t>(bx - ax) * (py - ay) - static_cast<int64_t>(by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const int64_t e0 = edge(x0, y0, x1, y1, x, y);
            const int64_t e1 = edge(x1, y1, x2, y2, x, y);
            const int64_t e2 = edge(x2, y2, x0, y0, x, y);
            // Accepting both signs makes the order of the points irrelevant.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                canvas.SetPixel(x, y, colour);
        }
}

}  // namespace tw::art
