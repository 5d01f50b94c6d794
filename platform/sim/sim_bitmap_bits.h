// Conversions between device-independent pixel rows (`BitmapBits`) and
// canvases, for filling the simulated resource table and checking pictures.
#pragma once

#include <cstdint>

#include "base/canvas.h"
#include "platform/desktop.h"

namespace tw {

// Whether the bits describe a picture that can be read: positive size, a
// supported depth, a palette of 1..2^bits entries below 24 bits and enough rows.
bool AreBitsValid(const BitmapBits& bits);

// The colour (0x00RRGGBB) of pixel (x, y), y counted from the top. Palette
// indices past the palette read as black. The bits must be valid.
uint32_t BitsPixel(const BitmapBits& bits, int32_t x, int32_t y);

// 24-bit bottom-up rows of a canvas.
BitmapBits BitsFromCanvas(const Canvas& canvas);

// The picture the bits show; empty for invalid bits.
Canvas CanvasFromBits(const BitmapBits& bits);

}  // namespace tw
