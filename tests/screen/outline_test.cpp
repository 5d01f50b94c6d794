#include "screen/capture.h"

#include <gtest/gtest.h>

#include "screen/cximage.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

class OutlineOnScreen : public test::PixelTest {};

TEST_F(OutlineOnScreen, OutlineRegionDrawsGreenOnTheWindowNotTheCapture) {
    const Rect gameWindow{0, 0, 50, 50};
    CaptureGame(gameWindow);
    ASSERT_NE(frame.Pixels(), nullptr);
    const BitmapBits before = frame.Pixels()->ToBits();

    OutlineRegion(desktop, kGameWindow, Rect{3, 4, 20, 12});
    ASSERT_EQ(desktop.outlines.size(), 1u);
    EXPECT_EQ(desktop.outlines[0].window, kGameWindow);
    EXPECT_EQ(desktop.outlines[0].rect, (Rect{3, 4, 20, 12}));
    EXPECT_EQ(desktop.outlines[0].colour, 0x00FF00u);
    ASSERT_NE(frame.Pixels(), nullptr);
    EXPECT_EQ(frame.Pixels()->ToBits().rows, before.rows);
}

}  // namespace
}  // namespace tw
