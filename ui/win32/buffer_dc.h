// Double-buffered painting of one WM_PAINT: drawing goes to an off-screen
// bitmap of the client size, which is copied to the window in one step when
// the object ends, so a view that repaints several times a second does not
// flicker.
//
//   case WM_PAINT: {
//       tw::CBufferDC dc(hwnd);
//       FillRect(dc.Get(), &rect, brush);   // lands in the buffer
//       ...
//   }                                      // buffer → window, EndPaint
#pragma once

#include <windows.h>

#include <optional>

#include "ui/win32/dlg/gdi.h"

namespace tw {

class CBufferDC {
public:
    explicit CBufferDC(HWND window);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // Where to draw: the off-screen buffer; the window's paint context if no
    // buffer could be made; nullptr if painting could not begin at all.
    HDC Get() const;
    bool IsBuffered() const { return selected_.has_value(); }
    const RECT& ClientRect() const { return client_; }

private:
    dlg::PaintDC paint_;
    RECT client_{};
    std::optional<dlg::MemoryDC> memory_;
    dlg::Bitmap offscreen_;
    std::optional<dlg::SelectObjectGuard> selected_;
};

}  // namespace tw
