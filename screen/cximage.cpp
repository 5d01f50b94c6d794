#include "screen/cximage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/bmp_rows.h"
#include "base/file_io.h"
#include "screen/cximage_bmp.h"
#include "screen/cxiofile.h"

namespace tw {
namespace {

// Depths without a format of their own go up to the next one, so 16 and 32 both become 24.
uint32_t RoundBitsPerPixel(uint32_t bits) {
    if (bits <= 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    return 24;
}

// A 24-bit picture has no palette, so its rows follow the header directly.
uint32_t PaletteEntriesFor(uint32_t bits) {
    switch (bits) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

// Assembled byte by byte, so the result depends on neither the alignment of `p` nor the machine's
// byte order.
RgbQuad LoadQuad(const uint8_t* p) {
    return static_cast<RgbQuad>(p[0]) | (static_cast<RgbQuad>(p[1]) << 8) |
           (static_cast<RgbQuad>(p[2]) << 16) | (static_cast<RgbQuad>(p[3]) << 24);
}

}  // namespace

CxImage::CxImage(uint32_t imageType) : type_(imageType) { ResetHeader(); }

// In a borrower Release declines, which leaves the block to its lender.
CxImage::~CxImage() { Release(); }

void CxImage::ResetHeader() {
    header_ = BitmapInfoHeader{};
    header_.xPixelsPerMetre = PixelsPerMetre(kDefaultDpi);
    header_.yPixelsPerMetre = PixelsPerMetre(kDefaultDpi);
}

bool CxImage::Release() {
    if (lender_ != nullptr) return false;
    delete[] buffer_;
    buffer_ = nullptr;
    bufferCapacity_ = 0;
    firstRow_ = nullptr;
    rowStride_ = 0;
    ResetHeader();
    nearestValid_ = false;
    exactColours_ = false;
    return true;
}

void CxImage::Share(CxImage& source) {
    if (&source == this) return;
    if (lender_ == nullptr) delete[] buffer_;
    header_ = source.header_;
    rowStride_ = source.rowStride_;
    firstRow_ = source.firstRow_;
    buffer_ = source.buffer_;
    bufferCapacity_ = 0;
    lender_ = &source;
    nearestValid_ = false;
}

uint8_t* CxImage::Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                         uint32_t imageType) {
    if (lender_ != nullptr) return nullptr;
    // A picture made again every cycle keeps its block when the new picture
    // fits: a large block freed and allocated anew is fresh memory each time,
    // every page of it faulted in again.
    uint8_t* kept = nullptr;
    std::size_t keptBytes = 0;
    std::swap(kept, buffer_);
    std::swap(keptBytes, bufferCapacity_);
    Release();
    auto fail = [&](const char* error) -> uint8_t* {
        delete[] kept;
        SetLastError(error);
        return nullptr;
    };
    if (width == 0 || height == 0) return fail("CxImage::Create : width and height must be greater than zero");
    const uint32_t bits = RoundBitsPerPixel(bitsPerPixel);

    // Pixel count first, so the byte count below cannot overflow: even at one
    // bit per pixel more than this many pixels exceed the limit.
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (pixels > kMaxMemory * 8 || pixels * bits / 8 > kMaxMemory) return fail("CXIMAGE_MAX_MEMORY exceeded");

    const uint32_t colours = PaletteEntriesFor(bits);
    const uint64_t stride = BmpRowStride(width, bits);
    const uint64_t imageSize = stride * height;
    const uint64_t total = kInfoHeaderSize + 4ull * colours + imageSize;
    // Very tall, very narrow pictures pass the limit above but their padded
    // rows would not fit the header's 32-bit size field.
    uint8_t* buffer = nullptr;
    if (kept != nullptr && keptBytes >= total) {
        buffer = kept;
    } else {
        delete[] kept;
        buffer = total > UINT32_MAX ? nullptr : new (std::nothrow) uint8_t[total];
    }
    if (buffer == nullptr) {
        SetLastError("CxImage::Create can't allocate memory");
        return nullptr;
    }

    header_.headerSize = static_cast<uint32_t>(kInfoHeaderSize);
    header_.width = static_cast<int32_t>(width);
    header_.height = static_cast<int32_t>(height);
    header_.planes = 1;
    header_.bitsPerPixel = static_cast<uint16_t>(bits);
    header_.compression = 0;
    header_.imageSize = static_cast<uint32_t>(imageSize);
    header_.coloursUsed = colours;
    header_.coloursImportant = 0;
    rowStride_ = static_cast<uint32_t>(stride);
    type_ = imageType;

    if (buffer != kept) bufferCapacity_ = static_cast<std::size_t>(total);
    else bufferCapacity_ = keptBytes;
    buffer_ = buffer;
    std::memset(buffer_ + kInfoHeaderSize, 0, 4u * colours);
    StoreHeaderInBuffer();
    firstRow_ = buffer_ + kInfoHeaderSize + 4u * colours;
    return buffer_;
}

// Row 0 is the bottom row of the picture. Within a row the pixels are contiguous, but moving to
// another row needs a new call or the stride.
uint8_t* CxImage::Rows(int32_t r) {
    if (buffer_ == nullptr || r < 0 || r >= header_.height) return nullptr;
    return firstRow_ + static_cast<std::size_t>(r) * rowStride_;
}

const uint8_t* CxImage::Rows(int32_t r) const {
    if (buffer_ == nullptr || r < 0 || r >= header_.height) return nullptr;
    return firstRow_ + static_cast<std::size_t>(r) * rowStride_;
}

bool CxImage::ExpandPalette() {
    if (!HasPalette()) return buffer_ != nullptr;
    CxImage expanded;
    const auto w = static_cast<uint32_t>(header_.width);
    const auto h = static_cast<uint32_t>(header_.height);
    if (expanded.Create(w, h, 24, type_) == nullptr) return false;
    for (int32_t y = 0; y < header_.height; ++y) {
        uint8_t* row = expanded.Rows(y);
        for (int32_t x = 0; x < header_.width; ++x) {
            const RgbQuad c = ColourAt(x, y);
            row[3 * x] = static_cast<uint8_t>(c);
            row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
        }
        std::memset(row + 3 * static_cast<std::size_t>(header_.width), 0,
                    expanded.RowStride() - 3 * static_cast<std::size_t>(header_.width));
    }
    // Take over the expanded block.
    if (!Release()) return false;
    std::swap(header_, expanded.header_);
    std::swap(buffer_, expanded.buffer_);
    std::swap(bufferCapacity_, expanded.bufferCapacity_);
    std::swap(firstRow_, expanded.firstRow_);
    std::swap(rowStride_, expanded.rowStride_);
    exactColours_ = true;
    return true;
}

bool CxImage::FromBits(const BitmapBits& bits) {
    if (bits.bitsPerPixel != 24 || bits.width <= 0 || bits.height <= 0 ||
        Create(static_cast<uint32_t>(bits.width), static_cast<uint32_t>(bits.height), 24, kTypeNone) == nullptr) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(rowStride_) * static_cast<std::size_t>(header_.height);
    if (bits.rows.size() < bytes) {
        Release();
        return false;
    }
    std::memcpy(firstRow_, bits.rows.data(), bytes);
    return true;
}

BitmapBits CxImage::ToBits() const {
    BitmapBits bits;
    if (buffer_ == nullptr || HasPalette() || header_.bitsPerPixel != 24) return bits;
    bits.width = header_.width;
    bits.height = header_.height;
    bits.bitsPerPixel = 24;
    bits.rows.assign(firstRow_, firstRow_ + static_cast<std::size_t>(rowStride_) * static_cast<std::size_t>(header_.height));
    return bits;
}

// Adds up the same three parts that Create allocated.
std::size_t CxImage::BufferSize() const {
    if (buffer_ == nullptr) return 0;
    return kInfoHeaderSize + 4u * header_.coloursUsed + header_.imageSize;
}

uint8_t* CxImage::PaletteBytes() {
    if (buffer_ == nullptr || !HasPalette()) return nullptr;
    return buffer_ + kInfoHeaderSize;
}

// An index past the palette gives 0, and so does any index in a 24-bit picture, where coloursUsed
// is 0.
RgbQuad CxImage::PaletteColour(uint32_t index) const {
    if (buffer_ == nullptr || index >= header_.coloursUsed) return 0;
    return LoadQuad(buffer_ + kInfoHeaderSize + 4u * index);
}

void CxImage::SetPaletteColour(uint32_t index, RgbQuad colour) {
    if (buffer_ == nullptr || index >= header_.coloursUsed) return;
    StoreLe32(buffer_ + kInfoHeaderSize + 4u * index, colour);
    // Any changed entry can alter which one is nearest, so the remembered answer is dropped.
    nearestValid_ = false;
}

uint8_t CxImage::IndexAt(int32_t x, int32_t y) const {
    if (buffer_ == nullptr || !HasPalette()) return 0;
    if (!IsInside(x, y)) {
        if (backgroundIndex_ >= 0) return static_cast<uint8_t>(backgroundIndex_);
        return firstRow_[0];
    }
    const uint8_t* row = Rows(y);
    switch (header_.bitsPerPixel) {
        case 8:
            return row[x];
        case 4: {
            const uint8_t pair = row[x >> 1];
            // The left pixel of a pair sits in the high half: byte 0xA3 gives 10 for even x and 3
            // for odd x.
            return (x & 1) ? static_cast<uint8_t>(pair & 0x0F) : static_cast<uint8_t>(pair >> 4);
        }
        case 1:
            // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted down by
            // 5.
            return static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
        default:
            return 0;
    }
}

RgbQuad CxImage::ColourAt(int32_t x, int32_t y) const {
    if (buffer_ == nullptr || !IsInside(x, y)) {
        if (backgroundIndex_ >= 0) {
            if (header_.bitsPerPixel < 24) return PaletteColour(static_cast<uint32_t>(backgroundIndex_));
            return backgroundColour_;
        }
        // Without a background index, points outside take the colour of pixel (0, 0). The call
        // goes no deeper, because Create refuses empty sizes and (0, 0) is therefore inside.
        if (buffer_ != nullptr) return ColourAt(0, 0);
        return backgroundColour_;
    }
    if (HasPalette()) return PaletteColour(IndexAt(x, y));
    const uint8_t* pixel = Rows(y) + 3 * static_cast<std::size_t>(x);
    // A 24-bit pixel has no fourth byte, so the top one comes from the background colour.
    // Comparisons of colours have to mask it off.
    return static_cast<RgbQuad>(pixel[0]) | (static_cast<RgbQuad>(pixel[1]) << 8) |
           (static_cast<RgbQuad>(pixel[2]) << 16) | (backgroundColour_ & 0xFF000000u);
}

// Finds the palette entry with the smallest squared distance over blue, green and red; on a tie
// the lowest index wins.
uint8_t CxImage::NearestIndex(RgbQuad colour) const {
    if (buffer_ == nullptr || !HasPalette()) return 0;
    // Helps when the same colour is written many times in a row. The whole 32-bit value is
    // compared, so a different top byte causes a new search.
    if (nearestValid_ && nearestColour_ == colour) return nearestIndex_;

    const int32_t blue = static_cast<int32_t>(colour & 0xFF);
    const int32_t green = static_cast<int32_t>((colour >> 8) & 0xFF);
    const int32_t red = static_cast<int32_t>((colour >> 16) & 0xFF);
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
    // accepted.
    int32_t best = 200000;
    uint32_t bestIndex = 0;
    const uint8_t* entry = buffer_ + kInfoHeaderSize;
    for (uint32_t i = 0; i < header_.coloursUsed; ++i, entry += 4) {
        const int32_t db = entry[0] - blue;
        const int32_t dg = entry[1] - green;
        const int32_t dr = entry[2] - red;
        const int32_t distance = db * db + dg * dg + dr * dr;
        if (distance == 0) {
            bestIndex = i;
            break;
        }
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    // The method is const but still writes these fields, so even look-ups on one picture must not
    // run in several threads at once.
    nearestColour_ = colour;
    nearestIndex_ = static_cast<uint8_t>(bestIndex);
    nearestValid_ = true;
    return nearestIndex_;
}

void CxImage::SetIndexAt(int32_t x, int32_t y, uint8_t index) {
    // Writes outside the picture are dropped, whereas IndexAt answers for such points.
    if (buffer_ == nullptr || !HasPalette() || !IsInside(x, y)) return;
    uint8_t* row = Rows(y);
    switch (header_.bitsPerPixel) {
        case 8:
            row[x] = index;
            break;
        case 4: {
            uint8_t& pair = row[x >> 1];
            if (x & 1) {
                // The neighbour in the other half is kept: writing 5 at odd x turns 0xA3 into
                // 0xA5.
                pair = static_cast<uint8_t>((pair & 0xF0) | (index & 0x0F));
            } else {
                pair = static_cast<uint8_t>((pair & 0x0F) | ((index & 0x0F) << 4));
            }
            break;
        }
        case 1: {
            // For x = 10 this is 0x20 in byte 1. Any index other than 0 sets the bit.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            uint8_t& octet = row[x >> 3];
            octet = index != 0 ? static_cast<uint8_t>(octet | bit) : static_cast<uint8_t>(octet & ~bit);
            break;
        }
        default:
            break;
    }
}

void CxImage::SetColourAt(int32_t x, int32_t y, RgbQuad colour) {
    if (buffer_ == nullptr || !IsInside(x, y)) return;
    if (HasPalette()) {
        // The palette is not extended, so the pixel takes the nearest existing colour, which may
        // differ from the one given.
        SetIndexAt(x, y, NearestIndex(colour));
        return;
    }
    uint8_t* pixel = Rows(y) + 3 * static_cast<std::size_t>(x);
    pixel[0] = static_cast<uint8_t>(colour);
    pixel[1] = static_cast<uint8_t>(colour >> 8);
    pixel[2] = static_cast<uint8_t>(colour >> 16);
}

void CxImage::SetColourRefAt(int32_t x, int32_t y, ColourRef colour) {
    SetColourAt(x, y, ToRgbQuad(colour));
}

// True means that a check failed and the last error says which; false means both a stream and a
// picture are present.
bool CxImage::CanEncode(const CxFile* stream) {
    if (stream == nullptr) {
        SetLastError("null file handler");
        return true;
    }
    if (buffer_ == nullptr) {
        SetLastError("null image!!!");
        return true;
    }
    return false;
}

bool CxImage::Encode(CxFile* stream, uint32_t imageType) {
    if (imageType == kTypeBmp) {
        CxImageBMP writer;
        // Must precede WriteBmp, as it gives the writer its pixels. The writer is destroyed on
        // return without freeing the block.
        writer.Share(*this);
        if (writer.WriteBmp(stream)) return true;
        // The writer records errors in its own object, so the text is copied here for the caller
        // to see.
        SetLastError(writer.LastError());
        return false;
    }
    SetLastError("Encode: Unknown format");
    return false;
}

bool CxImage::Encode(std::FILE* file, uint32_t imageType) {
    // Without a file there is nothing to write to; say so rather than let the
    // writer "succeed" on a stream that drops every byte.
    if (file == nullptr) return Encode(static_cast<CxFile*>(nullptr), imageType);
    CxIOFile stream(file);
    return Encode(&stream, imageType);
}

bool CxImage::SaveAs(const std::string& path, uint32_t imageType) {
    std::FILE* file = OpenFile(path, "wb");
    // A file that cannot be opened returns false without setting the last error.
    if (file == nullptr) return false;
    const bool encoded = Encode(file, imageType);
    // Buffered bytes reach the disk only on close; a failing close means the
    // file is incomplete.
    const bool closed = std::fclose(file) == 0;
    // Set only after a successful encoding, so that an error recorded by Encode is not
    // overwritten.
    if (encoded && !closed) SetLastError("SaveAs: file could not be completed");
    return encoded && closed;
}

// Longer texts are cut at kMaxErrorChars, and the terminator follows, so lastError_ needs room for
// one character more.
void CxImage::SetLastError(const char* text) {
    std::size_t length = 0;
    while (length < kMaxErrorChars && text[length] != '\0') ++length;
    std::memcpy(lastError_, text, length);
    lastError_[length] = '\0';
}

void CxImage::StoreHeaderInBuffer() {
    if (buffer_ != nullptr) StoreInfoHeader(header_, buffer_);
}

}  // namespace tw
