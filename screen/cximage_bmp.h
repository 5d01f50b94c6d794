// The Windows bitmap file format, both ways: the one BMP reader and writer
// of the program, the look loader and the artwork generator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/cximage.h"

namespace tw {

class CxFile;

class CxImageBMP : public CxImage {
public:
    CxImageBMP();
    ~CxImageBMP();

    // Writes the 14-byte file header and then the whole pixel buffer (info
    // header, palette, rows) to `stream`. False when there is nothing to write,
    // no stream, or the stream takes fewer bytes than given.
    bool WriteBmp(CxFile* stream);

    // Makes the picture the one a BMP file's bytes hold: 24 bits per pixel,
    // uncompressed, rows stored bottom-up or top-down, the classic info
    // header or one of its longer successors. With `width` and `height`
    // above 0 the file must be that size. The bytes are read bounded (sizes
    // checked before any arithmetic on them). On failure the picture is
    // empty and `reason` says why, in words for the user.
    bool ReadBmp(std::string_view bytes, std::string& reason, int32_t width = 0, int32_t height = 0);
};

}  // namespace tw
