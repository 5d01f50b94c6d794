#include "ui/win32/buffer_dc.h"

namespace tw {

CBufferDC::CBufferDC(HWND window) : paint_(window) {
    GetClientRect(window, &client_);
    if (!paint_) return;
    memory_.emplace(paint_.Get());
    if (!*memory_) return;
    offscreen_.Reset(CreateCompatibleBitmap(paint_.Get(), client_.right - client_.left, client_.bottom - client_.top));
    if (!offscreen_) return;
    selected_.emplace(memory_->Get(), offscreen_.Get());
    if (!selected_->Selected()) selected_.reset();
}

CBufferDC::~CBufferDC() {
    if (IsBuffered()) {
        BitBlt(paint_.Get(), 0, 0, client_.right - client_.left, client_.bottom - client_.top, memory_->Get(), 0, 0,
               SRCCOPY);
    }
    // Members go in reverse: old bitmap back, buffer deleted, memory context
    // deleted, then EndPaint.
}

HDC CBufferDC::Get() const { return IsBuffered() ? memory_->Get() : paint_.Get(); }

}  // namespace tw
