// Screen captures and bitmaps from the window system.
//
// The window capture is one process-wide bitmap of the screen area under the
// game window's outer rectangle; its pixel (0, 0) is the window's top-left
// corner, so cuts from it are in game-window pixels. Every rectangle cut
// during one read cycle comes from the same capture. Main thread only.
//
// Rectangles here are (left, top, right, bottom) with both edges inclusive.
// Every returned bitmap belongs to the caller, who deletes it.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

struct BitmapDimensions {
    int32_t width = 0;
    int32_t height = 0;
};

// Replaces the window capture with the screen under `window`'s outer
// rectangle. That rectangle is taken as inclusive, so the capture is one pixel
// wider and taller than the window. A window without a rectangle leaves no
// capture.
void CaptureWindow(WindowId window);

// The current window capture (0 when there is none); still owned here.
BitmapId WindowCapture();
// Deletes the window capture; the screen reader does this when it goes away.
void DeleteWindowCapture();

// A new (right - left + 1) x (bottom - top + 1) bitmap: for the desktop window
// the screen at that place, for any other window the same rectangle of the
// window capture (parts outside the capture are not copied). 0 for an empty
// rectangle.
BitmapId CaptureRegion(WindowId window, const Rect& rect);

// The program's own bitmap resource `resourceId`, or 0.
BitmapId LoadTemplate(int resourceId);

// Width and height of a bitmap; 0 x 0 for an invalid one.
BitmapDimensions BitmapSize(BitmapId bitmap);

}  // namespace tw
