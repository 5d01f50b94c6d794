#include "screen/capture.h"

#include <algorithm>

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
