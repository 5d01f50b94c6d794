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

}  // namespace tw
