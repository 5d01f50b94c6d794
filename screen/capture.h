// Screen captures: the frame every reading works on, and the cuts taken
// from it.
//
// A frame is one capture of the screen area under the game window's outer
// rectangle, taken when the game area is located; its pixel (0, 0) is the
// window's top-left corner, so cuts from it are in game-window pixels. Every
// rectangle cut during one read cycle comes from the same frame, so they all
// show the same instant. Main thread only.
//
// Rectangles here are (left, top, right, bottom) with both edges inclusive.
// Every returned bitmap belongs to the caller, who deletes it.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "platform/bitmap_port.h"
#include "platform/window_port.h"
#include "screen/display_scale.h"
#include "screen/scoped_bitmap.h"

namespace tw {

struct BitmapDimensions {
    int32_t width = 0;
    int32_t height = 0;
};

class Frame {
public:
    // No capture yet: cuts are fresh bitmaps with nothing copied into them.
    explicit Frame(BitmapPort& bitmaps) : bitmaps_(&bitmaps) {}
    // Takes over `picture` (0: the window had no rectangle to capture).
    // `scale`: the picture is a 100 % resampling of a capture shown at that
    // display scale (screen/resample.h); its pixels are smoothed.
    Frame(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, BitmapId picture,
          const DisplayScale& scale = {})
        : bitmaps_(&bitmaps), window_(window), screenRect_(screenRect), picture_(bitmaps, picture), scale_(scale) {}
    Frame(Frame&&) noexcept = default;
    Frame& operator=(Frame&&) noexcept = default;

    BitmapPort& Bitmaps() const { return *bitmaps_; }
    WindowId Window() const { return window_; }
    // The window's outer rectangle (screen pixels, right and bottom exclusive)
    // when it was captured.
    const Rect& ScreenRect() const { return screenRect_; }
    // The capture itself, one pixel wider and taller than the window (the
    // rectangle is taken as inclusive); 0 when there is none. Still owned here.
    BitmapId Picture() const { return picture_.Get(); }
    // How the picture's pixels lie on the window (native: they are its pixels).
    const DisplayScale& Scale() const { return scale_; }

    // A new (right - left + 1) x (bottom - top + 1) bitmap holding that
    // rectangle of the capture; the parts outside the capture are not copied.
    // 0 for an empty rectangle.
    BitmapId Cut(const Rect& rect) const;

private:
    BitmapPort* bitmaps_;
    WindowId window_ = 0;
    Rect screenRect_{};
    ScopedBitmap picture_;
    DisplayScale scale_;
};

// Captures the screen under `window`'s outer rectangle. A window without a
// rectangle gives a frame without a picture.
Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window);

// A new (right - left + 1) x (bottom - top + 1) bitmap of the screen at that
// inclusive rectangle; 0 for an empty one.
BitmapId CaptureScreenRect(BitmapPort& bitmaps, const Rect& rect);

// The program's own bitmap resource `resourceId`, or 0.
BitmapId LoadTemplate(BitmapPort& bitmaps, int resourceId);

// Width and height of a bitmap; 0 x 0 for an invalid one.
BitmapDimensions BitmapSize(BitmapPort& bitmaps, BitmapId bitmap);

}  // namespace tw
