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

#include "platform/win32/scoped_handles.h"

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
    win32::PaintDC paint_;
    RECT client_{};
    std::optional<win32::MemoryDC> memory_;
    win32::Bitmap offscreen_;
    std::optional<win32::SelectObjectGuard> selected_;
};

}  // namespace tw
