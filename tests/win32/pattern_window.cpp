/*
 * Shows a top-level window whose pixels follow a fixed formula and logs the input that reaches it.
 * The constructor hands its object to window creation, Procedure stores that pointer in the
 * window's user data, and later messages find the object through it. Posted input arrives only
 * while the creating thread pumps messages, so a test must pump before it looks at the log.
 */
#include "tests/win32/pattern_window.h"

#include <windowsx.h>

#include "platform/win32/scoped_handles.h"

namespace tw::wintest {

// Each channel wraps at 256, so the picture repeats every 256 pixels along both axes. Pixel (1, 0)
// gives red 22, green 3 and blue 3.
COLORREF PatternColour(int x, int y) {
    // Every channel depends on the position, so a picture shifted by one
    // pixel in any direction differs everywhere.
    return RGB((x * 5 + 17) & 0xFF, (y * 7 + 3) & 0xFF, (x * 3 + y * 11) & 0xFF);
}

const char* PatternWindow::ClassName() { return "TwPatternTestWindow"; }

PatternWindow::PatternWindow(const char* title, int x, int y, int width, int height) {
    // The static runs the registration once however many windows are made; a failure is remembered
    // too and leaves later windows null.
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &PatternWindow::Procedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
        wc.lpszClassName = ClassName();
        return ::RegisterClassExA(&wc) != 0;
    }();
    if (!registered) return;
    window_ = ::CreateWindowExA(0, ClassName(), title, WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                                nullptr, ::GetModuleHandleA(nullptr), this);
    if (window_ == nullptr) return;
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::UpdateWindow(window_);
}

PatternWindow::~PatternWindow() {
    if (window_ != nullptr) ::DestroyWindow(window_);
}

POINT PatternWindow::ClientOrigin() const {
    POINT origin{0, 0};
    ::ClientToScreen(window_, &origin);
    return origin;
}

SIZE PatternWindow::ClientSize() const {
    RECT client{};
    ::GetClientRect(window_, &client);
    return SIZE{client.right, client.bottom};
}

// UpdateWindow sends WM_PAINT straight to Procedure, so the pattern is drawn before this returns.
void PatternWindow::Redraw() {
    ::InvalidateRect(window_, nullptr, FALSE);
    ::UpdateWindow(window_);
}

// Returns the oldest match. The pointer is into received_, so a new message or ClearReceived can
// invalidate it.
const ReceivedMessage* PatternWindow::Find(UINT message) const {
    for (const ReceivedMessage& m : received_) {
        if (m.message == message) return &m;
    }
    return nullptr;
}

void PatternWindow::Paint() {
    const tw::win32::PaintDC paint(window_);
    HDC dc = paint.Get();
    const SIZE size = ClientSize();
    if (size.cx > 0 && size.cy > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF c = PatternColour(x, y);
                // COLORREF keeps red in the low byte while a 32-bit DIB pixel keeps blue there, so
                // the two are swapped: pixel (1, 0) goes from 0x00030316 to 0x00160303.
                pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)] =
                    (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
                    GetBValue(c);
            }
        }
        ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy), 0, 0, 0,
                            static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    }
}

LRESULT CALLBACK PatternWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages sent before WM_NCCREATE find no pointer and go to DefWindowProcA.
    auto* self = reinterpret_cast<PatternWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            // The constructor sets window_ only when CreateWindowExA returns, and Paint needs it
            // even for an earlier paint.
            self->window_ = window;
            self->Paint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            self->received_.push_back(
                ReceivedMessage{message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            self->received_.push_back(ReceivedMessage{message, wParam, 0, 0});
            break;
        case WM_TIMER:
            ++self->timerMessages_;
            break;
        case WM_NCDESTROY:
            ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            // Clearing the handle keeps the destructor from destroying a window that is already
            // gone.
            self->window_ = nullptr;
            break;
        default:
            break;
        }
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace tw::wintest
