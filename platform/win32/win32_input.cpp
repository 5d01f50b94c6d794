// Synthetic input, input state, screen metrics, time and the message pump.
#include <windows.h>

#include "platform/win32/handle_ids.h"
#include "platform/win32/win32_desktop.h"

namespace tw::win32 {
namespace {

// One event per SendInput call, as a user's device would deliver them; false
// when it was refused (another desktop in front, a window of higher
// integrity).
bool SendOne(INPUT& input) { return ::SendInput(1, &input, sizeof(INPUT)) == 1; }

bool SendMouseEvent(LONG dx, LONG dy, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    // Tells the player's mouse hook the event is the program's own.
    input.mi.dwExtraInfo = kOwnInputTag;
    return SendOne(input);
}

DWORD ButtonFlag(MouseButton button, bool down) {
    if (button == MouseButton::Left) return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
}

}  // namespace

void Win32Desktop::WatchPlayerMouse(bool on) {
    if (on && !mouseHook_) {
        mouseHook_ = std::make_unique<PlayerMouseHook>();
        // Without the hook the player's taking the mouse back goes unseen:
        // say so once (the reason from the hook's thread).
        constexpr DWORD kHookWaitMs = 500;
        const bool hooked = mouseHook_->WaitUntilTried(kHookWaitMs);
        if (!hooked) ::SetLastError(mouseHook_->InstallError());
        Check(hooked, "SetWindowsHookExW");
    } else if (!on) {
        mouseHook_.reset();
    }
}

PlayerMouse Win32Desktop::PlayerMouseState() { return mouseHook_ ? mouseHook_->State() : PlayerMouse{}; }

bool Win32Desktop::RegisterHotKey(HotKeyTarget& target, int id, int virtualKey) {
    return ::RegisterHotKey(ToHwnd(target.HotKeyWindow()), id, MOD_NOREPEAT, static_cast<UINT>(virtualKey)) != FALSE;
}

void Win32Desktop::UnregisterHotKey(HotKeyTarget& target, int id) { ::UnregisterHotKey(ToHwnd(target.HotKeyWindow()), id); }

void Win32Desktop::SendMouseMove(int32_t normalisedX, int32_t normalisedY) {
    // Normalised over the virtual screen. With one monitor that is the
    // primary screen, which a plain absolute move covers (under Wine the
    // virtual-desktop flag there made the game's reading lag one shot behind
    // its clicks); with several, the flag spreads the range over all of them.
    DWORD flags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const Rect screen = VirtualScreen();
    if (screen != Rect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)})
        flags |= MOUSEEVENTF_VIRTUALDESK;
    Check(SendMouseEvent(normalisedX, normalisedY, flags), "SendInput");
}

void Win32Desktop::SendMouseButton(MouseButton button, bool down) {
    Check(SendMouseEvent(0, 0, ButtonFlag(button, down)), "SendInput");
}

void Win32Desktop::SendKey(int virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    // Programs that look at scan codes see the key a keyboard would send.
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Check(SendOne(input), "SendInput");
}

bool Win32Desktop::IsKeyDown(int virtualKey) {
    return (static_cast<unsigned short>(::GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

Point Win32Desktop::CursorPos() {
    POINT point{};
    if (!::GetCursorPos(&point)) return kNoPoint;
    return Point{point.x, point.y};
}

Rect Win32Desktop::VirtualScreen() {
    const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int32_t top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return Rect{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool Win32Desktop::IsOnMonitor(Point screen) {
    return ::MonitorFromPoint(POINT{screen.x, screen.y}, MONITOR_DEFAULTTONULL) != nullptr;
}
bool Win32Desktop::MouseButtonsSwapped() { return ::GetSystemMetrics(SM_SWAPBUTTON) != 0; }

uint32_t Win32Desktop::TickCount() { return ::GetTickCount(); }
void Win32Desktop::Sleep(uint32_t ms) { ::Sleep(ms); }

void Win32Desktop::PumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit request belongs to the thread's main loop: put it back
            // for that loop instead of swallowing it here.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void Win32Desktop::SetTimer(TimerTarget& target, unsigned id, uint32_t ms) {
    Check(timers_.Arm(target, id, ms), "SetTimer");
}

void Win32Desktop::KillTimer(TimerTarget& target, unsigned id) { timers_.Disarm(target, id); }

}  // namespace tw::win32
