// Engine::Decide: when it starts a computation, how the busy flag hands the
// aim point over, and the button path. The worker runs only when a test says
// so (HeldWorkers), so every step is deterministic.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace tw::testing {
namespace {

constexpr Point kShooter{200, 200};
// One lone target 100 below the shooter: the aim point becomes the target.
constexpr Point kTarget{200, 300};

class DecideTest : public ::testing::Test {
protected:
    DecideTest() { SetBoard({kTarget}, {}); }

    void SetBoard(PointList targets, PointList obstacles) {
        reading_.board.targets = std::move(targets);
        reading_.board.obstacles = std::move(obstacles);
        reading_.board.shooter = kShooter;
    }

    ActionList Decide(const StateString& state) {
        reading_.state = state;
        return engine_.Decide(reading_.state, reading_.board);
    }

    // Decide, then let the held worker finish.
    ActionList DecideAndFinish(const StateString& state) {
        const ActionList actions = Decide(state);
        // The list returned was made before the worker ran, so a call that starts a computation
        // yields no shot here; the shot comes with the next Decide. The check is needed because
        // RunNext asserts that a body is held, and Decide may not have started one.
        if (workers_.pending() > 0) workers_.RunNext();
        return actions;
    }

    // Must stay declared before engine_: the starter handed to the engine captures this object's
    // address, and members are built in order of declaration.
    HeldWorkers workers_;
    Engine engine_{workers_.Starter()};
    Reading reading_;
    const StateString blank_ = MakeBlankStateString();
};

// Follows one hand-over: the starting call raises the busy flag, wipes the old aim point, and
// records the state and the targets. The new point appears only once the worker body has run, so
// (5, 5) can't be shot at in between.
TEST_F(DecideTest, ChangedBoardStartsAComputation) {
    SetBoard({{5, 5}}, {});
    DecideAndFinish(blank_);
    ASSERT_EQ(engine_.AimPoint(), (Point{5, 5}));  // left from an earlier computation

    SetBoard({kTarget}, {});
    const StateString marker = StateWith({19});
    EXPECT_EQ(Decide(marker), ActionList{});
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_TRUE(engine_.IsBusy());
    EXPECT_EQ(engine_.AimPoint(), kNoPoint);
    EXPECT_EQ(engine_.PreviousState(), marker);
    EXPECT_EQ(engine_.WorkingBoard().targets, PointList{kTarget});

    workers_.RunNext();
    EXPECT_FALSE(engine_.IsBusy());
    EXPECT_EQ(engine_.AimPoint(), kTarget);
}

TEST_F(DecideTest, UnchangedBoardKeepsShootingAtTheSameAimPoint) {
    DecideAndFinish(blank_);
    EXPECT_EQ(Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(workers_.starts(), 1);
}

TEST_F(DecideTest, WhatCountsAsAChange) {
    struct Case {
        const char* what;
        StateString state;
        PointList targets;
        bool settingsChanged;
        bool starts;
    };
    const Case cases[] = {
        {"nothing", MakeBlankStateString(), {kTarget}, false, false},
        {"state string", StateWith({19}), {kTarget}, false, true},
        {"number of targets", MakeBlankStateString(), {kTarget, {300, 300}}, false, true},
        {"same count, another position", MakeBlankStateString(), {{300, 300}}, false, true},
        {"settings confirmed", MakeBlankStateString(), {kTarget}, true, true},
    };
    for (const Case& c : cases) {
        HeldWorkers workers;
        Engine engine(workers.Starter());
        Reading reading;
        reading.board.shooter = kShooter;
        reading.board.targets = {kTarget};
        reading.state = blank_;
        engine.Decide(reading.state, reading.board);
        workers.RunNext();

        reading.board.targets = c.targets;
        reading.state = c.state;
        if (c.settingsChanged) engine.SettingsChanged();
        engine.Decide(reading.state, reading.board);
        EXPECT_EQ(workers.starts(), c.starts ? 2 : 1) << c.what;
        // The settings change was used up: the same reading again changes nothing.
        if (workers.pending() > 0) workers.RunNext();
        engine.Decide(reading.state, reading.board);
        EXPECT_EQ(workers.starts(), c.starts ? 2 : 1) << c.what;
    }
}

// After a pop the shooter's next colour often covers as many pixels as the
// group that went (every ball has the same size): the old aim point would
// now land in empty playfield.
TEST_F(DecideTest, AGroupOfTheSameSizeElsewhereGetsAFreshAim) {
    const PointList popped = {{200, 300}, {206, 300}, {212, 300}};
    const PointList next = {{300, 320}, {306, 320}, {312, 320}};
    SetBoard(popped, {});
    DecideAndFinish(blank_);
    const Point oldAim = engine_.AimPoint();
    // The box around the first seed spans x 199..212, and 411 / 2 is cut to 205. All three seeds
    // count three targets, and a tie keeps the first.
    ASSERT_EQ(oldAim, (Point{205, 300}));

    SetBoard(next, {});
    EXPECT_EQ(Decide(blank_), ActionList{}) << "no shot at the old point while the new one is sought";
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_EQ(engine_.WorkingBoard().targets, next);
    workers_.RunNext();
    EXPECT_EQ(engine_.AimPoint(), (Point{305, 320}));

    // The same list again is no change: the new point stays.
    EXPECT_EQ(Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(workers_.starts(), 2);
}

// The worker computes on the engine's copy, so a reading that arrives during a run must neither
// replace it nor start a second run. The newer board isn't lost: the first Decide after the run
// compares it with the copy and finds the difference.
TEST_F(DecideTest, CopiesStayFrozenWhileBusy) {
    Decide(blank_);
    SetBoard({kTarget, {300, 300}, {310, 300}}, {{1, 1}});
    EXPECT_EQ(Decide(StateWith({19})), ActionList{});
    EXPECT_EQ(workers_.starts(), 1);
    EXPECT_EQ(engine_.WorkingBoard().targets.size(), 1u);
    EXPECT_TRUE(engine_.WorkingBoard().obstacles.empty());
    EXPECT_EQ(engine_.WorkingBoard().state, blank_);

    workers_.RunNext();
    // The next idle call sees the new board and starts again.
    EXPECT_EQ(Decide(StateWith({19})), ActionList{});
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_EQ(engine_.WorkingBoard().targets.size(), 3u);
}

// Decide uses up the settings flag even when it can't start anything. A confirmation that falls
// into a running computation therefore causes no further one, and the next idle call shoots at the
// point just found.
TEST_F(DecideTest, SettingsFlagIsConsumedWhileBusy) {
    Decide(blank_);
    engine_.SettingsChanged();
    Decide(blank_);
    EXPECT_EQ(workers_.starts(), 1);

    workers_.RunNext();
    EXPECT_EQ(Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(workers_.starts(), 1);
}

TEST_F(DecideTest, ButtonPathReturnsTheFirstShownButton) {
    struct Case {
        StateString state;
        int expected;
    };
    const Case cases[] = {
        {StateWith({12}), 12}, {StateWith({13}), 13},     {StateWith({13, 15}), 13},
        {StateWith({17}), 17}, {StateWith({14, 12}), 12}, {StateWith({13, 19, 20}), 13},
    };
    for (const Case& c : cases) {
        HeldWorkers workers;
        Engine engine(workers.Starter());
        Reading reading;
        reading.board.shooter = kShooter;
        reading.board.targets = {kTarget};
        reading.state = blank_;
        engine.Decide(reading.state, reading.board);
        workers.RunNext();
        ASSERT_FALSE(engine.PreviousState().empty());

        reading.state = c.state;
        EXPECT_EQ(engine.Decide(reading.state, reading.board), ActionList{c.expected}) << c.state;
        EXPECT_TRUE(engine.PreviousState().empty()) << c.state;
        EXPECT_EQ(workers.starts(), 1) << c.state;
    }
}

// A button is answered even during a run. That call leaves the busy flag and the held body as they
// are, and the worker still delivers its aim point afterwards.
TEST_F(DecideTest, ButtonPathLeavesARunningComputationAlone) {
    Decide(blank_);
    ASSERT_TRUE(engine_.IsBusy());

    EXPECT_EQ(Decide(StateWith({12})), ActionList{12});
    EXPECT_TRUE(engine_.IsBusy());
    EXPECT_EQ(workers_.pending(), 1u);
    EXPECT_EQ(workers_.starts(), 1);

    workers_.RunNext();
    EXPECT_EQ(engine_.AimPoint(), kTarget);
}

TEST_F(DecideTest, AfterTheButtonPathTheNextIdleCallStartsAgain) {
    DecideAndFinish(blank_);
    EXPECT_EQ(Decide(StateWith({13})), ActionList{13});
    // Button gone, board unchanged: the emptied previous string counts as a change.
    EXPECT_EQ(Decide(blank_), ActionList{});
    EXPECT_EQ(workers_.starts(), 2);
}

// Both coordinates must be at least 0, so (0, 0) is a valid point. The rows with a single -1 show
// that comparing with kNoPoint alone isn't enough.
TEST_F(DecideTest, ShotCodeOnlyForAValidAimPoint) {
    struct Case {
        PointList targets;  // a lone target is its own aim point
        Point aim;
        ActionList expected;
    };
    const Case cases[] = {
        {{{0, 0}}, {0, 0}, {pos::Shoot}},
        {{{250, 3}}, {250, 3}, {pos::Shoot}},
        {{}, {-1, -1}, {}},
        {{{-1, 40}}, {-1, 40}, {}},
        {{{40, -1}}, {40, -1}, {}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SetBoard(c.targets, {});
        // Positions 0 to 4 stay clear of the button positions, which would end the call before any
        // computation. The same string is passed again below, so the second call sees no change
        // and can shoot.
        const StateString state = StateWith({round++});  // a new reading each time
        DecideAndFinish(state);
        ASSERT_EQ(engine_.AimPoint(), c.aim);
        EXPECT_EQ(Decide(state), c.expected) << c.aim.x << "," << c.aim.y;
    }
}

TEST_F(DecideTest, FailedStartClearsTheFlagAndIsNotRetried) {
    SetBoard({{5, 5}}, {});
    DecideAndFinish(blank_);
    ASSERT_EQ(engine_.AimPoint(), (Point{5, 5}));
    // Has to come after the first computation, whose start would otherwise use up the failure.
    workers_.FailNextStart();

    SetBoard({kTarget}, {});
    const StateString marker = StateWith({19});
    EXPECT_EQ(Decide(marker), ActionList{});
    EXPECT_FALSE(engine_.IsBusy());
    // The old point is wiped although no worker ran, so the engine doesn't go on shooting at (5,
    // 5).
    EXPECT_EQ(engine_.AimPoint(), kNoPoint);
    EXPECT_EQ(workers_.pending(), 0u);

    EXPECT_EQ(Decide(marker), ActionList{});
    // The refused attempt is counted too: one start for the set-up, one refused. The failed
    // reading still counts as seen, so repeating it starts nothing.
    EXPECT_EQ(workers_.starts(), 2);

    // A changed board tries again.
    SetBoard({kTarget, {300, 300}}, {});
    Decide(marker);
    EXPECT_EQ(workers_.starts(), 3);
    EXPECT_TRUE(engine_.IsBusy());
}

TEST_F(DecideTest, EmptyBoardGivesNoShot) {
    SetBoard({}, {});
    EXPECT_EQ(DecideAndFinish(blank_), ActionList{});
    // The first call is empty because it only starts the search, this one because the search ended
    // with kNoPoint.
    EXPECT_EQ(Decide(blank_), ActionList{});
    EXPECT_EQ(engine_.AimPoint(), kNoPoint);
}

TEST_F(DecideTest, EmptyBoardWithMarkerAndColourZoneAimsAtTheShooter) {
    SetBoard({}, {});
    const StateString state = StateWith({19, 20});
    DecideAndFinish(state);
    EXPECT_EQ(engine_.AimPoint(), kShooter);
    // The shooter's own position has no negative coordinate, so it passes as a valid aim point and
    // gives a shot.
    EXPECT_EQ(Decide(state), ActionList{pos::Shoot});
}

}  // namespace
}  // namespace tw::testing
