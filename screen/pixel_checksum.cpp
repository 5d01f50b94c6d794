#include "screen/pixel_checksum.h"

#include <array>

#include "screen/cximage.h"
#include "screen/pixel_rows.h"

namespace tw {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t ChecksumBytes(uint32_t value, const uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // The complement belongs inside the loop; done once at the end, it would give different
        // checksums.
        value = ~(kCrcTable[(value ^ bytes[i]) & 0xFF] ^ (value >> 8));
    }
    return value;
}

uint32_t PixelChecksumOf(const PixelRows& pixels) {
    uint32_t value = kChecksumStart;
    // A palette's pictures have no checksum of their own.
    if (pixels.Empty() || pixels.ExactColours()) return value;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(pixels.Width());
    for (int32_t y = 0; y < pixels.Height(); ++y) value = ChecksumBytes(value, pixels.Row(y), rowBytes);
    return value;
}

}  // namespace tw
