#include "ui/win32/dlg/window.h"

#include <commctrl.h>

#include "platform/win32/callback_boundary.h"
#include "platform/win32/wide_text.h"

namespace tw::dlg {
namespace {
constexpr UINT_PTR kSubclassId = 1;
// The bound object is also kept as a window property, so that FromHandle
// finds it without comctl32's subclass lookup (not exported by name
// everywhere).
constexpr const wchar_t* kObjectProperty = L"tw.dlg.Window";
}  // namespace

// Without this the window would keep calling SubclassProc with a pointer to a destroyed object.
Window::~Window() { Detach(); }

bool Window::Attach(HWND window) {
    if (hwnd_ != nullptr || window == nullptr || FromHandle(window) != nullptr) return false;
    if (!SetPropW(window, kObjectProperty, this)) return false;
    if (!SetWindowSubclass(window, &Window::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        RemovePropW(window, kObjectProperty);
        return false;
    }
    hwnd_ = window;
    OnAttached();
    return true;
}

void Window::Detach() noexcept {
    if (hwnd_ == nullptr) return;
    RemoveWindowSubclass(hwnd_, &Window::SubclassProc, kSubclassId);
    RemovePropW(hwnd_, kObjectProperty);
    hwnd_ = nullptr;
}

Window* Window::FromHandle(HWND window) {
    return window != nullptr ? static_cast<Window*>(GetPropW(window, kObjectProperty)) : nullptr;
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR ref) noexcept {
    auto* self = reinterpret_cast<Window*>(ref);
    if (msg == WM_NCDESTROY) {
        // Unbinds while the handle is still valid, then passes the message on. HandleMessage does
        // not see WM_NCDESTROY.
        self->Detach();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return win32::GuardedCall(
        "subclassed window",
        [&] {
            LRESULT result = 0;
            return self->HandleMessage(msg, wp, lp, result) ? result : DefSubclassProc(hwnd, msg, wp, lp);
        },
        [&] { return DefSubclassProc(hwnd, msg, wp, lp); });
}

bool Window::HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Window::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Lets a HandleMessage override run the original behaviour first and then add to it.
    // DefSubclassProc continues the subclass chain, so call this only while handling a message.
    return hwnd_ != nullptr ? DefSubclassProc(hwnd_, msg, wp, lp) : 0;
}

bool Window::OnDrawItem(const DRAWITEMSTRUCT&) { return false; }

RECT Window::ClientRect() const {
    RECT rect{};
    if (hwnd_ != nullptr) GetClientRect(hwnd_, &rect);
    return rect;
}

void Window::Invalidate(bool erase) const {
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
}

void Window::Update() const {
    if (hwnd_ != nullptr) UpdateWindow(hwnd_);
}

void Window::Show(bool show) const {
    if (hwnd_ != nullptr) ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
}

std::string Window::Text() const {
    if (hwnd_ == nullptr) return {};
    return win32::WindowTextUtf8(hwnd_);
}

void Window::SetText(const std::string& text) const {
    if (hwnd_ != nullptr) SetWindowTextW(hwnd_, win32::Utf16FromUtf8(text).c_str());
}

LONG_PTR Window::Style() const { return hwnd_ != nullptr ? GetWindowLongPtrA(hwnd_, GWL_STYLE) : 0; }

void Window::SetStyle(LONG_PTR style) const {
    // Changes to frame styles show only after SetWindowPos with SWP_FRAMECHANGED.
    if (hwnd_ != nullptr) SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
}

HWND Window::OwnerOrParent() const {
    if (hwnd_ == nullptr) return nullptr;
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    // A child window has no owner, so its parent is returned.
    return owner != nullptr ? owner : GetParent(hwnd_);
}

bool Window::HasCapture() const { return hwnd_ != nullptr && GetCapture() == hwnd_; }

void Window::CaptureMouse() const {
    if (hwnd_ != nullptr) SetCapture(hwnd_);
}

void Window::ReleaseMouse() const {
    // Releases only this window's own capture, leaving one held by another window alone.
    if (HasCapture()) ReleaseCapture();
}

LRESULT Window::Send(UINT msg, WPARAM wp, LPARAM lp) const {
    return hwnd_ != nullptr ? SendMessageW(hwnd_, msg, wp, lp) : 0;
}

}  // namespace tw::dlg
