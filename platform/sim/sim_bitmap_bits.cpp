#include "platform/sim/sim_bitmap_bits.h"

#include "base/bmp_rows.h"

namespace tw {

bool AreBitsValid(const BitmapBits& bits) {
    if (bits.width <= 0 || bits.height <= 0) return false;
    const int depth = bits.bitsPerPixel;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return false;
    if (depth < 24 && (bits.palette.empty() || bits.palette.size() > (size_t{1} << depth)))
        return false;
    // Keep pictures to a sane size so that a corrupt header cannot allocate gigabytes.
    if (int64_t{bits.width} * bits.height > (int64_t{1} << 26)) return false;
    // Computed in 64 bits after the size limits above, so the product cannot wrap and let a short
    // buffer pass.
    const uint64_t needed =
        BmpRowStride(bits.width, depth) * static_cast<uint64_t>(bits.height);
    return bits.rows.size() >= needed;
}

uint32_t BitsPixel(const BitmapBits& bits, int32_t x, int32_t y) {
    const uint8_t* row = bits.RowFromTop(y);
    if (bits.bitsPerPixel == 24) {
        const uint8_t* p = row + static_cast<size_t>(x) * 3;
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    uint32_t index = 0;
    switch (bits.bitsPerPixel) {
        case 8: index = row[x]; break;
        case 4: index = (row[x / 2] >> ((x % 2 == 0) ? 4 : 0)) & 0x0Fu; break;
        default: index = (row[x / 8] >> (7 - x % 8)) & 0x01u; break;
    }
    return index < bits.palette.size() ? (bits.palette[index] & 0xFFFFFFu) : 0;
}

BitmapBits BitsFromCanvas(const Canvas& canvas) {
    BitmapBits bits;
    bits.width = canvas.Width();
    bits.height = canvas.Height();
    bits.bitsPerPixel = 24;
    bits.rows.assign(bits.Stride() * static_cast<size_t>(bits.height), 0);
    for (int32_t y = 0; y < bits.height; ++y) {
        uint8_t* row = bits.RowFromTop(y);
        for (int32_t x = 0; x < bits.width; ++x) {
            const uint32_t rgb = canvas.Pixel(x, y);
            row[x * 3 + 0] = static_cast<uint8_t>(rgb);
            row[x * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
        }
    }
    return bits;
}

Canvas CanvasFromBits(const BitmapBits& bits) {
    if (!AreBitsValid(bits)) return {};
    Canvas canvas(bits.width, bits.height);
    for (int32_t y = 0; y < bits.height; ++y)
        for (int32_t x = 0; x < bits.width; ++x) canvas.SetPixel(x, y, BitsPixel(bits, x, y));
    return canvas;
}

}  // namespace tw
