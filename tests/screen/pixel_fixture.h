// Common set-up of the capture and matching tests: a picture desktop
// installed for the test, and the process-wide capture and tolerance put back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include "screen/capture.h"
#include "screen/colour_tolerance.h"
#include "tests/screen/picture_desktop.h"

namespace tw::test {

class PixelTest : public ::testing::Test {
protected:
    static constexpr WindowId kGameWindow = 42;

    void TearDown() override {
        DeleteWindowCapture();
        SetColourTolerance(0);
    }

    // Copies `stamp` into `picture` with its top-left pixel at (x, y).
    static void Stamp(BitmapBits& picture, const BitmapBits& stamp, int32_t x, int32_t y) {
        for (int32_t j = 0; j < stamp.height; ++j)
            for (int32_t i = 0; i < stamp.width; ++i) PutPixel(picture, x + i, y + j, PixelOf(stamp, i, j));
    }

    PictureDesktop desktop;
    ScopedDesktop scope{desktop};
};

}  // namespace tw::test
