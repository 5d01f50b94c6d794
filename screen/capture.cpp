#include "screen/capture.h"

#include <algorithm>
#include <cstring>

#include "base/bmp_rows.h"
#include "screen/colour_match.h"
#include "screen/colour_scan.h"
#include "screen/colour_value.h"
#include "screen/non_black_bounds.h"
#include "screen/pixel_checksum.h"
#include "screen/pixel_rows.h"

namespace tw {
namespace {

// Width and height of an inclusive rectangle; false when it is empty or too
// large to name.
bool InclusiveSize(const Rect& rect, int32_t& w, int32_t& h) {
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left + 1;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top + 1;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
    w = static_cast<int32_t>(width);
    h = static_cast<int32_t>(height);
    return true;
}

Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

Rect Frame::WholeWindow(const Rect& screenRect) {
    return {0, 0, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top};
}

Rect Frame::WholeWindow(const Rect& screenRect, const DisplayScale& scale) {
    const Rect whole = WholeWindow(screenRect);
    if (scale.IsNative()) return whole;
    return {0, 0, scale.Length(whole.right + 1, scale.originX) - 1, scale.Length(whole.bottom + 1, scale.originY) - 1};
}

Frame::Frame(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part, FrameMemory memory,
             const DisplayScale& scale)
    : bitmaps_(&bitmaps),
      window_(window),
      screenRect_(screenRect),
      part_(part),
      scale_(scale),
      memory_(std::move(memory)),
      captured_(memory_.pixels != nullptr) {}

Frame Frame::Uncaptured(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part,
                        FrameMemory memory, const DisplayScale& scale) {
    Frame frame(bitmaps, window, screenRect, part, std::move(memory), scale);
    frame.captured_ = false;
    return frame;
}

bool Frame::Covers(const Rect& rect) const {
    if (!HasPicture()) return false;
    const Rect inside = Intersection(rect, WholeWindow(screenRect_, scale_));
    if (inside.left > inside.right || inside.top > inside.bottom) return true;
    return inside.left >= part_.left && inside.top >= part_.top && inside.right <= part_.right &&
           inside.bottom <= part_.bottom;
}

bool Frame::InsidePart(const Rect& rect) const {
    return rect.left >= part_.left && rect.top >= part_.top && rect.right <= part_.right &&
           rect.bottom <= part_.bottom && rect.left <= rect.right && rect.top <= rect.bottom;
}

bool Frame::RowsIn(const Rect& rect, PixelRows& out) const {
    out = PixelRows{};
    const CxImage* pixels = InsidePart(rect) ? Pixels() : nullptr;
    if (pixels == nullptr) return false;
    out = RowsOf(*pixels).Part(Rect{rect.left - part_.left, rect.top - part_.top, rect.right - part_.left,
                                    rect.bottom - part_.top});
    return !out.Empty();
}

bool Frame::CutPicture(const Rect& rect, CxImage& out) const {
    int32_t w = 0;
    int32_t h = 0;
    if (!InclusiveSize(rect, w, h)) return false;
    // A cut of the same size is made again in the block `out` already has.
    if ((out.Width() != w || out.Height() != h || out.BitsPerPixel() != 24 || out.HasPalette()) &&
        out.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, CxImage::kTypeNone) == nullptr) {
        return false;
    }
    // Cuts never look at the screen again: they all come from the one
    // capture, so they show the same instant. What it does not hold is black.
    const std::size_t stride = out.RowStride();
    for (int32_t y = 0; y < h; ++y) std::memset(out.RowFromTop(y), 0, stride);
    const CxImage* pixels = Pixels();
    const Rect inside = Intersection(rect, part_);
    if (pixels == nullptr || inside.left > inside.right || inside.top > inside.bottom) return true;
    const PixelRows from = RowsOf(*pixels);
    const std::size_t bytes = 3 * static_cast<std::size_t>(inside.right - inside.left + 1);
    for (int32_t y = inside.top; y <= inside.bottom; ++y) {
        std::memcpy(out.RowFromTop(y - rect.top) + 3 * static_cast<std::size_t>(inside.left - rect.left),
                    from.Row(y - part_.top) + 3 * static_cast<std::size_t>(inside.left - part_.left), bytes);
    }
    return true;
}

void Frame::Recolour(const ColourDrift& drift) {
    if (drift.IsIdentity() || Pixels() == nullptr) return;
    drift.Apply(*memory_.pixels);
}

FrameMemory Frame::TakeMemory() {
    captured_ = false;
    return std::move(memory_);
}

namespace {

// Reads `capture` into `pixels` as a 24-bit picture of `w` x `h` (one of that
// size overwritten in place); false when it is of another size or cannot be
// read so. `rows`: the buffer the window system's rows are read into.
bool ReadCapture(BitmapPort& bitmaps, BitmapId capture, int32_t w, int32_t h, BitmapBits& rows,
                 std::unique_ptr<CxImage>& pixels) {
    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    if (!bitmaps.BitmapInfo(capture, width, height, bits) || width != w || height != h) return false;
    if (!pixels) pixels = std::make_unique<CxImage>();
    if (!bitmaps.ReadBitmap(capture, rows) || rows.width != w || rows.height != h) return false;
    if (rows.bitsPerPixel != 24) {
        // A palette screen's capture: the colours it shows.
        return pixels->FromBitmap(bitmaps, capture) && pixels->ExpandPalette() && pixels->BitsPerPixel() == 24 &&
               !pixels->HasPalette();
    }
    if ((pixels->Width() != w || pixels->Height() != h || pixels->BitsPerPixel() != 24 || pixels->HasPalette()) &&
        pixels->Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, CxImage::kTypeNone) == nullptr) {
        return false;
    }
    // The window system's rows are the picture's own: 24-bit, bottom-up,
    // padded to 4 bytes.
    const std::size_t bytes = pixels->RowStride() * static_cast<std::size_t>(h);
    if (rows.rows.size() < bytes) return false;
    std::memcpy(pixels->Rows(0), rows.rows.data(), bytes);
    return true;
}

}  // namespace

Frame FrameFromCapture(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part,
                       BitmapId capture, FrameMemory memory) {
    // The bitmap is gone when this returns, read or not.
    const ScopedBitmap owned(bitmaps, capture);
    int32_t w = 0;
    int32_t h = 0;
    if (capture == 0 || !InclusiveSize(part, w, h) || !ReadCapture(bitmaps, capture, w, h, memory.band, memory.pixels)) {
        return Frame::Uncaptured(bitmaps, window, screenRect, part, std::move(memory));
    }
    return Frame(bitmaps, window, screenRect, part, std::move(memory));
}

Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window) {
    Rect rect;
    if (!windows.WindowRect(window, rect)) return Frame::Uncaptured(bitmaps, window, Rect{}, Frame::WholeWindow(Rect{}));
    const Rect whole = Frame::WholeWindow(rect);
    int32_t w = 0;
    int32_t h = 0;
    if (!InclusiveSize(rect, w, h) || int64_t{w} * h > kMaxFramePixels) {
        return Frame::Uncaptured(bitmaps, window, rect, whole);
    }
    return FrameFromCapture(bitmaps, window, rect, whole, CaptureScreenRect(bitmaps, rect));
}

Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part, Frame&& previous) {
    FrameMemory memory = previous.TakeMemory();
    Rect rect;
    const bool placed = windows.WindowRect(window, rect);
    const Rect taken = placed ? Intersection(part, Frame::WholeWindow(rect)) : Rect{};
    // No picture; the memory goes on to the next capture all the same.
    auto none = [&] { return Frame::Uncaptured(bitmaps, window, placed ? rect : Rect{}, taken, std::move(memory)); };
    int32_t w = 0;
    int32_t h = 0;
    if (!placed || !InclusiveSize(taken, w, h) || int64_t{w} * h > kMaxFramePixels) return none();
    if (!memory.pixels) memory.pixels = std::make_unique<CxImage>();
    CxImage& pixels = *memory.pixels;
    if ((pixels.Width() != w || pixels.Height() != h || pixels.BitsPerPixel() != 24 || pixels.HasPalette()) &&
        pixels.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, CxImage::kTypeNone) == nullptr) {
        return none();
    }
    const std::size_t stride = pixels.RowStride();
    // Under Wine's X11 driver a screen capture above about 100,000 pixels
    // costs ten times as much per pixel as a smaller one (measured: 300 x 300
    // in 1.2 ms of CPU, 399 x 309 in 7.2 ms), so a large part is taken in
    // bands below that.
    constexpr int64_t kBandPixels = 65536;
    const auto rowsPerBand = static_cast<int32_t>(std::max<int64_t>(1, kBandPixels / w));
    BitmapBits& band = memory.band;
    for (int32_t top = taken.top; top <= taken.bottom; top += rowsPerBand) {
        const int32_t bottom = std::min(taken.bottom, top + rowsPerBand - 1);
        const int32_t rows = bottom - top + 1;
        if (!bitmaps.CaptureScreenBits(rect.left + taken.left, rect.top + top, w, rows, band) ||
            band.bitsPerPixel != 24 || band.width != w || band.height != rows ||
            band.rows.size() < stride * static_cast<std::size_t>(rows)) {
            return none();
        }
        // The band's rows are the picture's rows from `top` to `bottom`,
        // stored in the same order: one copy from the lowest of them.
        std::memcpy(pixels.RowFromTop(bottom - taken.top), band.RowFromTop(rows - 1),
                    stride * static_cast<std::size_t>(rows));
        // A window closed or moved while its bands were taken leaves bands
        // of different things: no picture rather than a torn one.
        Rect now;
        if (!windows.WindowRect(window, now) || now != rect) return none();
    }
    return Frame(bitmaps, window, rect, taken, std::move(memory));
}

Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part) {
    return CaptureFrame(windows, bitmaps, window, part, Frame(bitmaps));
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

BitmapId CaptureScreenRect(BitmapPort& bitmaps, const Rect& rect) {
    int32_t w = 0;
    int32_t h = 0;
    if (!InclusiveSize(rect, w, h)) return 0;
    return bitmaps.CaptureScreen(rect.left, rect.top, w, h);
}

BitmapId LoadTemplate(BitmapPort& bitmaps, int resourceId) { return bitmaps.LoadBitmapResource(resourceId); }

BitmapDimensions BitmapSize(BitmapPort& bitmaps, BitmapId bitmap) {
    BitmapDimensions size;
    int bits = 0;
    if (!bitmaps.BitmapInfo(bitmap, size.width, size.height, bits)) return {};
    return size;
}

// ---- The members of CxImage that talk to the window system ---------------------

bool CxImage::FromBitmap(BitmapPort& desktop, BitmapId bitmap) {
    if (!Release()) return false;
    if (bitmap == 0) return false;

    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    if (!desktop.BitmapInfo(bitmap, width, height, bits) || width < 0 || height < 0) {
        width = 0;
        height = 0;
    }
    if (Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
               static_cast<uint32_t>(bits), kTypeNone) == nullptr) {
        return false;
    }

    // The window system delivers the rows in the picture's own format; any
    // other format counts as no rows delivered.
    BitmapBits delivered;
    std::size_t rowsDelivered = 0;
    if (desktop.ReadBitmap(bitmap, delivered) && delivered.bitsPerPixel == header_.bitsPerPixel &&
        delivered.width == header_.width) {
        rowsDelivered = std::min<std::size_t>(static_cast<std::size_t>(header_.height),
                                              delivered.rows.size() / rowStride_);
    }
    if (rowsDelivered == 0) {
        Release();
        SetLastError("GetDIBits failed");
        return false;
    }

    const std::size_t entries = std::min<std::size_t>(header_.coloursUsed, delivered.palette.size());
    for (std::size_t i = 0; i < entries; ++i) {
        SetPaletteColour(static_cast<uint32_t>(i), delivered.palette[i] & 0x00FFFFFFu);
    }
    const std::size_t copied = rowsDelivered * rowStride_;
    std::memcpy(firstRow_, delivered.rows.data(), copied);
    std::memset(firstRow_ + copied, 0, header_.imageSize - copied);
    return true;
}

bool CxImage::FromBitmapResource(BitmapPort& desktop, int resourceId) {
    if (!Release()) return false;
    BitmapBits delivered;
    if (!desktop.ReadBitmapResource(resourceId, delivered) || delivered.width <= 0 || delivered.height <= 0) {
        return false;
    }
    if (Create(static_cast<uint32_t>(delivered.width), static_cast<uint32_t>(delivered.height),
               static_cast<uint32_t>(delivered.bitsPerPixel), kTypeNone) == nullptr) {
        return false;
    }
    // As FromBitmap: rows in another format count as none delivered.
    if (static_cast<int>(header_.bitsPerPixel) != delivered.bitsPerPixel ||
        delivered.rows.size() < static_cast<std::size_t>(header_.height) * rowStride_) {
        Release();
        SetLastError("GetDIBits failed");
        return false;
    }
    const std::size_t entries = std::min<std::size_t>(header_.coloursUsed, delivered.palette.size());
    for (std::size_t i = 0; i < entries; ++i) {
        SetPaletteColour(static_cast<uint32_t>(i), delivered.palette[i] & 0x00FFFFFFu);
    }
    std::memcpy(firstRow_, delivered.rows.data(), static_cast<std::size_t>(header_.height) * rowStride_);
    return true;
}

BitmapId CxImage::ToBitmap(BitmapPort& desktop, BitmapKind kind) const {
    if (buffer_ == nullptr) return 0;
    BitmapBits bits;
    bits.width = header_.width;
    bits.height = header_.height;
    bits.bitsPerPixel = header_.bitsPerPixel;
    for (uint32_t i = 0; i < header_.coloursUsed; ++i) bits.palette.push_back(PaletteColour(i));
    bits.rows.assign(firstRow_, firstRow_ + header_.imageSize);

    const BitmapId section = desktop.BitmapFromBits(bits);
    if (kind == BitmapKind::Section || section == 0) return section;

    const BitmapId compatible = desktop.CreateBitmap(header_.width, header_.height);
    if (compatible != 0) {
        desktop.CopyBitmap(compatible, 0, 0, section, 0, 0, header_.width, header_.height);
    }
    desktop.DeleteBitmap(section);
    return compatible;
}

BitmapId MaskColour(BitmapPort& bitmaps, BitmapId bitmap, ColourRef colour, ColourRef background,
                    int32_t tolerance, bool& anyMatched) {
    CxImage image;
    image.FromBitmap(bitmaps, bitmap);
    int32_t count = 0;
    if (image.HasPalette()) {
        const RgbQuad ink = ToRgbQuad(colour);
        const RgbQuad paper = ToRgbQuad(background);
        for (int32_t y = 0; y < image.Height(); ++y) {
            for (int32_t x = 0; x < image.Width(); ++x) {
                const bool match = QuadMatches(image.ColourAt(x, y), colour, tolerance);
                if (match) ++count;
                image.SetColourAt(x, y, match ? ink : paper);
            }
        }
    } else {
        count = MaskColourIn(image, colour, background, tolerance);
    }
    anyMatched = count > 0;
    return image.ToBitmap(bitmaps);
}

bool FindColourPixel(BitmapPort& bitmaps, BitmapId bitmap, ColourRef colour, int32_t tolerance, int32_t x0,
                     int32_t y0, int32_t x1, int32_t y1, bool fromBottom, Point& point) {
    CxImage image;
    image.FromBitmap(bitmaps, bitmap);
    image.ExpandPalette();
    return FindColourPixelIn(RowsOf(image), colour, tolerance, x0, y0, x1, y1, fromBottom, point);
}

Rect NonBlackBounds(BitmapPort& bitmaps, BitmapId bitmap) {
    CxImage image;
    image.FromBitmap(bitmaps, bitmap);
    if (image.HasPalette()) return kNoRect;
    return PixelBounds(RowsOf(image), [](const uint8_t* p) { return (p[0] | p[1] | p[2]) != 0; }).value_or(kNoRect);
}

bool PixelChecksum(BitmapPort& bitmaps, BitmapId bitmap, uint32_t& value) {
    CxImage image;
    image.FromBitmap(bitmaps, bitmap);
    value = kChecksumStart;
    if (image.HasPalette()) return true;
    if (image.Rows(0) == nullptr) return false;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(image.Width());
    for (int32_t y = 0; y < image.Height(); ++y) value = ChecksumBytes(value, image.RowFromTop(y), rowBytes);
    return true;
}

bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path, std::string* failure) {
    CxImage image(CxImage::kTypeNone);
    image.FromBitmap(bitmaps, bitmap);
    if (image.SaveAs(path, CxImage::kTypeBmp)) return true;
    // A file that cannot be opened leaves no text of the picture's own.
    if (failure != nullptr) *failure = *image.LastError() != '\0' ? image.LastError() : "the file cannot be opened";
    return false;
}

void OutlineRegion(BitmapPort& bitmaps, WindowId window, const Rect& rect) {
    bitmaps.OutlineOnWindow(window, rect, kOutlineColour);
}

BitmapId LookBitmaps::LoadBitmapResource(int resourceId) {
    const auto it = pictures_.find(resourceId);
    if (it == pictures_.end()) return inner_.LoadBitmapResource(resourceId);
    return inner_.BitmapFromBits(it->second);
}

bool LookBitmaps::ReadBitmapResource(int resourceId, BitmapBits& out) {
    const auto it = pictures_.find(resourceId);
    if (it == pictures_.end()) return inner_.ReadBitmapResource(resourceId, out);
    // A look's picture is already the 24-bit rows a bitmap made from it reads back as.
    out = it->second;
    return true;
}

const CxImage& TemplateSet::Picture(int resource) {
    const uint64_t now = source_.ResourceGeneration();
    if (now != generation_) {
        pictures_.clear();
        generation_ = now;
    }
    std::unique_ptr<CxImage>& picture = pictures_[resource];
    if (!picture) {
        picture = std::make_unique<CxImage>();
        if (picture->FromBitmapResource(source_, resource)) picture->ExpandPalette();
    }
    return *picture;
}

}  // namespace tw
