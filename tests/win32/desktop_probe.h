// What the Windows test programs need around the code under test: running
// the message loop for a while, reading pixels off the screen, moving and
// clicking the real mouse, counting GDI objects, and making bitmaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tw::wintest {

// Dispatches messages (through IsDialogMessage for `dialog`) for `ms`.
void PumpFor(DWORD ms, HWND dialog = nullptr);
// Pumps until `done` holds or `ms` have passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD ms, HWND dialog = nullptr);

// Pixels of a screen rectangle, captured at once.
class ScreenShot {
public:
    explicit ScreenShot(RECT area);
    // Colour at screen point (x, y) as a COLORREF (0x00BBGGRR); 0xFFFFFFFF outside.
    COLORREF At(int x, int y) const;
    // How many pixels inside `area` (screen coordinates) have `colour`.
    int Count(RECT area, COLORREF colour) const;

private:
    RECT area_;
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;  // top-down, 0x00RRGGBB
};

// Writes the whole screen to a 32-bit BMP file, for looking at a failure.
bool SaveScreen(const char* path);

// Colour of one screen pixel.
COLORREF ScreenPixel(int x, int y);
// Pixel colour of a bitmap selected in a memory context.
COLORREF PixelOf(HDC dc, int x, int y);

// The real mouse, through SendInput.
void MoveMouse(int x, int y);
void LeftButton(bool down);

// Live GDI objects of this process. Uses the system's count where there is
// one; otherwise returns how far the GDI handle table has grown, which rises
// with every object that is made and never deleted.
long GdiObjectCount();

// A bitmap compatible with the screen, filled with `colour`.
HBITMAP SolidBitmap(int width, int height, COLORREF colour);
// A size x size bitmap: a frame one pixel wide in `frame`, `inside` within.
HBITMAP FramedBitmap(int size, COLORREF frame, COLORREF inside);
// A bitmap whose row y has colour rowColour(y).
HBITMAP RowBitmap(int width, int height, const std::function<COLORREF(int)>& rowColour);

}  // namespace tw::wintest
