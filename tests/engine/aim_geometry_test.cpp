/*
 * Checks the point and line helpers with exact float comparisons where the last digit matters.
 * Distances come back in single precision and the aim search holds them against whole-pixel
 * limits, so a different rounding step can flip a decision right at a limit. The tests share no
 * state.
 */
#include "engine/aim_geometry.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Distance, IsTheEuclideanDistance) {
    EXPECT_EQ(Distance(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(Distance(Point{10, 10}, Point{-20, -30}), 50.0f);
    EXPECT_EQ(Distance(7, 7, 7, 7), 0.0f);
    EXPECT_EQ(Distance(0, 0, 1, 1), 1.41421354f);
}

TEST(Distance, PointsFarApartDoNotOverflow) {
    // The difference of 80000 squares to 6.4e9, more than a 32-bit int holds.
    EXPECT_EQ(Distance(-40000, 0, 40000, 0), 80000.0f);
}

TEST(Distance, WholeRadiusMatchesTheSquaredComparison) {
    // Whole-pixel searches may compare squared distances instead.
    for (int r : {15, 20, 30, 50}) {
        // Going to r + 2 covers both sides of the limit; for r = 15, the offset (9, 12) gives 225
        // = 15 * 15 and must count as within.
        for (int dx = 0; dx <= r + 2; ++dx) {
            for (int dy = 0; dy <= r + 2; ++dy) {
                const Point a{0, 0}, b{dx, dy};
                EXPECT_EQ(Distance(a, b) <= static_cast<float>(r), SquaredDistance(a, b) <= r * r)
                    << dx << "," << dy << " r=" << r;
            }
        }
    }
}

TEST(DistanceToLine, VerticalLineUsesTheHorizontalOffset) {
    EXPECT_EQ(DistanceToLine(100, 0, 100, 500, 120, 7), 20.0f);
    // Equal x values leave the slope undefined. The y of 900 lies past both end points, yet the
    // result is 15: the line has no ends.
    EXPECT_EQ(DistanceToLine(100, 0, 100, 500, 85, 900), 15.0f);
}

TEST(DistanceToLine, HorizontalAndDiagonalLines) {
    EXPECT_EQ(DistanceToLine(0, 10, 50, 10, 25, 30), 20.0f);
    EXPECT_FLOAT_EQ(DistanceToLine(0, 0, 1, 1, 1, 0), 0.70710678f);
}

TEST(DistanceToLine, RoundsEveryIntermediateToSinglePrecision) {
    // Values of the slope-intercept formula with m, q, the numerator, m*m + 1,
    // its root and the quotient each rounded to float. Computed once in double
    // throughout, the first would be 20.962780 and the second exactly 20.
    EXPECT_EQ(DistanceToLine(435, 195, 481, 410, 462, 221), 20.962793350219727f);
    EXPECT_EQ(DistanceToLine(302, 130, 227, 230, 291, 178), 19.9999942779541f);
    // A strict "less than 20" therefore accepts this point, although its exact distance is 2500 /
    // 125 = 20.
    EXPECT_LT(DistanceToLine(302, 130, 227, 230, 291, 178), 20.0f);
}

TEST(IsClearlyLess, NeedsAMarginOfOneHundredth) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 2.0f, true},     {1.0f, 1.02f, true},   {1.0f, 1.005f, false},
        {1.0f, 1.0f, false},    {2.0f, 1.0f, false},   {84.149f, 85.0f, true},
        {84.995f, 85.0f, false}, {-3.0f, -2.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsClearlyLess(c.a, c.b), c.expected) << c.a << " < " << c.b;
}

TEST(IsSamePoint, ComparesBothCoordinates) {
    EXPECT_TRUE(IsSamePoint(Point{3, 4}, Point{3, 4}));
    EXPECT_FALSE(IsSamePoint(Point{3, 4}, Point{4, 3}));
    EXPECT_FALSE(IsSamePoint(Point{3, 4}, Point{3, 5}));
    EXPECT_TRUE(IsSamePoint(kNoPoint, Point{-1, -1}));
}

}  // namespace
}  // namespace tw
