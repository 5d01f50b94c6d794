// The aim search's worker thread cannot be started: the engine is never left
// busy, so the loop simply has no aim point — nothing is shot, Play Hint
// gives up, the status never says "Thinking..." — and a later change of the
// board is tried again once threads can be started.
#include <gtest/gtest.h>

#include "tests/robustness/loop_harness.h"

namespace tw::testing {
namespace {

class WorkerStartTest : public LoopTest {
protected:
    WorkerStartTest() {
        starter_ = [this](WorkerBody) {
            ++refused_;
            return false;
        };
    }
    bool StatusWasThinking() const {
        for (const std::string& s : statusHistory_) {
            if (s == "Thinking...") return true;
        }
        return false;
    }
    void RunWatchingStatus(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            desk_.RunFor(10);
            statusHistory_.push_back(Status());
            ASSERT_FALSE(engine_.IsBusy());
        }
    }
    int refused_ = 0;
    std::vector<std::string> statusHistory_;
    const Point anchor_{150, 400};
};

TEST_F(WorkerStartTest, MonitoringShowsNoHintAndNeverThinks) {
    OpenGame({20, 10}, 900, 700, anchor_);
    RunWatchingStatus(2000);
    EXPECT_GE(refused_, 1);
    EXPECT_FALSE(StatusWasThinking());
    EXPECT_EQ(Status(), "Monitoring game...");
    ASSERT_FALSE(hints_.shown.empty());
    for (const ActionList& shown : hints_.shown) EXPECT_TRUE(shown.empty());
    EXPECT_EQ(engine_.AimPoint(), kNoPoint);
}

TEST_F(WorkerStartTest, AutoPlayRunsWithoutShootingAndIsNeverLeftWaiting) {
    OpenGame({20, 10}, 900, 700, anchor_);
    loop_.ToggleAutoPlay();
    desk_.ClearInputLog();
    RunWatchingStatus(3000);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    EXPECT_TRUE(loop_.IsReady());
    EXPECT_TRUE(ProgramPresses().empty());
    EXPECT_FALSE(StatusWasThinking());
    EXPECT_EQ(Status(), "Playing...");
    EXPECT_FALSE(desk_.FindTimer(loop_, timer::AutoPlayPoll).has_value());
    loop_.ToggleAutoPlay();
}

TEST_F(WorkerStartTest, PlayHintGivesUpAndShowHintShowsNothing) {
    settings_.alwaysHint = false;
    OpenGame({20, 10}, 900, 700, anchor_);
    loop_.ShowHint();
    ASSERT_EQ(hints_.shown.size(), 1u);
    EXPECT_TRUE(hints_.shown[0].empty());
    EXPECT_FALSE(desk_.FindTimer(loop_, timer::HintPoll).has_value());

    const uint32_t start = desk_.TickCount();
    loop_.PlayHint();
    ASSERT_TRUE(desk_.RunUntil([&] { return !loop_.IsAutoPlayRunning(); }, 6000));
    EXPECT_GE(desk_.TickCount() - start, 3000u);
    EXPECT_TRUE(ProgramPresses().empty());
    EXPECT_FALSE(loop_.IsPlayHint());
}

TEST_F(WorkerStartTest, AChangedBoardIsTriedAgainOnceThreadsStart) {
    OpenGame({20, 10}, 900, 700, anchor_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1500);
    ASSERT_TRUE(ProgramPresses().empty());
    // Threads work again, but the same board is not computed again...
    starter_ = [](WorkerBody body) {
        body();
        return true;
    };
    desk_.RunFor(1500);
    EXPECT_TRUE(ProgramPresses().empty());
    // ...until it changes: one ball of the cluster goes.
    stickers_[page_].pop_back();
    ASSERT_TRUE(desk_.RunUntil([&] { return !ProgramPresses().empty(); }, 3000));
    EXPECT_EQ(ProgramPresses()[0].window, page_);
    loop_.ToggleAutoPlay();
}

}  // namespace
}  // namespace tw::testing
