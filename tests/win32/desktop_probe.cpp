/*
 * Lets a test wait while messages flow, read the screen, send mouse input, count GDI objects and
 * paint bitmaps. A ScreenShot copies its area once, in the constructor, so later reads see a fixed
 * picture addressed in screen coordinates; ScreenPixel and SaveScreen build on it. The waits
 * dispatch the calling thread's messages, so windows of that thread keep working meanwhile. The
 * bitmap makers return raw handles that the caller must delete.
 */
#include "tests/win32/desktop_probe.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32/scoped_handles.h"

namespace tw::wintest {

void PumpFor(DWORD ms, HWND dialog) {
    PumpUntil([] { return false; }, ms, dialog);
}

// The queue is drained before each test of done, so done sees the effects of those messages. Even
// with ms 0 there is one full pass.
bool PumpUntil(const std::function<bool()>& done, DWORD ms, HWND dialog) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // IsDialogMessageA has already processed a message it accepts, so dispatching it again
            // would handle it twice. IsWindow is asked each time because an earlier message may
            // have destroyed the dialog.
            if (dialog != nullptr && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start >= ms) return done();
        // The 5 ms limit keeps done polled when it depends on another process, which may send this
        // queue nothing.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

ScreenShot::ScreenShot(RECT area)
    : area_(area), width_(area.right - area.left), height_(area.bottom - area.top) {
    // An empty or inverted area leaves no pixels, and At then treats every point as outside.
    pixels_.assign(static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0)), 0);
    if (pixels_.empty()) return;
    win32::WindowDC screen(nullptr);
    win32::MemoryDC memory(screen.Get());
    win32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), width_, height_));
    {
        // The block ends the selection before GetDIBits, which needs a bitmap that is not selected
        // into a DC.
        win32::SelectObjectGuard selected(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width_, height_, screen.Get(), area.left, area.top, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row has no padding, so rows lie in pixels_ exactly width_ apart.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
}

COLORREF ScreenShot::At(int x, int y) const {
    const int col = x - area_.left;
    const int row = y - area_.top;
    // RGB() leaves the top byte zero, so this value never equals a real colour and Count skips
    // points outside the shot.
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0xFFFFFFFFu;
    const uint32_t p = pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)];
    // The DIB holds 0x00RRGGBB, a COLORREF 0x00BBGGRR: red 0x00FF0000 becomes 0x000000FF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int ScreenShot::Count(RECT area, COLORREF colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour ? 1 : 0;
    }
    return count;
}

bool SaveScreen(const char* path) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const ScreenShot shot(RECT{0, 0, width, height});
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = shot.At(x, y);
            rows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = static_cast<DWORD>(rows.size() * sizeof(uint32_t));
    file.bfType = 0x4D42;
    // 14 + 40 = 54 bytes of headers; a 2 x 2 picture adds 16, giving a file of 70.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                    std::fwrite(rows.data(), bytes, 1, out) == 1;
    // fclose stands first so that the file is closed even after a failed write.
    return std::fclose(out) == 0 && ok;
}

COLORREF ScreenPixel(int x, int y) { return ScreenShot(RECT{x, y, x + 1, y + 1}).At(x, y); }

COLORREF PixelOf(HDC dc, int x, int y) { return GetPixel(dc, x, y); }

void MoveMouse(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates span 0 to 65535: on a screen 1920 wide, x 1919 gives 65535.
    input.mi.dx = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) * x + 0.5);
    input.mi.dy = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) * y + 0.5);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// Acts wherever the pointer is, so call MoveMouse first.
void LeftButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(input));
}

long GdiObjectCount() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0) return static_cast<long>(counted);
    // No count from the system (Wine): freed handle slots are reused before
    // new ones, so the highest slot a burst of fresh objects needs grows by
    // one for every object still alive.
    constexpr int kBurst = 4000;
    // Holding every brush until the return stops the burst from reusing its own slots. The result
    // is a slot number, useful only compared with another call's.
    std::vector<win32::Brush> brushes;
    brushes.reserve(kBurst);
    long highest = 0;
    for (int i = 0; i < kBurst; ++i) {
        win32::Brush brush(CreateSolidBrush(RGB(i & 0xFF, 1, 2)));
        if (!brush) break;
        highest = std::max(highest, static_cast<long>(reinterpret_cast<uintptr_t>(brush.Get()) & 0xFFFF));
        brushes.push_back(std::move(brush));
    }
    return highest;
}

HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    return RowBitmap(width, height, [colour](int) { return colour; });
}

HBITMAP FramedBitmap(int size, COLORREF frame, COLORREF inside) {
    HBITMAP bitmap = SolidBitmap(size, size, frame);
    win32::WindowDC screen(nullptr);
    win32::MemoryDC memory(screen.Get());
    win32::SelectObjectGuard selected(memory.Get(), bitmap);
    win32::Brush brush(CreateSolidBrush(inside));
    // Leaves a frame one pixel wide: size 16 gets a 14 x 14 inside.
    RECT area{1, 1, size - 1, size - 1};
    FillRect(memory.Get(), &area, brush.Get());
    return bitmap;
}

HBITMAP RowBitmap(int width, int height, const std::function<COLORREF(int)>& rowColour) {
    win32::WindowDC screen(nullptr);
    // Made from the screen DC, since a new memory DC would give a monochrome bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), width, height);
    win32::MemoryDC memory(screen.Get());
    win32::SelectObjectGuard selected(memory.Get(), bitmap);
    for (int y = 0; y < height; ++y) {
        win32::Brush brush(CreateSolidBrush(rowColour(y)));
        RECT row{0, y, width, y + 1};
        FillRect(memory.Get(), &row, brush.Get());
    }
    return bitmap;
}

}  // namespace tw::wintest
