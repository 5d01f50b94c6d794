/*
 * Turns a picture into a bitmap file by putting a newly built file header in front of the buffer,
 * which already holds the rest in file order.
 */
#include "screen/cximage_bmp.h"

#include "screen/cxfile.h"

namespace tw {

CxImageBMP::CxImageBMP() : CxImage(kTypeBmp) {}

CxImageBMP::~CxImageBMP() = default;

bool CxImageBMP::WriteBmp(CxFile* stream) {
    if (CanEncode(stream)) return false;

    StoreHeaderInBuffer();
    // With 256 palette entries the rows start at 14 + 40 + 1024 = 1078.
    const uint32_t rowsOffset =
        static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize + 4u * Header().coloursUsed);
    uint8_t fileHeader[kFileHeaderSize];
    StoreFileHeader(rowsOffset, rowsOffset + Header().imageSize, fileHeader);

    const bool written = stream->Write(fileHeader, kFileHeaderSize, 1) == 1 &&
                         stream->Write(Buffer(), BufferSize(), 1) == 1;
    if (!written) SetLastError("WriteBmp: write failed");
    return written;
}

}  // namespace tw
