// Drawing a 24-bit picture held in memory (BitmapBits: bottom row first,
// rows padded to 4 bytes) stretched into a rectangle of a device context.
// Used by the windows that show captures of the game. Main thread.
#pragma once

#include <windows.h>

#include "base/desktop_types.h"

namespace tw {

// `mode`: HALFTONE for a picture made smaller, COLORONCOLOR for enlarged
// pixels. Nothing is drawn for a picture that is not whole 24-bit rows.
void DrawBits(HDC dc, const BitmapBits& bits, const RECT& to, int mode);

}  // namespace tw
