#include "app/settle_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::testing {
namespace {

PagePrints Shows(uint64_t playfield, uint64_t buttons = 1) { return PagePrints{playfield, buttons}; }

struct Capture {
    uint32_t tick;
    uint64_t print;  // of the regions the click concerns
    SettleVerdict verdict;
};

struct SettleCase {
    const char* name;
    ClickKind kind;
    std::vector<Capture> captures;  // after a click at tick 0 on a page printing 7
    int32_t settleMs;               // LastSettleMs afterwards
};

// The page printed 7 before the click.
TEST(SettleTracker, WaitsForTheChangeThenForTwoAgreeingCaptures) {
    const SettleCase cases[] = {
        {"shown at once: the watch capture and the step agree",
         ClickKind::Shot,
         {{241, 8, SettleVerdict::Waiting}, {301, 8, SettleVerdict::Settled}},
         301},
        {"not shown yet, then shown and still",
         ClickKind::Shot,
         {{241, 7, SettleVerdict::Waiting},
          {301, 7, SettleVerdict::Waiting},
          {361, 9, SettleVerdict::Waiting},
          {421, 9, SettleVerdict::Settled}},
         421},
        {"moving (the ball in flight) until it stops",
         ClickKind::Shot,
         {{241, 10, SettleVerdict::Waiting},
          {301, 11, SettleVerdict::Waiting},
          {361, 12, SettleVerdict::Waiting},
          {421, 12, SettleVerdict::Settled}},
         421},
        {"two agreeing captures too close together do not count",
         ClickKind::Shot,
         {{241, 8, SettleVerdict::Waiting}, {271, 8, SettleVerdict::Waiting}, {301, 8, SettleVerdict::Settled}},
         301},
        {"a frame that looks like the page before starts the agreement again",
         ClickKind::Shot,
         {{241, 8, SettleVerdict::Waiting},
          {301, 7, SettleVerdict::Waiting},
          {361, 8, SettleVerdict::Waiting},
          {421, 8, SettleVerdict::Settled}},
         421},
        {"a click that changed nothing is given up on at the cap",
         ClickKind::Shot,
         {{241, 7, SettleVerdict::Waiting}, {1999, 7, SettleVerdict::Waiting}, {2000, 7, SettleVerdict::GaveUpUnchanged}},
         2000},
        {"a page that keeps moving is given up on at the cap",
         ClickKind::Shot,
         {{1940, 20, SettleVerdict::Waiting}, {2000, 21, SettleVerdict::GaveUpMoving}},
         2000},
    };
    for (const SettleCase& c : cases) {
        SettleTracker tracker;
        tracker.Clicked(c.kind, Shows(7), 0);
        ASSERT_TRUE(tracker.IsWaiting()) << c.name;
        for (const Capture& capture : c.captures) {
            EXPECT_EQ(tracker.Observe(Shows(capture.print), capture.tick), capture.verdict)
                << c.name << " at " << capture.tick;
        }
        EXPECT_FALSE(tracker.IsWaiting()) << c.name;
        EXPECT_EQ(tracker.LastSettleMs(), c.settleMs) << c.name;
        // Once settled, nothing more to wait for.
        EXPECT_EQ(tracker.Observe(Shows(99), 5000), SettleVerdict::Settled) << c.name;
    }
}

TEST(SettleTracker, ComparesOnlyTheRegionsTheClickConcerns) {
    // A shot waits on the playfield: the buttons' rows changing (something
    // moving elsewhere) neither ends nor holds up the wait.
    SettleTracker shot;
    shot.Clicked(ClickKind::Shot, Shows(7, 1), 0);
    EXPECT_EQ(shot.Observe(Shows(7, 2), 241), SettleVerdict::Waiting);
    EXPECT_EQ(shot.Observe(Shows(8, 3), 301), SettleVerdict::Waiting);
    EXPECT_EQ(shot.Observe(Shows(8, 4), 361), SettleVerdict::Settled);

    // OK waits on the buttons' rows: the playfield behind the results panel
    // is not what it shows.
    SettleTracker ok;
    ok.Clicked(ClickKind::Button, Shows(7, 1), 0);
    EXPECT_EQ(ok.Observe(Shows(8, 1), 241), SettleVerdict::Waiting);
    EXPECT_EQ(ok.Observe(Shows(9, 1), 301), SettleVerdict::Waiting);
    EXPECT_EQ(ok.Observe(Shows(9, 5), 361), SettleVerdict::Waiting);
    EXPECT_EQ(ok.Observe(Shows(10, 5), 421), SettleVerdict::Settled);
}

TEST(SettleTracker, AnInterruptedWaitIsTimedFromTheInterruptionsEnd) {
    // Paused from the click to 8000 ms: the page has shown the shot by then,
    // and settles within the usual time after.
    SettleTracker tracker;
    tracker.Clicked(ClickKind::Shot, Shows(7), 0);
    EXPECT_EQ(tracker.Observe(Shows(8), 100), SettleVerdict::Waiting);
    tracker.Interrupted(8000);
    // What was seen before the pause does not agree with what comes after.
    EXPECT_EQ(tracker.Observe(Shows(8), 8040), SettleVerdict::Waiting);
    EXPECT_EQ(tracker.Observe(Shows(8), 8100), SettleVerdict::Settled);
    EXPECT_EQ(tracker.LastSettleMs(), 100);

    // A click the page never shows is still given up on, a cap after the pause.
    SettleTracker never;
    never.Clicked(ClickKind::Shot, Shows(7), 0);
    never.Interrupted(8000);
    EXPECT_EQ(never.Observe(Shows(7), 9999), SettleVerdict::Waiting);
    EXPECT_EQ(never.Observe(Shows(7), 10000), SettleVerdict::GaveUpUnchanged);

    // Nothing waiting: nothing to time.
    SettleTracker idle;
    idle.Interrupted(500);
    EXPECT_FALSE(idle.IsWaiting());
}

// Each look's capture costs: the page is looked at often only where it may
// just have settled.
TEST(SettleTracker, LooksLessOftenWhileThePageIsUnchangedOrKeepsMoving) {
    struct Look {
        uint32_t tick;
        uint64_t print;
        uint32_t next;  // NextLookMs after it
    };
    const std::vector<Look> looks = {
        {241, 7, kSettleUnchangedRetryMs},  // not shown yet
        {341, 8, kSettleAgreeMs},           // changed: the next may agree
        {401, 9, kSettleMovingRetryMs},         // moving
        {521, 10, kSettleLongMovingRetryMs},    // still moving
        {721, 11, kSettleLongMovingRetryMs},
        {921, 7, kSettleUnchangedRetryMs},      // a frame like the page before
        {1021, 12, kSettleAgreeMs},
    };
    SettleTracker tracker;
    tracker.Clicked(ClickKind::Shot, Shows(7), 0);
    for (const Look& look : looks) {
        EXPECT_EQ(tracker.Observe(Shows(look.print), look.tick), SettleVerdict::Waiting) << look.tick;
        EXPECT_EQ(tracker.NextLookMs(), look.next) << look.tick;
    }
    EXPECT_EQ(tracker.Observe(Shows(12), 1081), SettleVerdict::Settled);
    // The moving looks are odd numbers of 40 ms frames: a flash toggled once
    // a frame shows its other state in the next look.
    EXPECT_EQ(kSettleMovingRetryMs % 80, 40u);
    EXPECT_EQ(kSettleLongMovingRetryMs % 80, 40u);
}

// The capture that ended a wait showed no board to decide on (an empty
// shooter): the wait goes on from it, for a change and two agreeing
// captures, with its own cap; the settle time stays the click's.
TEST(SettleTracker, AWaitGoesOnFromACaptureThatWasNotReady) {
    SettleTracker tracker;
    tracker.Clicked(ClickKind::Shot, Shows(7), 0);
    EXPECT_EQ(tracker.Observe(Shows(8), 241), SettleVerdict::Waiting);
    EXPECT_EQ(tracker.Observe(Shows(8), 301), SettleVerdict::Settled);
    EXPECT_TRUE(tracker.WaitsForClick());
    tracker.NotReady(Shows(8), 301);
    EXPECT_TRUE(tracker.IsWaiting());
    EXPECT_FALSE(tracker.WaitsForClick());
    EXPECT_EQ(tracker.Observe(Shows(8), 401), SettleVerdict::Waiting);
    EXPECT_EQ(tracker.Observe(Shows(9), 501), SettleVerdict::Waiting);
    EXPECT_EQ(tracker.Observe(Shows(9), 561), SettleVerdict::Settled);
    EXPECT_EQ(tracker.LastSettleMs(), 561);

    // Unchanged from the capture that was not ready: given up on a cap
    // after it, not after the click.
    SettleTracker still;
    still.Clicked(ClickKind::Shot, Shows(7), 0);
    EXPECT_EQ(still.Observe(Shows(8), 241), SettleVerdict::Waiting);
    EXPECT_EQ(still.Observe(Shows(8), 1500), SettleVerdict::Settled);
    still.NotReady(Shows(8), 1500);
    EXPECT_EQ(still.Observe(Shows(8), 2100), SettleVerdict::Waiting);
    EXPECT_EQ(still.Observe(Shows(8), 3500), SettleVerdict::GaveUpUnchanged);
    EXPECT_EQ(still.LastSettleMs(), 3500);

    // The next click waits for itself again.
    still.Clicked(ClickKind::Shot, Shows(8), 4000);
    EXPECT_TRUE(still.WaitsForClick());
}

TEST(SettleTracker, WithoutAClickOrAfterForgettingEveryCaptureIsSettled) {
    SettleTracker tracker;
    EXPECT_EQ(tracker.Observe(Shows(1), 0), SettleVerdict::Settled);
    EXPECT_EQ(tracker.LastSettleMs(), -1);
    tracker.Clicked(ClickKind::Shot, Shows(1), 100);
    tracker.Forget();
    EXPECT_EQ(tracker.Observe(Shows(1), 150), SettleVerdict::Settled);
    EXPECT_EQ(tracker.LastSettleMs(), -1);
}

}  // namespace
}  // namespace tw::testing
