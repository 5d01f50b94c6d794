// Shared set-up of the engine tests: a clean engine and board record, and
// thread starters that let a test decide when (and whether) the worker runs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/thread_starter.h"
#include "screen/board_records.h"

namespace tw::testing {

// A state string of '.' with 'X' at the given positions.
inline StateString StateWith(std::initializer_list<int> shown) {
    StateString s = MakeBlankStateString();
    for (int p : shown) s[static_cast<std::size_t>(p)] = 'X';
    return s;
}

inline void ResetEngineAndBoard() {
    EngineRecords& e = EngineState();
    e.targets.clear();
    e.obstacles.clear();
    e.shooter = Point{0, 0};
    e.state.clear();
    e.previousState.clear();
    e.targetsAtLastStart.clear();
    e.busy.Clear();
    e.aim.Store(kNoPoint);
    e.settingsChanged = false;
    Records().board = BoardSnapshot{};
}

// Installs a starter for the life of the object and restores the previous one.
class ScopedThreadStarter {
public:
    explicit ScopedThreadStarter(ThreadStarter starter) : previous_(SetThreadStarter(std::move(starter))) {}
    ~ScopedThreadStarter() { SetThreadStarter(std::move(previous_)); }
    ScopedThreadStarter(const ScopedThreadStarter&) = delete;
    ScopedThreadStarter& operator=(const ScopedThreadStarter&) = delete;

private:
    ThreadStarter previous_;
};

// Records every start and keeps the bodies; RunNext plays the worker's part
// on the test thread whenever the test says so.
class HeldWorkers {
public:
    ThreadStarter Starter() {
        return [this](WorkerBody body) {
            ++starts_;
            if (failNext_) {
                failNext_ = false;
                return false;
            }
            held_.push_back(std::move(body));
            return true;
        };
    }
    void FailNextStart() { failNext_ = true; }
    int starts() const { return starts_; }
    std::size_t pending() const { return held_.size(); }
    void RunNext() {
        ASSERT_FALSE(held_.empty());
        WorkerBody body = std::move(held_.front());
        held_.erase(held_.begin());
        body();
    }

private:
    std::vector<WorkerBody> held_;
    int starts_ = 0;
    bool failNext_ = false;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineAndBoard(); }
    void TearDown() override { ResetEngineAndBoard(); }

    // Puts a board into the working copies, as Decide would while idle.
    static void UseBoard(PointList targets, PointList obstacles, Point shooter,
                         StateString state = MakeBlankStateString()) {
        EngineRecords& e = EngineState();
        e.targets = std::move(targets);
        e.obstacles = std::move(obstacles);
        e.shooter = shooter;
        e.state = std::move(state);
    }

    Engine engine_;
};

}  // namespace tw::testing
