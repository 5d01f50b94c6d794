#include "screen/capture.h"

#include <algorithm>
#include <cstring>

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

bool Frame::Covers(const Rect& rect) const {
    if (!picture_) return false;
    const Rect inside = Intersection(rect, WholeWindow(screenRect_));
    if (inside.left > inside.right || inside.top > inside.bottom) return true;
    return inside.left >= part_.left && inside.top >= part_.top && inside.right <= part_.right &&
           inside.bottom <= part_.bottom;
}

BitmapId Frame::Cut(const Rect& rect) const {
    int32_t w = 0;
    int32_t h = 0;
    if (!InclusiveSize(rect, w, h)) return 0;
    // Cuts for the analysis never look at the screen again: they all come from
    // the one capture, so they show the same instant.
    const BitmapId cut = bitmaps_->CreateBitmap(w, h);
    if (cut != 0 && picture_) {
        bitmaps_->CopyBitmap(cut, 0, 0, picture_.Get(), rect.left - part_.left, rect.top - part_.top, w, h);
    }
    return cut;
}

bool Frame::CutPicture(const Rect& rect, CxImage& out) const {
    if (!pixelsRead_ && picture_) {
        pixelsRead_ = true;
        auto pixels = std::make_unique<CxImage>();
        if (pixels->FromBitmap(*bitmaps_, picture_.Get()) && pixels->BitsPerPixel() == 24 && !pixels->HasPalette()) {
            pixels_ = std::move(pixels);
        }
    }
    const bool inside = rect.left >= part_.left && rect.top >= part_.top && rect.right <= part_.right &&
                        rect.bottom <= part_.bottom && rect.left <= rect.right && rect.top <= rect.bottom;
    if (!pixels_ || !inside || pixels_->Width() != part_.right - part_.left + 1 ||
        pixels_->Height() != part_.bottom - part_.top + 1) {
        const ScopedBitmap cut(*bitmaps_, Cut(rect));
        return out.FromBitmap(*bitmaps_, cut.Get());
    }
    const auto w = static_cast<uint32_t>(rect.right - rect.left + 1);
    const auto h = static_cast<uint32_t>(rect.bottom - rect.top + 1);
    if (!out.Release() || out.Create(w, h, 24, CxImage::kTypeNone) == nullptr) return false;
    // Rows are stored bottom-up in both pictures.
    const int32_t fromBottom = part_.bottom - rect.bottom;
    const std::size_t offset = 3 * static_cast<std::size_t>(rect.left - part_.left);
    for (uint32_t r = 0; r < h; ++r) {
        uint8_t* row = out.Rows(static_cast<int32_t>(r));
        std::memcpy(row, pixels_->Rows(fromBottom + static_cast<int32_t>(r)) + offset, 3 * std::size_t{w});
        std::memset(row + 3 * std::size_t{w}, 0, out.RowStride() - 3 * std::size_t{w});
    }
    return true;
}

Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window) {
    Rect rect;
    if (!windows.WindowRect(window, rect)) return Frame(bitmaps, window, Rect{}, 0);
    return Frame(bitmaps, window, rect, CaptureScreenRect(bitmaps, rect));
}

Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part) {
    Rect rect;
    if (!windows.WindowRect(window, rect)) return Frame(bitmaps, window, Rect{}, 0);
    const Rect taken = Intersection(part, Frame::WholeWindow(rect));
    const Rect onScreen{rect.left + taken.left, rect.top + taken.top, rect.left + taken.right,
                        rect.top + taken.bottom};
    return Frame(bitmaps, window, rect, taken, CaptureScreenRect(bitmaps, onScreen));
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

}  // namespace tw
