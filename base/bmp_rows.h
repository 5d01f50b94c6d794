// Row layout of device-independent bitmaps (BMP files, DIB sections, the
// window system's pixel rows): every row is padded to whole 32-bit words.
// Pure arithmetic, no allocation; callable from any thread.
#pragma once

#include <cstdint>

namespace tw {

// Bytes of one stored row of a picture `width` pixels wide at
// `bitsPerPixel` (1, 4, 8, 24, 32): the row's bits rounded up to a multiple
// of four bytes. In 64 bits, so that a size read from a damaged header
// cannot wrap; callers check the width and depth before they allocate.
constexpr uint64_t BmpRowStride(uint64_t width, uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The rows are stored bottom row first (a bitmap header's positive height):
// the stored row, counted from the first one stored, that holds row `y`
// counted from the top of a picture `height` rows high, and the other way
// round. The one place that knows the order; CxImage's RowFromTop,
// BitmapBits' and the BMP codec ask it, everything else counts from the top.
constexpr int64_t BmpStoredRow(int64_t height, int64_t y) { return height - 1 - y; }

}  // namespace tw
