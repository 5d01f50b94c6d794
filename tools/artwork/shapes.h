// Basic shapes and shading used by all artwork.
#pragma once

#include <cstdint>
#include <functional>

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

// Integer square root (floor).
int ISqrt(int64_t v);

// Pixels (x, y) with (x - cx)^2 + (y - cy)^2 <= r^2 + r: a round disc of
// diameter 2r + 1 centred on a pixel.
bool InDisc(int x, int y, int cx, int cy, int r);
void FillDisc(Canvas& canvas, int cx, int cy, int r, Rgb colour);

// Is (x, y) inside the w x h rectangle at (rx, ry) with corners rounded by
// radius `radius`?
bool InRoundedRect(int x, int y, int rx, int ry, int w, int h, int radius);
void FillRoundedRect(Canvas& canvas, int x, int y, int w, int h, int radius, Rgb colour);
// Calls `paint(x, y)` for every pixel of the rounded rectangle.
void ForEachInRoundedRect(int x, int y, int w, int h, int radius,
                          const std::function<void(int, int)>& paint);
// Outline of the rounded rectangle, one pixel wide.
void OutlineRoundedRect(Canvas& canvas, int x, int y, int w, int h, int radius, Rgb colour);

// A vertical gradient from `top` to `bottom` over the rectangle.
void FillVerticalGradient(Canvas& canvas, int x, int y, int w, int h, Rgb top, Rgb bottom);

// A sunken (inset) or raised bevel of the given width around a rectangle:
// top and left edges in `topLeft`, bottom and right in `bottomRight`.
void Bevel(Canvas& canvas, int x, int y, int w, int h, int width, Rgb topLeft, Rgb bottomRight);

// Filled triangle through three points (inclusive of its edges).
void FillTriangle(Canvas& canvas, int x0, int y0, int x1, int y1, int x2, int y2, Rgb colour);

}  // namespace tw::art
