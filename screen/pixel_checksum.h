// A 32-bit checksum of a picture's pixels, used as the identity of a glyph.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/desktop_types.h"
#include "platform/bitmap_port.h"

namespace tw {

class PixelRows;

constexpr uint32_t kChecksumStart = 0xFFFFFFFFu;

// Folds `count` bytes into `value`: a CRC-32 table step (reflected polynomial
// 0xEDB88320) whose register is complemented after every byte. From
// kChecksumStart the bytes "abc" give 0xA6FFBCB0.
uint32_t ChecksumBytes(uint32_t value, const uint8_t* bytes, std::size_t count);

// The checksum of the blue, green and red bytes of every pixel, rows from the
// top, row padding left out. A palette picture gives kChecksumStart; an
// unreadable bitmap gives false.
bool PixelChecksum(BitmapPort& bitmaps, BitmapId bitmap, uint32_t& value);
// The same on a view of a picture; a palette's colours give kChecksumStart.
uint32_t PixelChecksumOf(const PixelRows& pixels);

}  // namespace tw
