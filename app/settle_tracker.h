// Waits for the page to show a click's effect before the next decision. A
// browser game takes a click at once but may show its result a while later,
// meanwhile drawing the shot in flight; a reading taken in between is one
// shot behind, and deciding on it wastes the shot. After a click the
// control loop hands each capture's fingerprints here, and goes on only once
// the regions the click concerns (the playfield, the shooter in it, for a
// shot or a swap; the buttons' regions for OK and PLAY) differ from the
// capture before the click and two captures at least kSettleAgreeMs apart
// agree. Only those regions are compared, so that something moving
// elsewhere on the page does not hold play up. A click that changed nothing
// is given up on after kSettleCapMs.
//
// Values only: fingerprints and ticks (milliseconds of the desktop's
// clock) in, a verdict out. Owned by the control loop; main thread only.
#pragma once

#include <cstdint>

#include "screen/capture.h"
#include "screen/reading.h"

namespace tw {

// The least time between the two agreeing captures: more than one display
// frame, so that an animation drawn once a frame is seen moving.
constexpr uint32_t kSettleAgreeMs = 60;
// While the page has not shown a click at all, it is looked at this often:
// the capture is the wait's main cost.
constexpr uint32_t kSettleUnchangedRetryMs = 100;
// A page seen moving in two captures running (a ball in flight) is looked at
// less often until it stops: a flight takes longer than a look or two, and
// each look costs a capture. First kSettleMovingRetryMs later, then
// kSettleLongMovingRetryMs while it goes on moving. Odd numbers of 40 ms
// animation frames, so that a flash that toggles once a frame is never seen
// the same in two looks running and taken for still.
constexpr uint32_t kSettleMovingRetryMs = 120;
constexpr uint32_t kSettleLongMovingRetryMs = 200;
// The longest wait for a click's effect.
constexpr uint32_t kSettleCapMs = 2000;

enum class ClickKind { Shot, Button };

// Fingerprints of the regions of one capture that clicks concern.
struct PagePrints {
    uint64_t playfield = 0;  // the playfield with the shooter
    uint64_t buttons = 0;    // the OK and PLAY rows of the region table
};

// The fingerprints of `frame`'s regions as `reading` places them; a region
// the frame does not hold adds nothing.
PagePrints PrintPage(const Frame& frame, const Reading& reading);
// The part of the game window whose print a click of `kind` waits on
// (game-window pixels, inclusive): what a capture taken only to watch the
// page must hold.
Rect PrintReach(const Reading& reading, ClickKind kind);

enum class SettleVerdict {
    Settled,          // nothing to wait for, or the click's effect is shown and still
    Waiting,          // not shown yet, or still moving
    GaveUpUnchanged,  // kSettleCapMs without a change: the click changed nothing
    GaveUpMoving,     // kSettleCapMs of a page that kept moving
};

class SettleTracker {
public:
    // A click at `tick` on a page whose capture before it gave `before`.
    void Clicked(ClickKind kind, const PagePrints& before, uint32_t tick);
    // One capture of the page at `tick`.
    SettleVerdict Observe(const PagePrints& prints, uint32_t tick);
    // The capture that ended a wait (`shown`, at `tick`) held no board to
    // decide on (the shooter empty: its ball still in flight): the wait goes
    // on until the page changes from it and settles again, so that watch
    // captures rather than whole reads look at it meanwhile. Timed for the
    // cap from `tick`; the settle time stays the click's.
    void NotReady(const PagePrints& shown, uint32_t tick);
    // No click waits any more (AutoPlay stopped).
    void Forget() { waiting_ = false; }
    // The page could not be watched from the click until `tick` (AutoPlay
    // paused for a window of Tarnwick's, the game covered): that time is not
    // the page's, so the wait is timed from `tick` and what was seen before
    // it counts for nothing.
    void Interrupted(uint32_t tick);

    bool IsWaiting() const { return waiting_; }
    ClickKind Kind() const { return kind_; }
    // The wait is for the click's effect, not again after a capture that
    // showed no board to decide on.
    bool WaitsForClick() const { return !notReady_; }
    // When to look at the page next while waiting: kSettleUnchangedRetryMs
    // before a change, kSettleAgreeMs for the capture that may agree with
    // the last, kSettleMovingRetryMs and then kSettleLongMovingRetryMs while
    // the page keeps moving.
    uint32_t NextLookMs() const;
    // From the last click a wait ended for to the capture that ended it; -1
    // before the first.
    int32_t LastSettleMs() const { return lastSettleMs_; }

private:
    bool waiting_ = false;
    ClickKind kind_ = ClickKind::Shot;
    uint64_t before_ = 0;
    uint32_t clickTick_ = 0;
    uint32_t waitStart_ = 0;  // what the cap is timed from
    bool notReady_ = false;
    bool changed_ = false;  // a capture since the click differed from before_
    int moves_ = 0;         // how many captures running since then differed from the one before
    uint64_t last_ = 0;     // the first of the captures that agree so far
    uint32_t lastTick_ = 0;
    int32_t lastSettleMs_ = -1;
};

}  // namespace tw
