// Common set-up of the capture and matching tests: a picture desktop for the
// test and a frame of its game window.
#pragma once

#include <gtest/gtest.h>

#include "screen/capture.h"
#include "tests/screen/picture_desktop.h"

namespace tw::test {

class PixelTest : public ::testing::Test {
protected:
    static constexpr WindowId kGameWindow = 42;

    // A frame of the game window with outer rectangle `windowRect` (screen
    // pixels, right and bottom exclusive), as CaptureFrame takes it.
    void CaptureGame(const Rect& windowRect) {
        frame = FrameFromCapture(desktop, kGameWindow, windowRect, Frame::WholeWindow(windowRect),
                                 CaptureScreenRect(desktop, windowRect));
    }

    // Copies `stamp` into `picture` with its top-left pixel at (x, y).
    static void Stamp(BitmapBits& picture, const BitmapBits& stamp, int32_t x, int32_t y) {
        for (int32_t j = 0; j < stamp.height; ++j)
            for (int32_t i = 0; i < stamp.width; ++i) PutPixel(picture, x + i, y + j, PixelOf(stamp, i, j));
    }

    PictureDesktop desktop;
    Frame frame{desktop};
};

}  // namespace tw::test
