#include "screen/capture.h"

namespace tw {
namespace {

BitmapId g_windowCapture = 0;

}  // namespace

void CaptureWindow(WindowId window) {
    Desktop& desktop = CurrentDesktop();
    Rect rect;
    const bool known = desktop.WindowRect(window, rect);
    DeleteWindowCapture();
    if (known) g_windowCapture = CaptureRegion(desktop.DesktopWindow(), rect);
}

BitmapId WindowCapture() { return g_windowCapture; }

void DeleteWindowCapture() {
    if (g_windowCapture != 0) CurrentDesktop().DeleteBitmap(g_windowCapture);
    g_windowCapture = 0;
}

BitmapId CaptureRegion(WindowId window, const Rect& rect) {
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left + 1;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top + 1;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return 0;
    const auto w = static_cast<int32_t>(width);
    const auto h = static_cast<int32_t>(height);

    Desktop& desktop = CurrentDesktop();
    if (window == desktop.DesktopWindow()) return desktop.CaptureScreen(rect.left, rect.top, w, h);

    // Cuts for the analysis never look at the screen again: they all come from
    // the one capture, so they show the same instant.
    const BitmapId cut = desktop.CreateBitmap(w, h);
    if (cut != 0 && g_windowCapture != 0) {
        desktop.CopyBitmap(cut, 0, 0, g_windowCapture, rect.left, rect.top, w, h);
    }
    return cut;
}

BitmapId LoadTemplate(int resourceId) { return CurrentDesktop().LoadBitmapResource(resourceId); }

BitmapDimensions BitmapSize(BitmapId bitmap) {
    BitmapDimensions size;
    int bits = 0;
    if (!CurrentDesktop().BitmapInfo(bitmap, size.width, size.height, bits)) return {};
    return size;
}

}  // namespace tw
