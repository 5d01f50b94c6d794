// The in-memory picture every screen analysis works on.
//
// A picture is one heap block laid out exactly like a packed Windows bitmap:
// the 40-byte info header, the palette (2, 16 or 256 entries for 1, 4 or 8
// bits per pixel, none for 24) and the pixel rows, bottom row first, each row
// padded to a multiple of 4 bytes. 24-bit pixels are stored blue, green, red.
//
// Colours taken and given by the members are palette-entry values (RgbQuad,
// blue in the lowest byte) unless a member says otherwise. Coordinates passed
// to the pixel members count y from the bottom row.
//
// Failing members return false or null and leave a text in LastError();
// nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/bmp_rows.h"
#include "base/desktop_types.h"
#include "screen/bitmap_header.h"
#include "screen/colour_value.h"

namespace tw {

class BitmapPort;
class CxFile;

class CxImage {
public:
    // Image type codes.
    static constexpr uint32_t kTypeNone = 0;
    static constexpr uint32_t kTypeBmp = 1;
    // Largest picture Create accepts, in bytes of pixel data before padding.
    static constexpr uint64_t kMaxMemory = 256000000;
    static constexpr int32_t kDefaultDpi = 96;
    static constexpr std::size_t kMaxErrorChars = 255;

    // What ToBitmap makes.
    enum class BitmapKind {
        Section,            // a device-independent section made from the buffer
        DisplayCompatible,  // a display-compatible bitmap initialised from the rows
    };

    explicit CxImage(uint32_t imageType = kTypeNone);
    ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // ---- Lifetime ------------------------------------------------------------
    // Frees the pixel buffer and empties the picture. A picture that borrows
    // another's buffer keeps it and answers false.
    bool Release();
    // Makes this picture a view on `source`'s buffer (header, stride and rows
    // included). The view never frees that buffer; `source` must outlive it.
    void Share(CxImage& source);
    bool IsBorrowing() const { return lender_ != nullptr; }

    // ---- Creation --------------------------------------------------------------
    // A new picture of the given size; bits per pixel are rounded up to 1, 4,
    // 8 or 24. The palette is zeroed, the pixel bytes are left as allocated
    // (a block the picture already owns is used again when the new one fits).
    // Returns the new buffer, or null.
    uint8_t* Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t imageType);
    // Makes the picture a copy of a window-system bitmap. On failure the
    // picture is empty. (This and the other members that talk to the window
    // system are defined with the capture, screen/capture.cpp: the platform
    // edge of the analysis.)
    bool FromBitmap(BitmapPort& bitmaps, BitmapId bitmap);
    // Makes the picture what FromBitmap gives for the bitmap LoadBitmapResource
    // makes of `resourceId` (without making one where the port keeps its
    // resources' pixels). On failure the picture is empty.
    bool FromBitmapResource(BitmapPort& bitmaps, int resourceId);

    // ---- Queries -----------------------------------------------------------------
    int32_t Width() const { return header_.width; }
    int32_t Height() const { return header_.height; }
    uint32_t RowStride() const { return rowStride_; }
    uint16_t BitsPerPixel() const { return header_.bitsPerPixel; }
    uint32_t Type() const { return type_; }
    const BitmapInfoHeader& Header() const { return header_; }
    const char* LastError() const { return lastError_; }

    // Row r (0 = bottom row), or null without a buffer or past the top row.
    uint8_t* Rows(int32_t r);
    const uint8_t* Rows(int32_t r) const;
    // Row y counted from the top, as every analysis counts them (the stored
    // order is base/bmp_rows.h's), or null as Rows; and the bytes from one
    // such row to the next one down.
    uint8_t* RowFromTop(int32_t y) { return Rows(StoredRow(y)); }
    const uint8_t* RowFromTop(int32_t y) const { return Rows(StoredRow(y)); }
    std::ptrdiff_t RowStep() const { return -static_cast<std::ptrdiff_t>(rowStride_); }

    // Turns a palette picture into a 24-bit one of the same colours, which
    // are then meant exactly (a search compares them without tolerance): the
    // analysis reads 24-bit rows only. A 24-bit picture is left as it is.
    bool ExpandPalette();

    // The same pixels as plain bitmap bits (base/desktop_types.h), laid out
    // alike (bottom row first, rows padded to 4 bytes), and back: a 24-bit
    // picture only; false or empty bits otherwise.
    bool FromBits(const BitmapBits& bits);
    BitmapBits ToBits() const;
    bool ExactColours() const { return exactColours_; }

    // The whole block (header, palette, rows) and its size; null / 0 when empty.
    const uint8_t* Buffer() const { return buffer_; }
    std::size_t BufferSize() const;

    bool HasPalette() const { return header_.coloursUsed != 0; }
    uint32_t PaletteSize() const { return header_.coloursUsed; }
    // The palette's bytes (blue, green, red, reserved per entry), or null.
    uint8_t* PaletteBytes();
    // Entry `index`, or 0 when there is no palette or no such entry.
    RgbQuad PaletteColour(uint32_t index) const;
    // Sets entry `index` (the reserved byte is stored as given); ignored when
    // there is no such entry.
    void SetPaletteColour(uint32_t index, RgbQuad colour);

    // Palette index of pixel (x, y); 0 without buffer or palette. Outside the
    // picture: the background index, or while that is -1 the first byte of the
    // pixel rows.
    uint8_t IndexAt(int32_t x, int32_t y) const;
    // Colour of pixel (x, y). Outside the picture (or without a buffer): the
    // background index's palette colour or the background colour when a
    // background index is set, else pixel (0, 0), else the background colour.
    RgbQuad ColourAt(int32_t x, int32_t y) const;
    // The palette index nearest to `colour` (sum of squared channel
    // differences; first exact match wins, ties keep the lower index); 0
    // without a palette. The last answer is remembered.
    uint8_t NearestIndex(RgbQuad colour) const;

    int32_t BackgroundIndex() const { return backgroundIndex_; }
    void SetBackgroundIndex(int32_t index) { backgroundIndex_ = index; }
    RgbQuad BackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(RgbQuad colour) { backgroundColour_ = colour; }

    // ---- Changes -------------------------------------------------------------
    // Both are ignored outside the picture; SetIndexAt also without a palette.
    void SetIndexAt(int32_t x, int32_t y, uint8_t index);
    void SetColourAt(int32_t x, int32_t y, RgbQuad colour);
    // The same with a window-system colour (red in the lowest byte).
    void SetColourRefAt(int32_t x, int32_t y, ColourRef colour);

    // ---- Output ----------------------------------------------------------------
    // A new window-system bitmap of the picture, owned by the caller; 0 when
    // the picture is empty.
    BitmapId ToBitmap(BitmapPort& bitmaps, BitmapKind kind = BitmapKind::Section) const;
    // True when something prevents encoding to `stream` (null stream: "null
    // file handler"; no picture: "null image!!!").
    bool CanEncode(const CxFile* stream);
    // Writes the picture in the given format (kTypeBmp only).
    bool Encode(CxFile* stream, uint32_t imageType);
    // The same on a standard-library file, which stays the caller's.
    bool Encode(std::FILE* file, uint32_t imageType);
    // Writes the picture to a new file at `path` (opened "wb"). A path that
    // cannot be opened leaves the picture untouched and answers false.
    bool SaveAs(const std::string& path, uint32_t imageType);

protected:
    void SetLastError(const char* text);
    // Refreshes the buffer's copy of the info header from the object's own.
    void StoreHeaderInBuffer();

private:
    int32_t StoredRow(int32_t y) const { return static_cast<int32_t>(BmpStoredRow(header_.height, y)); }
    bool IsInside(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < header_.width && y < header_.height;
    }
    void ResetHeader();

    BitmapInfoHeader header_;
    uint8_t* buffer_ = nullptr;
    std::size_t bufferCapacity_ = 0;  // bytes of buffer_ when it is this picture's own
    uint8_t* firstRow_ = nullptr;
    uint32_t rowStride_ = 0;
    const CxImage* lender_ = nullptr;
    uint32_t type_;
    char lastError_[kMaxErrorChars + 1] = {};
    int32_t backgroundIndex_ = -1;
    bool exactColours_ = false;
    RgbQuad backgroundColour_ = 0;

    mutable RgbQuad nearestColour_ = 0;
    mutable uint8_t nearestIndex_ = 0;
    mutable bool nearestValid_ = false;
};

// Pixels per metre stored in a bitmap header for a resolution in dots per inch.
constexpr int32_t PixelsPerMetre(int32_t dotsPerInch) {
    return static_cast<int32_t>((static_cast<int64_t>(dotsPerInch) * 10000 + 127) / 254);
}

}  // namespace tw
