// Shared set-up of the engine tests: readings built from point lists, and
// thread starters that let a test decide when (and whether) the worker runs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/thread_starter.h"
#include "screen/reading.h"

namespace tw::testing {

// A state string of '.' with 'X' at the given positions.
inline StateString StateWith(std::initializer_list<int> shown) {
    StateString s = MakeBlankStateString();
    for (int p : shown) s[static_cast<std::size_t>(p)] = 'X';
    return s;
}

inline AimBoard BoardOf(PointList targets, PointList obstacles, Point shooter,
                        StateString state = MakeBlankStateString()) {
    AimBoard board;
    board.targets = std::move(targets);
    board.obstacles = std::move(obstacles);
    board.shooter = shooter;
    board.state = std::move(state);
    return board;
}

// Tests of the search itself, on one board at a time.
class BoardTest : public ::testing::Test {
protected:
    void UseBoard(PointList targets, PointList obstacles, Point shooter, StateString state = MakeBlankStateString()) {
        board_ = BoardOf(std::move(targets), std::move(obstacles), shooter, std::move(state));
    }
    AimBoard board_;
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

}  // namespace tw::testing
