// Writes a picture as a Windows bitmap file.
#pragma once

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
};

}  // namespace tw
