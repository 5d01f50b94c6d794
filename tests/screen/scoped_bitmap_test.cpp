#include "screen/capture.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

class ScopedBitmapTest : public test::PixelTest {};

TEST_F(ScopedBitmapTest, DeletesWhatItHoldsExactlyOnce) {
    const BitmapId a = desktop.Add(test::MakePicture(1, 1));
    const BitmapId b = desktop.Add(test::MakePicture(1, 1));
    {
        ScopedBitmap held(desktop, a);
        ScopedBitmap moved(std::move(held));
        // The moved-from handle gives 0, so only one of the two still refers to a.
        EXPECT_EQ(held.Get(), 0u);
        EXPECT_EQ(moved.Get(), a);
        moved = ScopedBitmap(desktop, b);  // deletes a
        EXPECT_EQ(desktop.Find(a), nullptr);
        EXPECT_NE(desktop.Find(b), nullptr);
    }
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);

    const BitmapId c = desktop.Add(test::MakePicture(1, 1));
    BitmapId handedOut = 0;
    {
        ScopedBitmap held(desktop, c);
        handedOut = held.Release();
    }
    EXPECT_EQ(handedOut, c);
    // Release gave c away, so leaving the scope did not delete it.
    EXPECT_NE(desktop.Find(c), nullptr);
}

}  // namespace
}  // namespace tw
