// The aim search on given working copies: cluster centres, counting, the
// blocking test and the choice of the best candidate.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace tw::testing {
namespace {

using SearchTest = BoardTest;

constexpr Point kShooter{200, 200};

TEST_F(SearchTest, ClusterCentreOfAnEmptyListIsTheSeed) {
    UseBoard({}, {}, kShooter);
    EXPECT_EQ(Engine::ClusterCentre(board_, Point{17, 23}, 30), (Point{17, 23}));
}

TEST_F(SearchTest, ClusterCentreWidensTheBoxByTargetsWithinTheRadius) {
    struct Case {
        PointList others;  // besides the seed (100, 100)
        Point expected;
    };
    const Case cases[] = {
        {{}, {100, 100}},                      // box 99..101 both ways
        {{{130, 100}}, {114, 100}},            // exactly 30 away: box 99..130
        {{{131, 100}}, {100, 100}},            // 31 away: ignored
        {{{82, 76}}, {91, 88}},                // exactly 30 (18, 24) up-left: box 82..101, 76..101
        {{{70, 100}, {100, 130}}, {85, 114}},  // box 70..101, 99..130
        {{{101, 101}, {99, 99}}, {100, 100}},  // inside the starting box
    };
    for (const Case& c : cases) {
        PointList targets{{100, 100}};
        targets.insert(targets.end(), c.others.begin(), c.others.end());
        UseBoard(targets, {}, kShooter);
        EXPECT_EQ(Engine::ClusterCentre(board_, Point{100, 100}, 30), c.expected)
            << "with " << c.others.size() << " more targets";
    }
}

TEST_F(SearchTest, CountTargetsNearIncludesTheRadius) {
    const Point c{100, 100};
    UseBoard({{100, 100}, {130, 100}, {118, 124}, {100, 70}, {130, 101}, {76, 76}, {100, 100}}, {}, kShooter);
    // (130,100), (118,124), (100,70) are exactly 30 away and count; the
    // duplicate centre counts twice; (130,101) and (76,76) are farther.
    EXPECT_EQ(Engine::CountTargetsNear(board_, c, 30), 5);
    EXPECT_EQ(Engine::CountTargetsNear(board_, c, 29), 2);
}

TEST_F(SearchTest, IsSameSideComparesAlongTheDominantAxis) {
    struct Case {
        Point c, o;
        bool expected;
    };
    const Case cases[] = {
        {{210, 300}, {100, 250}, true},   // y dominant, both below
        {{210, 300}, {300, 150}, false},  // y dominant, obstacle above
        {{210, 100}, {250, 199}, true},   // y dominant, both above
        {{210, 300}, {260, 200}, false},  // obstacle level with the shooter
        {{300, 210}, {250, 100}, true},   // x dominant, both right
        {{100, 210}, {250, 210}, false},  // x dominant, obstacle right, candidate left
        {{250, 250}, {220, 100}, true},   // |dx| == |dy| uses x
        {{250, 250}, {180, 300}, false},  // |dx| == |dy| uses x
        {{200, 300}, {200, 260}, true},   // straight below
    };
    UseBoard({}, {}, kShooter);
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::IsSameSide(board_, c.c, c.o), c.expected)
            << "c=(" << c.c.x << "," << c.c.y << ") o=(" << c.o.x << "," << c.o.y << ")";
    }
}

TEST_F(SearchTest, IsShotBlockedBoundaries) {
    struct Case {
        const char* what;
        Point shooter, candidate, obstacle;
        bool blocked;
    };
    // Candidate straight below the shooter, 100 away, unless stated otherwise.
    const Case cases[] = {
        {"on the line, well in front", kShooter, {200, 300}, {200, 260}, true},
        {"40 from the shooter", kShooter, {200, 300}, {200, 240}, false},
        {"exactly 50 from the shooter", kShooter, {200, 300}, {200, 250}, false},
        {"51 from the shooter", kShooter, {200, 300}, {200, 251}, true},
        {"behind the shooter", kShooter, {200, 300}, {200, 130}, false},
        {"only 10 nearer than the candidate", kShooter, {200, 300}, {200, 290}, false},
        {"16 nearer, 5 off the line", kShooter, {200, 300}, {205, 284}, true},
        {"exactly 20 off a vertical line", kShooter, {200, 300}, {220, 260}, false},
        {"19 off a vertical line", kShooter, {200, 300}, {181, 260}, true},
        {"beyond the candidate", kShooter, {200, 300}, {200, 320}, false},
        {"20 off a sloped line, float rounding makes it 19.999994", {227, 230}, {302, 130}, {291, 178}, true},
        {"x dominant, on the line", kShooter, {320, 230}, {280, 220}, true},
        {"x dominant, 20 off a horizontal line", kShooter, {320, 200}, {280, 220}, false},
    };
    for (const Case& c : cases) {
        UseBoard({}, {c.obstacle}, c.shooter);
        EXPECT_EQ(Engine::IsShotBlocked(board_, c.candidate, 20), c.blocked) << c.what;
    }
}

TEST_F(SearchTest, AnyOneBlockingObstacleIsEnough) {
    UseBoard({}, {{200, 130}, {200, 240}, {190, 270}, {260, 260}}, kShooter);
    EXPECT_TRUE(Engine::IsShotBlocked(board_, Point{200, 300}, 20));
    UseBoard({}, {{200, 130}, {200, 240}, {260, 260}}, kShooter);
    EXPECT_FALSE(Engine::IsShotBlocked(board_, Point{200, 300}, 20));
}

TEST_F(SearchTest, ShotDistanceMustExceedFifty) {
    struct Case {
        Point target;
        Point expected;
    };
    // A lone target is its own cluster centre.
    const Case cases[] = {
        {{230, 240}, kNoPoint},    // 30 right, 40 below: exactly 50
        {{230, 241}, {230, 241}},  // 30 right, 41 below
        {{200, 150}, kNoPoint},    // exactly 50 above
        {{149, 200}, {149, 200}},  // 51 left
    };
    for (const Case& c : cases) {
        UseBoard({c.target}, {}, kShooter);
        EXPECT_EQ(Engine::FindAimPoint(board_), c.expected) << c.target.x << "," << c.target.y;
    }
}

TEST_F(SearchTest, DensestUnblockedClusterWins) {
    const PointList small{{300, 300}, {305, 300}};
    const PointList big{{100, 320}, {104, 320}, {108, 320}, {102, 324}};
    PointList targets = small;
    targets.insert(targets.end(), big.begin(), big.end());

    UseBoard(targets, {}, kShooter);
    EXPECT_EQ(Engine::FindAimPoint(board_), (Point{103, 321}));

    // An obstacle on the line to the big cluster leaves the small one.
    UseBoard(targets, {{150, 260}}, kShooter);
    EXPECT_EQ(Engine::FindAimPoint(board_), (Point{302, 300}));
}

TEST_F(SearchTest, TiesKeepTheFirstCandidateInListOrder) {
    const PointList left{{100, 300}, {104, 300}};
    const PointList right{{300, 300}, {304, 300}};
    PointList targets = left;
    targets.insert(targets.end(), right.begin(), right.end());
    UseBoard(targets, {}, kShooter);
    EXPECT_EQ(Engine::FindAimPoint(board_), (Point{101, 300}));

    targets = right;
    targets.insert(targets.end(), left.begin(), left.end());
    UseBoard(targets, {}, kShooter);
    EXPECT_EQ(Engine::FindAimPoint(board_), (Point{301, 300}));
}

TEST_F(SearchTest, FallsBackToTheShooterOnlyWithMarkerAndColourZone) {
    struct Case {
        PointList targets;
        StateString state;
        Point expected;
    };
    const Case cases[] = {
        {{}, StateWith({19, 20}), kShooter},
        {{}, StateWith({19}), kNoPoint},
        {{}, StateWith({20}), kNoPoint},
        {{}, MakeBlankStateString(), kNoPoint},
        {{{210, 210}}, StateWith({19, 20}), kShooter},        // only a target too close
        {{{200, 300}}, StateWith({19, 20}), (Point{200, 300})},  // a real candidate wins
    };
    for (const Case& c : cases) {
        UseBoard(c.targets, {}, kShooter, c.state);
        EXPECT_EQ(Engine::FindAimPoint(board_), c.expected) << c.state;
    }
}

}  // namespace
}  // namespace tw::testing
