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

// The window's size at each density, whether it starts there or is moved
// there from a monitor of another density: the skin is 227 x 328, the
// template made the window 241 x 370 on the screen it started on.
TEST(LayoutForDensity, IsTheStartUpLayoutAtEveryDensity) {
    struct Case {
        int32_t density;
        int32_t templateDensity;
        WindowSize window;
        Rect hintView;
    };
    const Case cases[] = {
        {96, 96, {241, 370}, kHintViewRect},         // the template's own screen
        {72, 96, {241, 370}, kHintViewRect},
        {120, 96, {233, 387}, kDenseHintViewRect},   // moved to denser monitors
        {144, 96, {233, 396}, kDenseHintViewRect},
        {192, 96, {233, 455}, kDenseHintViewRect},
        {144, 144, {233, 396}, kDenseHintViewRect},  // started at 144
        {96, 144, {160, 246}, kHintViewRect},        //   and moved to 96: the template at 96
        {96, 120, {192, 296}, kHintViewRect},
    };
    for (const Case& c : cases) {
        const DensityLayout layout = LayoutForDensity(c.density, {227, 328}, {241, 370}, c.templateDensity);
        EXPECT_EQ(layout.window, c.window) << c.density << " from " << c.templateDensity;
        EXPECT_EQ(layout.hintView, c.hintView) << c.density << " from " << c.templateDensity;
    }
}

}  // namespace
}  // namespace tw
