#include "app/settle_tracker.h"

#include "screen/pixel_rows.h"

namespace tw {
namespace {

uint64_t PrintOf(const Frame& frame, const Rect& rect, uint64_t seed) {
    PixelRows rows;
    if (rect.right < rect.left || rect.bottom < rect.top || !frame.RowsIn(rect, rows)) return seed;
    return Fingerprint(seed, rows);
}

}  // namespace

PagePrints PrintPage(const Frame& frame, const Reading& reading) {
    PagePrints prints;
    prints.playfield = PrintOf(frame, reading.playfield, kFingerprintStart);
    prints.buttons = PrintOf(frame, reading.regions.rows[pos::PlayButton],
                             PrintOf(frame, reading.regions.rows[pos::OkButton], kFingerprintStart));
    return prints;
}

Rect PrintReach(const Reading& reading, ClickKind kind) {
    if (kind == ClickKind::Shot) return reading.playfield;
    return Union(reading.regions.rows[pos::OkButton], reading.regions.rows[pos::PlayButton]);
}

void SettleTracker::Clicked(ClickKind kind, const PagePrints& before, uint32_t tick) {
    waiting_ = true;
    kind_ = kind;
    before_ = kind == ClickKind::Shot ? before.playfield : before.buttons;
    clickTick_ = tick;
    waitStart_ = tick;
    notReady_ = false;
    changed_ = false;
    moves_ = 0;
}

void SettleTracker::NotReady(const PagePrints& shown, uint32_t tick) {
    waiting_ = true;
    before_ = kind_ == ClickKind::Shot ? shown.playfield : shown.buttons;
    waitStart_ = tick;
    notReady_ = true;
    changed_ = false;
    moves_ = 0;
}

void SettleTracker::Interrupted(uint32_t tick) {
    if (!waiting_) return;
    clickTick_ = tick;
    waitStart_ = tick;
    changed_ = false;
    moves_ = 0;
}

uint32_t SettleTracker::NextLookMs() const {
    if (!changed_) return kSettleUnchangedRetryMs;
    if (moves_ == 0) return kSettleAgreeMs;
    return moves_ == 1 ? kSettleMovingRetryMs : kSettleLongMovingRetryMs;
}

SettleVerdict SettleTracker::Observe(const PagePrints& prints, uint32_t tick) {
    if (!waiting_) return SettleVerdict::Settled;
    const uint64_t print = kind_ == ClickKind::Shot ? prints.playfield : prints.buttons;
    const uint32_t elapsed = tick - waitStart_;
    auto end = [&](SettleVerdict verdict) {
        waiting_ = false;
        lastSettleMs_ = static_cast<int32_t>(tick - clickTick_);
        return verdict;
    };
    if (print == before_) {
        // Not shown yet (or shown and undone by a frame of the animation):
        // a change seen before counts again only when it holds.
        changed_ = false;
        moves_ = 0;
        return elapsed >= kSettleCapMs ? end(SettleVerdict::GaveUpUnchanged) : SettleVerdict::Waiting;
    }
    if (changed_ && print == last_) {
        if (tick - lastTick_ >= kSettleAgreeMs) return end(SettleVerdict::Settled);
    } else {
        moves_ = changed_ ? moves_ + 1 : 0;
        changed_ = true;
        last_ = print;
        lastTick_ = tick;
    }
    return elapsed >= kSettleCapMs ? end(SettleVerdict::GaveUpMoving) : SettleVerdict::Waiting;
}

}  // namespace tw
