// The padded row length of device-independent bitmaps, which the capture, the
// simulated desktop, the artwork files and the test pictures all lay out by.
#include "base/bmp_rows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tw {
namespace {

struct StrideCase {
    uint64_t width;
    uint64_t bitsPerPixel;
    uint64_t bytes;
};

TEST(BmpRows, RowsArePaddedToWholeWords) {
    const StrideCase cases[] = {
        {1, 24, 4},   {2, 24, 8},  {3, 24, 12}, {4, 24, 12}, {5, 24, 16},  // 3 bytes a pixel, then padding
        {1, 1, 4},    {32, 1, 4},  {33, 1, 8},                             // masks: 32 pixels a word
        {7, 4, 4},    {9, 4, 8},   {13, 8, 16},                            // palette pictures
        {1, 32, 4},   {10, 32, 40},                                        // never padded
        {0, 24, 0},                                                        // an empty row
    };
    for (const StrideCase& c : cases) {
        EXPECT_EQ(BmpRowStride(c.width, c.bitsPerPixel), c.bytes) << c.width << " x " << c.bitsPerPixel << " bits";
    }
}

TEST(BmpRows, WidthsBeyondThirtyTwoBitsDoNotWrap) {
    // A width read from a damaged header: the caller must see the true size to refuse it.
    EXPECT_EQ(BmpRowStride(uint64_t{0x7FFFFFFF}, 24), uint64_t{0x180000000});
    static_assert(BmpRowStride(1000, 24) == 3000);
}

}  // namespace
}  // namespace tw
