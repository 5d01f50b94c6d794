#include "screen/cximage_bmp.h"

#include <cstring>

#include "screen/cxfile.h"

namespace tw {
namespace {

uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t Le32(std::string_view b, std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}
int32_t LeInt32(std::string_view b, std::size_t at) { return static_cast<int32_t>(Le32(b, at)); }

// Info headers in the wild: the classic one and its longer successors (the
// fields we read sit at the same offsets in all of them).
bool KnownInfoHeaderSize(uint32_t size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

}  // namespace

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

bool CxImageBMP::ReadBmp(std::string_view bytes, std::string& reason, int32_t width, int32_t height) {
    Release();
    if (bytes.size() < 2 || Le16(bytes, 0) != kBitmapFileType) {
        reason = "not a BMP file";
        return false;
    }
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
        reason = "truncated (the headers are incomplete)";
        return false;
    }
    const uint32_t pixelsAt = Le32(bytes, 10);
    const uint32_t infoSize = Le32(bytes, kFileHeaderSize);
    if (!KnownInfoHeaderSize(infoSize)) {
        reason = "not a BMP this program reads (unknown header)";
        return false;
    }
    const int32_t fileWidth = LeInt32(bytes, kFileHeaderSize + 4);
    const int32_t fileHeight = LeInt32(bytes, kFileHeaderSize + 8);
    const uint16_t planes = Le16(bytes, kFileHeaderSize + 12);
    const uint16_t bitsPerPixel = Le16(bytes, kFileHeaderSize + 14);
    const uint32_t compression = Le32(bytes, kFileHeaderSize + 16);
    if (planes != 1) {
        reason = "not a BMP this program reads (planes)";
        return false;
    }
    if (bitsPerPixel != 24) {
        reason = "not 24 bits per pixel (it has " + std::to_string(bitsPerPixel) + ")";
        return false;
    }
    if (compression != 0) {
        reason = "compressed; save it uncompressed";
        return false;
    }
    // A negative height means rows stored top-down; INT32_MIN has no
    // positive counterpart and is simply the wrong size.
    const bool topDown = fileHeight < 0;
    const int64_t rowsInFile = topDown ? -int64_t{fileHeight} : int64_t{fileHeight};
    if (width > 0 && height > 0 && (fileWidth != width || rowsInFile != height)) {
        reason = "wrong size: " + std::to_string(fileWidth) + " x " + std::to_string(rowsInFile) + ", must be " +
                 std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (fileWidth <= 0 || rowsInFile <= 0 || rowsInFile > INT32_MAX) {
        reason = "empty picture";
        return false;
    }
    const auto w = static_cast<uint32_t>(fileWidth);
    const auto h = static_cast<uint32_t>(rowsInFile);
    const std::size_t stride = (std::size_t{w} * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = stride * std::size_t{h};
    if (pixelsAt < kFileHeaderSize + infoSize || pixelsAt > bytes.size() || bytes.size() - pixelsAt < pixelBytes) {
        reason = "truncated (the pixel rows are incomplete)";
        return false;
    }
    if (Create(w, h, 24, kTypeBmp) == nullptr) {
        reason = LastError();
        return false;
    }
    for (uint32_t r = 0; r < h; ++r) {
        // Row r of the picture counts from the bottom, as a bottom-up file's.
        const auto fileRow = static_cast<uint32_t>(topDown ? BmpStoredRow(h, r) : r);
        std::memcpy(Rows(static_cast<int32_t>(r)), bytes.data() + pixelsAt + std::size_t{fileRow} * stride, stride);
    }
    return true;
}

}  // namespace tw
