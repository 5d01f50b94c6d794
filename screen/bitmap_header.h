// The two fixed headers of a Windows bitmap, and their little-endian byte form.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tw {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
constexpr uint16_t kBitmapFileType = 0x4D42;  // "BM"

// The bitmap info header of a packed device-independent picture.
struct BitmapInfoHeader {
    uint32_t headerSize = 0;        // 40 once the picture exists
    int32_t width = 0;
    int32_t height = 0;             // positive: rows stored bottom-up
    uint16_t planes = 0;            // 1
    uint16_t bitsPerPixel = 0;      // 1, 4, 8 or 24
    uint32_t compression = 0;       // 0: uncompressed
    uint32_t imageSize = 0;         // pixel data size in bytes
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;       // palette entries
    uint32_t coloursImportant = 0;  // 0
};

// Writes the 40 header bytes to `out`.
void StoreInfoHeader(const BitmapInfoHeader& header, uint8_t* out);

// Writes the 14-byte file header of a BMP file: the file's total size and
// the offset of its first pixel row from the start of the file.
void StoreFileHeader(uint32_t pixelRowsOffset, uint32_t fileSize, uint8_t* out);

// Little-endian stores, shared by the two headers.
inline void StoreLe16(uint8_t* out, uint16_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}
inline void StoreLe32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace tw
