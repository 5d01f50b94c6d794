// Engine::Decide: when it starts a computation, how the busy flag hands the
// aim point over, and the button path. The worker runs only when a test says
// so (HeldWorkers), so every step is deterministic.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "tests/engine/engine_fixture.h"

namespace tw::testing {
namespace {

constexpr Point kShooter{200, 200};
// One lone target 100 below the shooter: the aim point becomes the target.
constexpr Point kTarget{200, 300};

class DecideTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetBoard({kTarget}, {});
    }

    static void SetBoard(PointList targets, PointList obstacles) {
        BoardSnapshot& board = Records().board;
        board.targets = std::move(targets);
        board.obstacles = std::move(obstacles);
        board.shooter = kShooter;
    }

    // Decide, then let the held worker finish.
    ActionList DecideAndFinish(const StateString& state) {
        const ActionList actions = engine_.Decide(state);
        if (workers_.pending() > 0) workers_.RunNext();
        return actions;
    }

    HeldWorkers workers_;
    ScopedThreadStarter starter_{workers_.Starter()};
    const StateString blank_ = MakeBlankStateString();
};

TEST_F(DecideTest, ChangedBoardStartsAComputation) {
    EngineState().aim.Store(Point{5, 5});  // left from an earlier computation

    EXPECT_EQ(engine_.Decide(blank_), ActionList{});
    EXPECT_EQ(workers_.starts(), 1);
    EXPECT_TRUE(EngineState().busy.IsSet());
    EXPECT_EQ(EngineState().aim.Load(), kNoPoint);
    EXPECT_EQ(EngineState().previousState, blank_);
    EXPECT_EQ(EngineState().targetsAtLastStart, PointList{kTarget});

    workers_.RunNext();
    EXPECT_FALSE(EngineState().busy.IsSet());
    EXPECT_EQ(EngineState().aim.Load(), kTarget);
}

TEST_F(DecideTest, UnchangedBoardKeepsShootingAtTheSameAimPoint) {
    DecideAndFinish(blank_);
    EXPECT_EQ(engine_.Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(engine_.Decide(blank_), ActionList{pos::Shoot});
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
        ResetEngineAndBoard();
        SetBoard({kTarget}, {});
        HeldWorkers workers;
        ScopedThreadStarter starter(workers.Starter());
        engine_.Decide(blank_);
        workers.RunNext();

        SetBoard(c.targets, {});
        EngineState().settingsChanged = c.settingsChanged;
        engine_.Decide(c.state);
        EXPECT_EQ(workers.starts(), c.starts ? 2 : 1) << c.what;
        EXPECT_FALSE(EngineState().settingsChanged) << c.what;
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
    const Point oldAim = EngineState().aim.Load();
    ASSERT_EQ(oldAim, (Point{205, 300}));

    SetBoard(next, {});
    EXPECT_EQ(engine_.Decide(blank_), ActionList{}) << "no shot at the old point while the new one is sought";
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_EQ(EngineState().targetsAtLastStart, next);
    workers_.RunNext();
    EXPECT_EQ(EngineState().aim.Load(), (Point{305, 320}));

    // The same list again is no change: the new point stays.
    EXPECT_EQ(engine_.Decide(blank_), ActionList{pos::Shoot});
    EXPECT_EQ(workers_.starts(), 2);
}

TEST_F(DecideTest, CopiesStayFrozenWhileBusy) {
    engine_.Decide(blank_);
    SetBoard({kTarget, {300, 300}, {310, 300}}, {{1, 1}});
    EXPECT_EQ(engine_.Decide(StateWith({19})), ActionList{});
    EXPECT_EQ(workers_.starts(), 1);
    EXPECT_EQ(EngineState().targets.size(), 1u);
    EXPECT_TRUE(EngineState().obstacles.empty());
    EXPECT_EQ(EngineState().state, blank_);

    workers_.RunNext();
    // The next idle call sees the new board and starts again.
    EXPECT_EQ(engine_.Decide(StateWith({19})), ActionList{});
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_EQ(EngineState().targets.size(), 3u);
}

TEST_F(DecideTest, SettingsFlagIsConsumedWhileBusy) {
    engine_.Decide(blank_);
    EngineState().settingsChanged = true;
    engine_.Decide(blank_);
    EXPECT_FALSE(EngineState().settingsChanged);
    EXPECT_EQ(workers_.starts(), 1);

    workers_.RunNext();
    EXPECT_EQ(engine_.Decide(blank_), ActionList{pos::Shoot});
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
        ResetEngineAndBoard();
        SetBoard({kTarget}, {});
        HeldWorkers workers;
        ScopedThreadStarter starter(workers.Starter());
        EngineState().previousState = "something";

        EXPECT_EQ(engine_.Decide(c.state), ActionList{c.expected}) << c.state;
        EXPECT_TRUE(EngineState().previousState.empty()) << c.state;
        EXPECT_EQ(workers.starts(), 0) << c.state;
    }
}

TEST_F(DecideTest, ButtonPathLeavesARunningComputationAlone) {
    engine_.Decide(blank_);
    ASSERT_TRUE(EngineState().busy.IsSet());

    EXPECT_EQ(engine_.Decide(StateWith({12})), ActionList{12});
    EXPECT_TRUE(EngineState().busy.IsSet());
    EXPECT_EQ(workers_.pending(), 1u);
    EXPECT_EQ(workers_.starts(), 1);

    workers_.RunNext();
    EXPECT_EQ(EngineState().aim.Load(), kTarget);
}

TEST_F(DecideTest, AfterTheButtonPathTheNextIdleCallStartsAgain) {
    DecideAndFinish(blank_);
    EXPECT_EQ(engine_.Decide(StateWith({13})), ActionList{13});
    // Button gone, board unchanged: the emptied previous string counts as a change.
    EXPECT_EQ(engine_.Decide(blank_), ActionList{});
    EXPECT_EQ(workers_.starts(), 2);
}

TEST_F(DecideTest, ShotCodeOnlyForAValidAimPoint) {
    struct Case {
        Point aim;
        ActionList expected;
    };
    const Case cases[] = {
        {{0, 0}, {pos::Shoot}},
        {{250, 3}, {pos::Shoot}},
        {{-1, -1}, {}},
        {{-1, 40}, {}},
        {{40, -1}, {}},
    };
    for (const Case& c : cases) {
        DecideAndFinish(blank_);  // settles the board so nothing restarts
        EngineState().aim.Store(c.aim);
        EXPECT_EQ(engine_.Decide(blank_), c.expected) << c.aim.x << "," << c.aim.y;
    }
}

TEST_F(DecideTest, FailedStartClearsTheFlagAndIsNotRetried) {
    EngineState().aim.Store(Point{5, 5});
    workers_.FailNextStart();

    EXPECT_EQ(engine_.Decide(blank_), ActionList{});
    EXPECT_FALSE(EngineState().busy.IsSet());
    EXPECT_EQ(EngineState().aim.Load(), kNoPoint);
    EXPECT_EQ(workers_.pending(), 0u);

    EXPECT_EQ(engine_.Decide(blank_), ActionList{});
    EXPECT_EQ(workers_.starts(), 1);

    // A changed board tries again.
    SetBoard({kTarget, {300, 300}}, {});
    engine_.Decide(blank_);
    EXPECT_EQ(workers_.starts(), 2);
    EXPECT_TRUE(EngineState().busy.IsSet());
}

TEST_F(DecideTest, EmptyBoardGivesNoShot) {
    SetBoard({}, {});
    EXPECT_EQ(DecideAndFinish(blank_), ActionList{});
    EXPECT_EQ(engine_.Decide(blank_), ActionList{});
    EXPECT_EQ(EngineState().aim.Load(), kNoPoint);
}

TEST_F(DecideTest, EmptyBoardWithMarkerAndColourZoneAimsAtTheShooter) {
    SetBoard({}, {});
    const StateString state = StateWith({19, 20});
    DecideAndFinish(state);
    EXPECT_EQ(EngineState().aim.Load(), kShooter);
    EXPECT_EQ(engine_.Decide(state), ActionList{pos::Shoot});
}

}  // namespace
}  // namespace tw::testing
