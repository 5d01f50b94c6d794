// The window system's vocabulary as every layer names it: opaque window and
// bitmap handles, colour values, mouse buttons, the virtual key codes the
// program uses and the pixels of a device-independent picture. Plain values;
// nothing here talks to a window system.
//
// Conventions:
//  - Handles are opaque integers; 0 means "none".
//  - Colours are window-system colour values: red in the lowest byte, then
//    green, then blue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bmp_rows.h"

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
constexpr int Pause = 0x13;
constexpr int Escape = 0x1B;
constexpr int F1 = 0x70;  // F1..F24 follow one another
constexpr int ScrollLock = 0x91;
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

    // The bytes of one stored row.
    std::size_t Stride() const { return static_cast<std::size_t>(BmpRowStride(width, bitsPerPixel)); }
    // Row y counted from the top, at its first pixel; `rows` must hold the
    // whole picture and y lie in it.
    uint8_t* RowFromTop(int32_t y) { return rows.data() + Offset(y); }
    const uint8_t* RowFromTop(int32_t y) const { return rows.data() + Offset(y); }

private:
    std::size_t Offset(int32_t y) const { return static_cast<std::size_t>(BmpStoredRow(height, y)) * Stride(); }
};

}  // namespace tw
