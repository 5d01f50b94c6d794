// The engine with its real detached worker thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "tests/engine/engine_fixture.h"

namespace tw::testing {
namespace {

// Waits until the busy flag clears; false after about ten seconds.
bool WaitUntilIdle() {
    for (int i = 0; i < 10000; ++i) {
        if (!EngineState().busy.IsSet()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(EngineTest, WorkerThreadPublishesTheAimPoint) {
    BoardSnapshot& board = Records().board;
    board.shooter = Point{200, 200};
    board.targets = {{300, 300}, {305, 300}, {100, 320}, {104, 320}, {108, 320}, {102, 324}};
    board.obstacles = {{150, 260}};

    const ActionList first = engine_.Decide(MakeBlankStateString());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(EngineState().aim.Load(), (Point{302, 300}));
    // The worker may finish before Decide returns; either way nothing but an
    // empty list or the shot can come back.
    EXPECT_TRUE(first.empty() || first == ActionList{pos::Shoot});
    EXPECT_EQ(engine_.Decide(MakeBlankStateString()), ActionList{pos::Shoot});

    // A second computation after a change replaces the aim point.
    board.obstacles.clear();
    EngineState().settingsChanged = true;
    engine_.Decide(MakeBlankStateString());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(EngineState().aim.Load(), (Point{103, 321}));
}

}  // namespace
}  // namespace tw::testing
