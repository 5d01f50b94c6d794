/*
 * Lays both bitmap headers out field by field at fixed offsets, so the bytes depend neither on
 * struct padding nor on the processor's byte order. The caller's buffer must hold the full 40 or
 * 14 bytes.
 */
#include "screen/bitmap_header.h"

namespace tw {

void StoreInfoHeader(const BitmapInfoHeader& header, uint8_t* out) {
    StoreLe32(out + 0, header.headerSize);
    // The casts keep the bit pattern of signed values: a width of -2 would be stored as FE FF FF
    // FF.
    StoreLe32(out + 4, static_cast<uint32_t>(header.width));
    StoreLe32(out + 8, static_cast<uint32_t>(header.height));
    StoreLe16(out + 12, header.planes);
    StoreLe16(out + 14, header.bitsPerPixel);
    StoreLe32(out + 16, header.compression);
    StoreLe32(out + 20, header.imageSize);
    StoreLe32(out + 24, static_cast<uint32_t>(header.xPixelsPerMetre));
    StoreLe32(out + 28, static_cast<uint32_t>(header.yPixelsPerMetre));
    StoreLe32(out + 32, header.coloursUsed);
    StoreLe32(out + 36, header.coloursImportant);
}

void StoreFileHeader(uint32_t pixelRowsOffset, uint32_t fileSize, uint8_t* out) {
    StoreLe16(out + 0, kBitmapFileType);
    StoreLe32(out + 2, fileSize);
    StoreLe16(out + 6, 0);
    StoreLe16(out + 8, 0);
    StoreLe32(out + 10, pixelRowsOffset);
}

}  // namespace tw
