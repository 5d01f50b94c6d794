#include "app/window_sizing.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ScreenDensity, IsTheMeanOfBothAxesRoundedDown) {
    EXPECT_EQ(ScreenDensity(96, 96), 96);
    EXPECT_EQ(ScreenDensity(120, 121), 120);
    EXPECT_EQ(ScreenDensity(96, 97), 96);
}

struct DenseCase {
    int32_t density;
    bool resized;
    int32_t width;
    int32_t height;
};

TEST(DenseWindowSize, ScalesTheSkinByTheDensityBand) {
    const DenseCase cases[] = {
        {72, false, 0, 0},   {96, false, 0, 0},    {97, true, 233, 387},  {120, true, 233, 387},
        {121, true, 233, 396}, {144, true, 233, 396}, {145, true, 233, 455}, {168, true, 233, 455},
    };
    for (const DenseCase& c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(DenseWindowSize(c.density, 227, 328, width, height), c.resized) << c.density;
        EXPECT_EQ(width, c.width) << c.density;
        EXPECT_EQ(height, c.height) << c.density;
    }
}

TEST(DenseWindowSize, KeepsTheTemplateSizeWithoutASkin) {
    int32_t width = 5;
    int32_t height = 7;
    EXPECT_FALSE(DenseWindowSize(144, 0, 328, width, height));
    EXPECT_FALSE(DenseWindowSize(144, 227, 0, width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 7);
}

}  // namespace
}  // namespace tw
