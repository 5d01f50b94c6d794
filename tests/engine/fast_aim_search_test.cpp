// The indexed aim search must pick exactly the point of the straightforward
// search on every board.
#include "engine/fast_aim_search.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/random_boards.h"
#include "tests/support/reference_aim.h"
#include "tests/support/ring_board.h"

namespace tw::testing {
namespace {

// One index for all boards of a test, as a long-lived caller would keep it:
// nothing of one board may leak into the next.
::testing::AssertionResult SameAsReference(AimSearchIndex& index, const PointList& targets,
                                           const PointList& obstacles, Point shooter, Point* chosen = nullptr) {
    // A search that returns true without writing its result leaves (-7, -7) here, so it fails the
    // comparison unless the reference picks that very point.
    Point fast{-7, -7};
    if (!index.FindBestCentre(targets, obstacles, shooter, &fast)) {
        return ::testing::AssertionFailure() << "the board did not fit the indexes";
    }
    const Point expected = ReferenceBestCentre(targets, obstacles, shooter);
    // The reference point goes out before the comparison, so the caller has it even when the two
    // searches differ. It stays unwritten when the index refused the board.
    if (chosen != nullptr) *chosen = expected;
    if (fast == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fast (" << fast.x << ", " << fast.y << "), straightforward ("
                                         << expected.x << ", " << expected.y << ") with " << targets.size()
                                         << " targets, " << obstacles.size() << " obstacles, shooter ("
                                         << shooter.x << ", " << shooter.y << ")";
}

// One test parameter: a kind of board and how many of it to try, with the seeds running from 0 to
// boards - 1.
struct KindRun {
    BoardKind kind;
    uint32_t boards;
};

class RandomBoards : public ::testing::TestWithParam<KindRun> {};

TEST_P(RandomBoards, FastSearchPicksTheSamePoint) {
    const KindRun run = GetParam();
    AimSearchIndex index;
    int chosen = 0;
    for (uint32_t seed = 0; seed < run.boards; ++seed) {
        const TestBoard b = MakeRandomBoard(run.kind, seed);
        Point expected;
        // The first differing board ends the test. Its kind and seed in the message are enough to
        // build the same board again with MakeRandomBoard.
        ASSERT_TRUE(SameAsReference(index, b.targets, b.obstacles, b.shooter, &expected))
            << BoardKindName(run.kind) << " seed " << seed;
        if (expected != kNoPoint) ++chosen;
    }
    // The boards must exercise both outcomes, not only "no candidate".
    EXPECT_GT(chosen, 0);
    // Together the two bounds ask for 1 to boards - 1 points found, so a kind with 300 boards
    // passes with 1 to 299.
    EXPECT_LT(chosen, static_cast<int>(run.boards));
}

// 10,300 boards in all.
INSTANTIATE_TEST_SUITE_P(Kinds, RandomBoards,
                         ::testing::Values(KindRun{BoardKind::Scatter, 3000}, KindRun{BoardKind::Dense, 1000},
                                           KindRun{BoardKind::Sparse, 1500}, KindRun{BoardKind::Boundary, 2500},
                                           KindRun{BoardKind::Duplicates, 1000}, KindRun{BoardKind::Ties, 1000},
                                           KindRun{BoardKind::Ring, 300}),
                         [](const ::testing::TestParamInfo<KindRun>& info) {
                             // GoogleTest makes this string part of the test name, so each kind
                             // needs its own name, made of characters that are valid there.
                             return std::string(BoardKindName(info.param.kind));
                         });

// The full ring is compared in the benchmark program, which times both.
TEST(FastAimSearch, HalfRingOfTheGamesSize) {
    // The second seed searches with the index the first one has already filled, at a much larger
    // size than a hand-written board.
    AimSearchIndex index;
    RingBoardOptions options;
    options.chainFraction = 0.5;
    for (uint32_t seed : {1u, 2u}) {
        options.seed = seed;
        const GeneratedBoard b = MakeRingBoard(options);
        EXPECT_TRUE(SameAsReference(index, b.targets, b.obstacles, b.shooter)) << seed;
    }
}

TEST(FastAimSearch, SolidBlocks) {
    AimSearchIndex index;
    // Four searches share the index, two for each fill. Within a fill only the shooter changes, so
    // a result that depends on the shooter must not be carried over from the call before.
    for (SolidFill fill : {SolidFill::AllTargets, SolidFill::TargetsAndObstacles}) {
        const GeneratedBoard b = MakeSolidBoard(fill, 60, 50);
        EXPECT_TRUE(SameAsReference(index, b.targets, b.obstacles, b.shooter));
        // The shooter at a corner of the block: long lines of fire.
        EXPECT_TRUE(SameAsReference(index, b.targets, b.obstacles, b.targets.front()));
    }
}

TEST(FastAimSearch, EmptyTargetListGivesNoPoint) {
    Point best{5, 5};
    // An empty target list is a success with the answer kNoPoint, not a refusal: the call returns
    // true and overwrites the (5, 5).
    ASSERT_TRUE(FastAimSearch({}, {{1, 1}}, Point{0, 0}, &best));
    EXPECT_EQ(best, kNoPoint);
}

TEST(FastAimSearch, RefusesBoardsTooWideForItsIndexes) {
    Point best{5, 5};
    // Three ways to be too wide: targets 5000 apart on both axes, a single target far from the
    // shooter, and a far shooter. A refusal must leave the output alone, which the one check at
    // the end tests for all three.
    EXPECT_FALSE(FastAimSearch({{0, 0}, {5000, 5000}}, {}, Point{100, 100}, &best));
    EXPECT_FALSE(FastAimSearch({{2000000, 0}}, {}, Point{100, 100}, &best));
    EXPECT_FALSE(FastAimSearch({{100, 100}}, {}, Point{-3000000, 100}, &best));
    EXPECT_EQ(best, (Point{5, 5}));
}

using EngineFindAimPoint = BoardTest;

TEST_F(EngineFindAimPoint, MatchesTheStraightforwardSearchWithFallback) {
    for (uint32_t seed = 0; seed < 300; ++seed) {
        // The offset keeps these boards apart from those of RandomBoards, whose seeds stay below
        // 3000. Odd seeds take Scatter and multiples of 3 take the state with both 19 and 20, so
        // all four combinations come round every six seeds.
        const TestBoard b = MakeRandomBoard(seed % 2 ? BoardKind::Scatter : BoardKind::Boundary, seed + 100000);
        const StateString state = seed % 3 == 0 ? StateWith({19, 20}) : StateWith({19});
        UseBoard(b.targets, b.obstacles, b.shooter, state);
        ASSERT_EQ(Engine::FindAimPoint(board_), ReferenceFindAimPoint(b.targets, b.obstacles, b.shooter, state))
            << "seed " << seed;
    }
}

TEST_F(EngineFindAimPoint, BoardsTooWideForTheIndexesStillGetTheSamePoint) {
    struct Case {
        PointList targets, obstacles;
        Point shooter;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 5}, {6000, 6000}, {6010, 6000}}, {{3, 80}}, {60, 70}},
        {{{2000000, 0}, {2000010, 0}, {100, 100}}, {}, {0, 0}},
        {{{100, 100}, {104, 100}}, {{80, 100}}, {-3000000, 100}},
    };
    for (const Case& c : cases) {
        Point unused;
        // This guards the case itself: if the indexed search accepted the board, the comparison
        // below would no longer show what the engine does with a refused one.
        ASSERT_FALSE(FastAimSearch(c.targets, c.obstacles, c.shooter, &unused));
        UseBoard(c.targets, c.obstacles, c.shooter);
        // UseBoard got no state here, so the reference is given the one in board_; both searches
        // must work from the same state.
        EXPECT_EQ(Engine::FindAimPoint(board_), ReferenceFindAimPoint(c.targets, c.obstacles, c.shooter, board_.state));
    }
}

}  // namespace
}  // namespace tw::testing
