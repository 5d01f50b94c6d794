// The engine with its real detached worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace tw::testing {
namespace {

// Waits until the engine is idle; false after about ten seconds.
bool WaitUntilIdle(const Engine& engine) {
    for (int i = 0; i < 10000; ++i) {
        if (!engine.IsBusy()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

Reading ThreeClusters() {
    Reading reading;
    reading.state = MakeBlankStateString();
    reading.board.shooter = Point{200, 200};
    reading.board.targets = {{300, 300}, {305, 300}, {100, 320}, {104, 320}, {108, 320}, {102, 324}};
    reading.board.obstacles = {{150, 260}};
    return reading;
}

TEST(EngineThread, WorkerThreadPublishesTheAimPoint) {
    Engine engine;
    Reading reading = ThreeClusters();

    const ActionList first = engine.Decide(reading.state, reading.board);
    ASSERT_TRUE(WaitUntilIdle(engine));
    EXPECT_EQ(engine.AimPoint(), (Point{302, 300}));
    // The worker may finish before Decide returns; either way nothing but an
    // empty list or the shot can come back.
    EXPECT_TRUE(first.empty() || first == ActionList{pos::Shoot});
    EXPECT_EQ(engine.Decide(reading.state, reading.board), ActionList{pos::Shoot});

    // A second computation after a change replaces the aim point.
    reading.board.obstacles.clear();
    engine.SettingsChanged();
    engine.Decide(reading.state, reading.board);
    ASSERT_TRUE(WaitUntilIdle(engine));
    EXPECT_EQ(engine.AimPoint(), (Point{103, 321}));
}

TEST(EngineThread, TheEngineMayGoWhileItsWorkerRuns) {
    // The worker waits until the engine is gone, then computes on its own
    // copy of the board.
    std::shared_ptr<std::atomic<bool>> engineGone = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> workerDone = std::make_shared<std::atomic<bool>>(false);
    {
        Engine engine([engineGone, workerDone](WorkerBody body) {
            return StartDetachedThread([engineGone, workerDone, body = std::move(body)] {
                while (!engineGone->load()) std::this_thread::yield();
                body();
                workerDone->store(true);
            });
        });
        Reading reading = ThreeClusters();
        engine.Decide(reading.state, reading.board);
        ASSERT_TRUE(engine.IsBusy());
    }
    engineGone->store(true);
    for (int i = 0; i < 10000 && !workerDone->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(workerDone->load());
}

}  // namespace
}  // namespace tw::testing
