// The seam between the assistant and the window system.
//
// Everything the program takes from the desktop goes through `Desktop`: the
// windows and their state, screen captures and window-system bitmaps, mouse
// and key input, time, timers and message pumping, and a few shell services.
// `platform/win32` implements it with the real API; `platform/sim` implements
// it as a simulated desktop on a virtual clock for native tests.
//
// Conventions:
//  - Handles are opaque integers; 0 means "none".
//  - Window rectangles are what the window system reports: screen pixels,
//    right and bottom exclusive (like a Win32 RECT).
//  - Colours are window-system colour values: red in the lowest byte, then
//    green, then blue.
//  - Nothing here throws; failures are reported through return values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "platform/profile_store.h"

namespace tw {

using WindowId = std::uintptr_t;
using BitmapId = std::uintptr_t;

// Window-system colour value: 0x00BBGGRR.
using ColourRef = uint32_t;

enum class MouseButton { Left, Right };

// Virtual key codes the program uses (same values as on Windows).
namespace vk {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int Control = 0x11;
constexpr int Num0 = 0x30;
constexpr int Numpad0 = 0x60;
}  // namespace vk

// Pixels of a window-system bitmap as a bottom-up device-independent picture:
// the layout of a packed Windows bitmap's pixel rows.
struct BitmapBits {
    int32_t width = 0;
    int32_t height = 0;
    int bitsPerPixel = 24;             // 1, 4, 8 or 24
    std::vector<uint32_t> palette;     // 0x00RRGGBB palette entries (blue lowest), only below 24 bits
    std::vector<uint8_t> rows;         // bottom row first, each row padded to 4 bytes
};

// Receives the timers armed with Desktop::SetTimer.
class TimerTarget {
public:
    virtual ~TimerTarget() = default;
    virtual void OnTimer(unsigned id) = 0;
    // The window that owns the timers on a real desktop (0 where not needed).
    virtual WindowId TimerWindow() const { return 0; }
};

class Desktop : public ProfileStore {
public:
    ~Desktop() override = default;

    // ---- Windows ---------------------------------------------------------
    // Top-level windows in stacking order, topmost first.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // Every descendant of a window (children at every depth) in the window
    // system's enumeration order.
    virtual std::vector<WindowId> DescendantWindows(WindowId window) = 0;
    virtual WindowId DesktopWindow() = 0;
    virtual bool IsWindow(WindowId window) = 0;
    virtual bool IsWindowVisible(WindowId window) = 0;
    virtual bool IsMinimised(WindowId window) = 0;
    // Title and class name as read into a buffer of `bufferChars` characters
    // (so at most bufferChars - 1 come back).
    virtual std::string WindowTitle(WindowId window, int bufferChars) = 0;
    virtual std::string WindowClassName(WindowId window, int bufferChars) = 0;
    // Outer rectangle (frame included) in screen pixels; false for a window
    // that does not exist.
    virtual bool WindowRect(WindowId window, Rect& out) = 0;
    virtual WindowId ParentWindow(WindowId window) = 0;
    virtual WindowId WindowFromPoint(Point screenPoint) = 0;
    virtual WindowId ForegroundWindow() = 0;
    virtual bool SetForegroundWindow(WindowId window) = 0;

    // ---- Bitmaps and capture ----------------------------------------------
    // A display-compatible bitmap holding the screen rectangle at (x, y) of
    // w x h pixels, as the screen shows it now (covering windows included).
    virtual BitmapId CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    // A new display-compatible bitmap of w x h (contents undefined).
    virtual BitmapId CreateBitmap(int32_t w, int32_t h) = 0;
    // Copies w x h pixels from (sx, sy) of src to (dx, dy) of dst; the parts
    // outside either bitmap are not copied.
    virtual void CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                            int32_t sy, int32_t w, int32_t h) = 0;
    // Width, height and bits per pixel; false for an invalid bitmap.
    virtual bool BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) = 0;
    // The bitmap's pixels as a device-independent picture of the bitmap's own
    // depth above 8 bits as 24-bit, palette depths as they are.
    virtual bool ReadBitmap(BitmapId bitmap, BitmapBits& out) = 0;
    // A new bitmap made from device-independent pixels (a DIB section on Win32).
    virtual BitmapId BitmapFromBits(const BitmapBits& bits) = 0;
    virtual void DeleteBitmap(BitmapId bitmap) = 0;
    // A bitmap resource of the program's own module, by number; 0 if missing.
    virtual BitmapId LoadBitmapResource(int resourceId) = 0;
    // Draws the connected outline through the rectangle's four corners
    // (window pixels, edges inclusive) directly onto the window's area of the
    // screen with a 1-pixel pen of the given colour.
    virtual void OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) = 0;

    // ---- Input -------------------------------------------------------------
    // One absolute move to a normalised position (0..65535 on each axis).
    virtual void SendMouseMove(int32_t normalisedX, int32_t normalisedY) = 0;
    virtual void SendMouseButton(MouseButton button, bool down) = 0;
    virtual void SendKey(int virtualKey, bool down) = 0;
    // Asynchronous key state: true while the key (or mouse button) is down.
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual Point CursorPos() = 0;
    virtual int32_t ScreenWidth() = 0;
    virtual int32_t ScreenHeight() = 0;
    virtual bool MouseButtonsSwapped() = 0;

    // ---- Time and messages ------------------------------------------------
    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Removes, translates and dispatches every message waiting for the calling
    // thread (timers included).
    virtual void PumpMessages() = 0;
    // (Re)arms timer `id` of `target` with a period of `ms`.
    virtual void SetTimer(TimerTarget& target, unsigned id, uint32_t ms) = 0;
    virtual void KillTimer(TimerTarget& target, unsigned id) = 0;

    // ---- Shell services -----------------------------------------------------
    // Full path of the running executable ("C:\\dir\\prog.exe").
    virtual std::string ModulePath() = 0;
    // Private-profile (INI) access: the ProfileStore port.
    // Starts playing a sound file asynchronously; false when it cannot.
    virtual bool PlaySoundFile(const std::string& path) = 0;
    // Downloads `url` to the file `path`; true on success.
    virtual bool DownloadToFile(const std::string& url, const std::string& path) = 0;
    virtual void ForgetCachedUrl(const std::string& url) = 0;
    // Opens a document or address with its associated program.
    virtual bool ShellOpen(const std::string& target) = 0;
};

// The process-wide desktop every free function of the program works on.
// Set once at start-up (the real one) or per test (a simulated one).
Desktop& CurrentDesktop();
void SetCurrentDesktop(Desktop* desktop);

// Installs a desktop for a scope and restores the previous one afterwards.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop& desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    Desktop* previous_;
};

}  // namespace tw
