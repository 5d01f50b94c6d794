// Window enumeration and state.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/callback_boundary.h"
#include "platform/win32/handle_ids.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop.h"

namespace tw::win32 {
namespace {

// Out of memory ends the enumeration with the windows collected so far.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) noexcept {
    return GuardedCall(
        "window enumeration",
        [&] {
            reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToWindowId(window));
            return TRUE;
        },
        [] { return FALSE; });
}

// Reads a window text through `read` into a buffer of `bufferChars`
// characters, so at most bufferChars - 1 come back.
template <typename Reader>
std::string ReadIntoBuffer(int bufferChars, Reader read) {
    if (bufferChars <= 0) return {};
    // A buffer of UTF-16 characters, as the window system counts them.
    std::wstring buffer(static_cast<size_t>(bufferChars), L'\0');
    int length = read(buffer.data(), bufferChars);
    if (length < 0) length = 0;
    if (length >= bufferChars) length = bufferChars - 1;
    buffer.resize(static_cast<size_t>(length));
    return Utf8FromUtf16(buffer);
}

}  // namespace

std::vector<WindowId> Win32Desktop::TopLevelWindows() {
    std::vector<WindowId> windows;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

namespace {

// Shown top-level windows of this process other than tooltips.
BOOL CALLBACK CollectOwnShownWindow(HWND window, LPARAM list) noexcept {
    return GuardedCall(
        "window enumeration",
        [&] {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window)) return TRUE;
            wchar_t className[32] = {};
            ::GetClassNameW(window, className, 32);
            if (::lstrcmpiW(className, TOOLTIPS_CLASSW) == 0) return TRUE;
            reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToWindowId(window));
            return TRUE;
        },
        [] { return FALSE; });
}

}  // namespace

std::vector<WindowId> Win32Desktop::OwnShownWindows() {
    std::vector<WindowId> windows;
    ::EnumWindows(&CollectOwnShownWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool Win32Desktop::HasTopLevelWindow(const std::string& className, const std::string& title) {
    // The window system compares the class itself, so only windows of that
    // class are asked for their title.
    return ::FindWindowW(Utf16FromUtf8(className).c_str(), Utf16FromUtf8(title).c_str()) != nullptr;
}

std::vector<WindowId> Win32Desktop::DescendantWindows(WindowId window) {
    std::vector<WindowId> windows;
    // EnumChildWindows already walks the children of children.
    if (window != 0) ::EnumChildWindows(ToHwnd(window), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

WindowId Win32Desktop::DesktopWindow() { return ToWindowId(::GetDesktopWindow()); }

bool Win32Desktop::IsWindow(WindowId window) { return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32Desktop::IsWindowVisible(WindowId window) {
    return window != 0 && ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32Desktop::IsMinimised(WindowId window) {
    if (window == 0) return false;
    HWND hwnd = ToHwnd(window);
    return ::IsIconic(hwnd) != FALSE || (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0;
}

std::string Win32Desktop::WindowTitle(WindowId window, int bufferChars) {
    return ReadIntoBuffer(bufferChars, [&](wchar_t* buffer, int size) {
        return ::GetWindowTextW(ToHwnd(window), buffer, size);
    });
}

std::string Win32Desktop::WindowClassName(WindowId window, int bufferChars) {
    return ReadIntoBuffer(bufferChars, [&](wchar_t* buffer, int size) {
        return ::GetClassNameW(ToHwnd(window), buffer, size);
    });
}

bool Win32Desktop::WindowRect(WindowId window, Rect& out) {
    RECT rect{};
    if (window == 0 || !::GetWindowRect(ToHwnd(window), &rect)) return false;
    out = Rect{rect.left, rect.top, rect.right, rect.bottom};
    return true;
}

WindowId Win32Desktop::ParentWindow(WindowId window) {
    return window == 0 ? 0 : ToWindowId(::GetParent(ToHwnd(window)));
}

WindowId Win32Desktop::WindowFromPoint(Point screenPoint) {
    POINT point{screenPoint.x, screenPoint.y};
    return ToWindowId(::WindowFromPoint(point));
}

WindowId Win32Desktop::ForegroundWindow() { return ToWindowId(::GetForegroundWindow()); }

bool Win32Desktop::SetForegroundWindow(WindowId window) {
    return window != 0 && ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

}  // namespace tw::win32
