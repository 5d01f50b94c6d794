// Rectangle outlines: on any drawing target, and straight onto a window's
// area of the screen.
#pragma once

#include <span>

#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

struct Pen {
    ColourRef colour = 0;
    int32_t width = 1;
    friend bool operator==(const Pen& a, const Pen& b) {
        return a.colour == b.colour && a.width == b.width;
    }
};

// The solid green one-pixel pen of every outline the program draws.
constexpr Pen kOutlinePen{0x00FF00, 1};

// Something lines can be drawn on: a device context on the real desktop, a
// recording in tests.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // Makes `pen` current; returns the pen that was current before.
    virtual Pen SelectPen(const Pen& pen) = 0;
    // One connected line through the points, in order.
    virtual void Polyline(std::span<const Point> points) = 0;
};

// Draws the connected line (left, top), (right, top), (right, bottom),
// (left, bottom), (left, top) with `pen`, then restores the previous pen.
void OutlineRect(DrawTarget& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const Pen& pen);

// Outlines the inclusive rectangle `rect` (window pixels, frame included) with
// the outline pen directly on `window`'s area of the screen, not into any
// capture.
void OutlineRegion(WindowId window, const Rect& rect);

}  // namespace tw
