/*
 * Stretches a 24-bit picture from memory onto a device context through GDI, after checking that
 * its rows are all there.
 */
#include "ui/win32/dib_draw.h"

#include <cstddef>

namespace tw {

void DrawBits(HDC dc, const BitmapBits& bits, const RECT& to, int mode) {
    // Rounds the row up to 4 bytes: 5 pixels are 15 bytes, stored as 16.
    const std::size_t stride = (static_cast<std::size_t>(bits.width) * 3 + 3) & ~std::size_t{3};
    if (bits.width <= 0 || bits.height <= 0 || bits.bitsPerPixel != 24 ||
        bits.rows.size() < stride * static_cast<std::size_t>(bits.height)) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bits.width;
    // A positive height tells GDI that the bottom row comes first.
    info.bmiHeader.biHeight = bits.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, mode);
    // HALFTONE needs the brush origin set again after the mode, or brushes may be misaligned.
    if (mode == HALFTONE) SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, bits.width, bits.height,
                  bits.rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace tw
