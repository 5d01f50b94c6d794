// Port: screen captures and window-system bitmaps.
//
// A function that returns a new bitmap hands it to the caller, who deletes
// it with DeleteBitmap. Nothing here throws.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

class BitmapPort {
public:
    virtual ~BitmapPort() = default;

    // A display-compatible bitmap holding the screen rectangle at (x, y) of
    // w x h pixels, as the screen shows it now (covering windows included).
    virtual BitmapId CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    // The same capture read straight into `out`, as ReadBitmap would give it
    // (24-bit rows, bottom row first), `out`'s row memory used again: for
    // captures taken every cycle, which then make and read no bitmap. False
    // (and `out` empty) when nothing could be captured.
    virtual bool CaptureScreenBits(int32_t x, int32_t y, int32_t w, int32_t h, BitmapBits& out) {
        const BitmapId capture = CaptureScreen(x, y, w, h);
        if (capture == 0) {
            out = BitmapBits{};
            return false;
        }
        const bool read = ReadBitmap(capture, out);
        DeleteBitmap(capture);
        return read;
    }
    // A new display-compatible bitmap of w x h (contents undefined).
    virtual BitmapId CreateBitmap(int32_t w, int32_t h) = 0;
    // Copies w x h pixels from (sx, sy) of src to (dx, dy) of dst; the parts
    // outside either bitmap are not copied.
    virtual void CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                            int32_t sy, int32_t w, int32_t h) = 0;
    // Width, height and bits per pixel; false for an invalid bitmap.
    virtual bool BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) = 0;
    // The bitmap's pixels as a device-independent picture of the bitmap's own
    // depth above 8 bits as 24-bit, palette depths as they are.
    virtual bool ReadBitmap(BitmapId bitmap, BitmapBits& out) = 0;
    // A new bitmap made from device-independent pixels (a DIB section on Win32).
    virtual BitmapId BitmapFromBits(const BitmapBits& bits) = 0;
    virtual void DeleteBitmap(BitmapId bitmap) = 0;
    // A bitmap resource of the program's own module, by number; 0 if missing.
    virtual BitmapId LoadBitmapResource(int resourceId) = 0;
    // The pixels of the bitmap LoadBitmapResource(resourceId) gives, as
    // ReadBitmap gives them; false when there is none. Templates are read
    // every cycle and never change, so a port whose bitmaps are costly to
    // make and read may keep them once read.
    virtual bool ReadBitmapResource(int resourceId, BitmapBits& out) {
        const BitmapId bitmap = LoadBitmapResource(resourceId);
        if (bitmap == 0) return false;
        const bool read = ReadBitmap(bitmap, out);
        DeleteBitmap(bitmap);
        return read;
    }
    // A number that changes whenever a resource may give other pixels than
    // before (a look put in front, a resource added): whoever keeps the
    // pictures it read reads them again then. 0 for a port whose resources
    // never change.
    virtual uint64_t ResourceGeneration() { return 0; }
    // Draws the connected outline through the rectangle's four corners
    // (window pixels, edges inclusive) directly onto the window's area of the
    // screen with a 1-pixel pen of the given colour.
    virtual void OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) = 0;
};

}  // namespace tw
