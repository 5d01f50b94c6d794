// Small pictures made from fuzz input, for the pixel readers' targets.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "base/canvas.h"
#include "platform/desktop.h"

namespace tw::fuzz {

struct FuzzPicture {
    BitmapBits bits;            // as handed to the window system (may be invalid: empty)
    std::vector<uint32_t> rgb;  // 0x00RRGGBB per pixel, top row first
    int32_t Width() const { return bits.width; }
    int32_t Height() const { return bits.height; }
    uint32_t Pixel(int32_t x, int32_t y) const { return rgb[static_cast<std::size_t>(y) * bits.width + x]; }
    Canvas ToCanvas() const;
};

// A picture of 0..maxWidth x 0..maxHeight pixels, 24-bit or (less often) with
// a palette of 1, 4 or 8 bits. Pixels are drawn from `colours` (0x00RRGGBB)
// plus a few colours taken from the input, so that the colours a reader looks
// for turn up often.
FuzzPicture ConsumePicture(FuzzedDataProvider& input, int32_t maxWidth, int32_t maxHeight,
                           const std::vector<uint32_t>& colours);

// A picture with the given pixels (0x00RRGGBB, top row first) at `bitsPerPixel`;
// below 24 bits the palette is the distinct colours (at most 2^bits of them,
// later ones map to entry 0).
FuzzPicture MakePicture(int32_t width, int32_t height, const std::vector<uint32_t>& rgb,
                        int bitsPerPixel);

// A 0x00RRGGBB colour from three input bytes.
uint32_t ConsumeRgb(FuzzedDataProvider& input);

// `from` moved by an input-chosen amount in [lo, hi], held within int32_t
// (rectangles near the ends of the coordinate range).
int32_t ConsumeCoordinate(FuzzedDataProvider& input, int32_t from, int32_t lo, int32_t hi);

}  // namespace tw::fuzz
