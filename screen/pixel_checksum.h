// A 32-bit checksum of a picture's pixels, used as the identity of a glyph.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/desktop_types.h"

namespace tw {

class PixelRows;

constexpr uint32_t kChecksumStart = 0xFFFFFFFFu;

// Folds `count` bytes into `value`: a CRC-32 table step (reflected polynomial
// 0xEDB88320) whose register is complemented after every byte. From
// kChecksumStart the bytes "abc" give 0xA6FFBCB0.
uint32_t ChecksumBytes(uint32_t value, const uint8_t* bytes, std::size_t count);

// The checksum of the blue, green and red bytes of every pixel, rows from the
// top, row padding left out; a palette's colours give kChecksumStart.
// PixelChecksum (screen/capture.h) checksums a window-system bitmap so.
uint32_t PixelChecksumOf(const PixelRows& pixels);

}  // namespace tw
