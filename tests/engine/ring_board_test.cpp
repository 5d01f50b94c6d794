// The generated boards that benchmarks and equivalence tests rely on.
#include "tests/support/ring_board.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::testing {
namespace {

// All four edges count as inside, unlike the rectangles that are clicked in, which leave out their
// last column and row.
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// Orders by y first and by x within a row. Equal neighbours pass, so this does not rule out
// duplicate points.
bool RowByRow(const PointList& points) {
    return std::is_sorted(points.begin(), points.end(),
                          [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
}

TEST(RingBoard, FullChainHasTheSizeOfARealBoard) {
    const GeneratedBoard board = MakeRingBoard(RingBoardOptions{});
    EXPECT_GE(board.targets.size(), 2000u);
    EXPECT_LE(board.targets.size(), 4000u);
    EXPECT_GE(board.obstacles.size(), 10000u);
    EXPECT_LE(board.obstacles.size(), 15000u);
    EXPECT_EQ(board.shooter, GameGeometry{}.Shooter());
    EXPECT_TRUE(RowByRow(board.targets));
}

TEST(RingBoard, PointsLieOnTheRingInsideThePlayfield) {
    const GameGeometry g;
    const GeneratedBoard board = MakeRingBoard(RingBoardOptions{});
    // The hole of the ring around the shooter, less the ball radius.
    const Rect hole{g.anchor.x + 146 + 11, g.anchor.y - 216 + 11, g.anchor.x + 272 - 11, g.anchor.y - 96 - 11};
    // With the radius of 11 taken off each side, the hole runs from anchor x + 157 to x + 261 and
    // from anchor y - 205 to y - 107. Inside counts the edges, so a point exactly on one of them
    // fails too.
    for (const PointList* list : {&board.targets, &board.obstacles}) {
        for (const Point& p : *list) {
            ASSERT_TRUE(Inside(g.Playfield(), p));
            ASSERT_FALSE(Inside(g.ExcludedCorner(), p));
            ASSERT_FALSE(Inside(hole, p));
        }
    }
}

TEST(RingBoard, ChainFractionScalesTheBoard) {
    RingBoardOptions half;
    half.chainFraction = 0.5;
    RingBoardOptions none;
    none.chainFraction = 0.0;
    const GeneratedBoard full = MakeRingBoard(RingBoardOptions{});
    const GeneratedBoard halfBoard = MakeRingBoard(half);
    const std::size_t fullPoints = full.targets.size() + full.obstacles.size();
    const std::size_t halfPoints = halfBoard.targets.size() + halfBoard.obstacles.size();
    // Multiplying before dividing keeps the whole-number bounds accurate. With 15,000 points on
    // the full board, half the chain must give 6,001 to 8,999.
    EXPECT_GT(halfPoints, fullPoints * 4 / 10);
    EXPECT_LT(halfPoints, fullPoints * 6 / 10);
    const GeneratedBoard empty = MakeRingBoard(none);
    EXPECT_TRUE(empty.targets.empty());
    EXPECT_TRUE(empty.obstacles.empty());
}

TEST(SolidBoard, CoversTheWholePlayfield) {
    const GeneratedBoard all = MakeSolidBoard(SolidFill::AllTargets);
    EXPECT_EQ(all.targets.size(), 399u * 309u);
    EXPECT_TRUE(all.obstacles.empty());
    const GeneratedBoard mixed = MakeSolidBoard(SolidFill::TargetsAndObstacles);
    EXPECT_EQ(mixed.targets.size() + mixed.obstacles.size(), 399u * 309u);
    // 399 * 309 is 123,291, an odd number, and the division rounds down: 61,645 obstacles, which
    // leaves 61,646 targets.
    EXPECT_EQ(mixed.obstacles.size(), 399u * 309u / 2);
}

}  // namespace
}  // namespace tw::testing
