// Encoders for the two file formats the artwork ships in: 24-bit Windows
// bitmaps and Windows icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

// A 24-bit uncompressed BMP file (bottom row first, rows padded to 4 bytes,
// 96 dots per inch).
std::vector<uint8_t> EncodeBmp24(const Canvas& canvas);

// One image of an icon: colours plus an opacity per pixel (0..255).
struct IconImage {
    Canvas colour;
    std::vector<uint8_t> alpha;  // Width() * Height(), top row first
};

// An .ico file holding the images in the order given (32-bit colour with
// alpha plus the 1-bit mask for older readers).
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tw::art
