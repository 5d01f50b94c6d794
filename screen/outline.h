// Rectangle outlines drawn straight onto a window's area of the screen: the
// program shows where it reads the results panel's numbers.
#pragma once

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "platform/bitmap_port.h"

namespace tw {

// The solid green of every outline the program draws (one pixel wide).
constexpr ColourRef kOutlineColour = 0x00FF00;

// Outlines the inclusive rectangle `rect` (window pixels, frame included) in
// the outline colour directly on `window`'s area of the screen, not into any
// capture.
void OutlineRegion(BitmapPort& bitmaps, WindowId window, const Rect& rect);

}  // namespace tw
