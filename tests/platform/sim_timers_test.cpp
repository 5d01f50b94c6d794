/*
 * Exact rules for timers are pinned down on a virtual clock, which moves when a test advances it
 * and not with real time. Sleep moves the clock without firing anything, PumpMessages fires what
 * is due, and RunFor and RunUntil do both step by step. A Recorder is the target of most timers:
 * it notes each firing with its time and can then run an action that kills, arms or waits, as a
 * real handler might. Because time is virtual, the tests can compare firing times to the tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

SimDesktopOptions StartingAt(uint32_t tick) {
    SimDesktopOptions o;
    o.startTick = tick;
    return o;
}

// Records every firing as (id, ticks since the test's start); optional
// per-id behaviour runs inside OnTimer.
class Recorder : public TimerTarget {
public:
    // The start time is taken here, so a Recorder has to be made before the test moves the clock.
    Recorder(SimDesktop& desk, WindowId window = 0)
        : desk_(desk), start_(desk.TickCount()), window_(window) {}
    void OnTimer(unsigned id) override {
        // Noted before the action runs, so an action that sleeps does not shift its own entry. The
        // unsigned difference stays right when the tick count wraps.
        fired.emplace_back(id, desk_.TickCount() - start_);
        const auto it = actions.find(id);
        if (it != actions.end()) it->second();
    }
    // With a window id the timers end with that window; the default 0 ties them to none.
    WindowId TimerWindow() const override { return window_; }
    std::vector<unsigned> Ids() const {
        std::vector<unsigned> ids;
        for (const auto& f : fired) ids.push_back(f.first);
        return ids;
    }
    std::vector<uint32_t> Times(unsigned id) const {
        std::vector<uint32_t> times;
        for (const auto& f : fired)
            if (f.first == id) times.push_back(f.second);
        return times;
    }

    std::vector<std::pair<unsigned, uint32_t>> fired;
    std::map<unsigned, std::function<void()>> actions;

private:
    SimDesktop& desk_;
    uint32_t start_;
    WindowId window_;
};

TEST(SimTimers, FireEveryPeriodInVirtualTime) {
    SimDesktop desk;
    Recorder r(desk);
    desk.SetTimer(r, 104, 500);
    desk.RunFor(1600);
    EXPECT_EQ(r.Times(104), (std::vector<uint32_t>{500, 1000, 1500}));
    // A desktop made without options starts at tick 1000000.
    EXPECT_EQ(desk.TickCount(), 1000000u + 1600u);
}

TEST(SimTimers, SleepDoesNotDispatchAndLateTimersFireOnce) {
    SimDesktop desk;
    Recorder r(desk);
    desk.SetTimer(r, 1, 100);
    desk.Sleep(1050);
    EXPECT_TRUE(r.fired.empty());
    desk.PumpMessages();
    desk.PumpMessages();
    // Ten periods have gone by, yet the timer fires once, and the second pump finds nothing due.
    // Missed periods are not made up for.
    EXPECT_EQ(r.Times(1), (std::vector<uint32_t>{1050}));
    desk.RunFor(200);  // the next period counts from the late firing
    EXPECT_EQ(r.Times(1), (std::vector<uint32_t>{1050, 1150, 1250}));
}

TEST(SimTimers, TheMostOverdueFiresFirstThenArmingOrder) {
    SimDesktop desk;
    Recorder r(desk);
    desk.SetTimer(r, 1, 300);
    desk.SetTimer(r, 2, 200);
    desk.SetTimer(r, 3, 300);
    desk.SetTimer(r, 4, 300);
    desk.SetTimer(r, 3, 300);  // re-armed: now armed after 4
    // At 400, timer 2 is 200 late and the other three are 100 late. Those tie and go by arming
    // order, with 3 last because it was armed again.
    desk.Sleep(400);
    desk.PumpMessages();
    EXPECT_EQ(r.Ids(), (std::vector<unsigned>{2, 1, 4, 3}));
}

TEST(SimTimers, HandlersThatKillOnEntryAndReArmCountFromTheirEnd) {
    SimDesktop desk;
    Recorder r(desk);
    // Each round takes the 135 slept plus the new period of 602, so firings are 737 apart: 500,
    // 1237, 1974. The next would be at 2711, after the run has ended.
    r.actions[105] = [&] {
        desk.KillTimer(r, 105);
        desk.Sleep(135);  // e.g. a click with its pauses
        desk.SetTimer(r, 105, 602);
    };
    desk.SetTimer(r, 105, 500);
    desk.RunFor(2000);
    EXPECT_EQ(r.Times(105), (std::vector<uint32_t>{500, 500 + 135 + 602, 500 + 2 * (135 + 602)}));
}

TEST(SimTimers, KillingAndReArmingFromAnotherHandlerTakesEffectInTheSamePump) {
    SimDesktop desk;
    Recorder r(desk);
    // All three timers are due at 100 and this one goes first. The other two must not fire any
    // more in that pump, although they were already due.
    r.actions[1] = [&] {
        desk.KillTimer(r, 2);
        desk.SetTimer(r, 3, 100);
    };
    desk.SetTimer(r, 1, 100);
    desk.SetTimer(r, 2, 100);
    desk.SetTimer(r, 3, 100);
    desk.RunFor(100);
    EXPECT_EQ(r.Ids(), (std::vector<unsigned>{1}));
    EXPECT_FALSE(desk.FindTimer(r, 2).has_value());
    const auto info = desk.FindTimer(r, 3);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->remaining, 100u);
}

TEST(SimTimers, PumpingInsideAHandlerDispatchesOtherTimersOnce) {
    SimDesktop desk;
    Recorder r(desk);
    r.actions[1] = [&] {
        // Without this, timer 1 could come due again during its own wait and enter this action a
        // second time.
        desk.KillTimer(r, 1);
        // Wait 250 ms while dispatching, like the executor between two actions.
        const uint32_t start = desk.TickCount();
        // The wait lasts from 200 to 450, so timer 2's firings at 200, 300 and 400 come from the
        // inner pump.
        while (desk.TickCount() - start < 250) {
            desk.PumpMessages();
            desk.Sleep(1);
        }
        desk.SetTimer(r, 1, 200);
    };
    desk.SetTimer(r, 1, 200);
    desk.SetTimer(r, 2, 100);
    desk.RunFor(600);
    // At 200 both were due; timer 1 went first and its wait fired timer 2,
    // which the outer pump then did not fire a second time.
    EXPECT_EQ(r.Times(1), (std::vector<uint32_t>{200}));
    EXPECT_EQ(r.Times(2), (std::vector<uint32_t>{100, 200, 300, 400, 500, 600}));
    // Due at 450 + 200 = 650, and the run ends at 600.
    EXPECT_EQ(desk.FindTimer(r, 1)->remaining, 50u);  // re-armed at 450
}

TEST(SimTimers, TicksWrapWithoutDisturbingTimers) {
    // 4096 ticks before the counter wraps, so the run of 10000 crosses zero and ends at 5904.
    SimDesktop desk(StartingAt(0xFFFFF000u));
    Recorder r(desk);
    desk.SetTimer(r, 7, 500);
    desk.RunFor(10000);
    std::vector<uint32_t> expected;
    for (uint32_t t = 500; t <= 10000; t += 500) expected.push_back(t);
    EXPECT_EQ(r.Times(7), expected);
    EXPECT_EQ(desk.TickCount(), 0xFFFFF000u + 10000u);
    EXPECT_LT(desk.TickCount(), 0xFFFFF000u);  // it did wrap
}

TEST(SimTimers, RunUntilStopsWhenThePredicateHolds) {
    // 256 ticks before the wrap, which the second RunUntil crosses on its way from 60 to 310.
    SimDesktop desk(StartingAt(0xFFFFFF00u));
    Recorder r(desk);
    desk.SetTimer(r, 1, 20);
    const uint32_t start = desk.TickCount();
    // The third firing comes at 60, and the clock stops there instead of using up the limit of
    // 1000.
    EXPECT_TRUE(desk.RunUntil([&] { return r.fired.size() == 3; }, 1000));
    EXPECT_EQ(desk.TickCount() - start, 60u);
    EXPECT_FALSE(desk.RunUntil([] { return false; }, 250));
    EXPECT_EQ(desk.TickCount() - start, 310u);
    // The predicate is tested before any time passes, so a limit of 0 can still succeed.
    EXPECT_TRUE(desk.RunUntil([] { return true; }, 0));
    EXPECT_EQ(desk.TickCount() - start, 310u);
}

TEST(SimTimers, ScheduledActionsRunBeforeTimersOfTheSamePump) {
    SimDesktop desk;
    Recorder r(desk);
    std::vector<std::string> order;
    r.actions[1] = [&] { order.push_back("timer"); };
    desk.SetTimer(r, 1, 100);
    // Due at the same tick as the timer and set up after it, yet it has to run first.
    desk.ScheduleAfter(100, [&] { order.push_back("action"); });
    desk.ScheduleAfter(40, [&] { order.push_back("early"); });
    desk.RunFor(99);
    EXPECT_EQ(order, (std::vector<std::string>{"early"}));
    desk.RunFor(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "action", "timer"}));
}

TEST(SimTimers, TimersDieWithTheirWindow) {
    SimDesktop desk;
    SimWindowSetup setup;
    setup.className = "Main";
    setup.rect = {0, 0, 100, 100};
    const WindowId main = desk.AddWindow(setup);
    Recorder owned(desk, main);
    Recorder free(desk);
    desk.SetTimer(owned, 104, 500);
    desk.SetTimer(free, 1, 500);
    EXPECT_EQ(desk.ArmedTimerCount(), 2u);
    desk.CloseWindow(main);
    // Closing the window removed the timer at once, without waiting for a pump.
    EXPECT_EQ(desk.ArmedTimerCount(), 1u);
    desk.SetTimer(owned, 105, 500);  // refused: the window is gone
    desk.RunFor(600);
    EXPECT_TRUE(owned.fired.empty());
    EXPECT_EQ(free.fired.size(), 1u);
    desk.KillTimersOf(free);
    EXPECT_EQ(desk.ArmedTimerCount(), 0u);
}

TEST(SimTimers, PeriodsAreClampedAndReported) {
    SimDesktop desk;
    Recorder r(desk);
    desk.SetTimer(r, 1, 0);
    desk.SetTimer(r, 2, 3600000);
    desk.Advance(4);
    const auto fast = desk.FindTimer(r, 1);
    ASSERT_TRUE(fast.has_value());
    // A period of 0 is raised to the minimum of 10, so after 4 ticks 6 remain. The hour-long
    // period is kept as given.
    EXPECT_EQ(fast->period, kSimTimerMinimum);
    EXPECT_EQ(fast->remaining, 6u);
    EXPECT_EQ(desk.FindTimer(r, 2)->remaining, 3600000u - 4u);
    // 4 + 26 makes 30 ticks in all, which gives three firings.
    desk.RunFor(26);
    EXPECT_EQ(r.Times(1), (std::vector<uint32_t>{10, 20, 30}));
    desk.KillTimer(r, 1);
    desk.KillTimer(r, 1);  // twice: harmless
    EXPECT_FALSE(desk.FindTimer(r, 1).has_value());
}

TEST(SimTimers, TheStepHookRunsOncePerStep) {
    SimDesktop desk;
    int steps = 0;
    desk.SetStepHook([&] { ++steps; });
    desk.RunFor(37);
    // RunFor moves the clock one tick per step, so 37 ticks mean 37 calls.
    EXPECT_EQ(steps, 37);
    desk.SetStepHook(nullptr);
    desk.RunFor(5);
    EXPECT_EQ(steps, 37);
}

}  // namespace
}  // namespace tw
