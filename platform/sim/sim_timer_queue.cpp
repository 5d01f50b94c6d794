/*
 * Holds the armed timers in a flat list with one entry per target and id. DueAt gives a sorted
 * snapshot without changing anything, and Take checks an entry again at the moment of firing,
 * because handlers may have changed the list in between. The serial ties a snapshot entry to one
 * particular arming.
 */
#include "platform/sim/sim_timer_queue.h"

#include <algorithm>

#include "base/ticks.h"

namespace tw {

std::vector<SimTimerQueue::Timer>::iterator SimTimerQueue::Lookup(const TimerTarget& target,
                                                                  unsigned id) {
    return std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.target == &target && t.id == id;
    });
}

void SimTimerQueue::Arm(TimerTarget& target, unsigned id, uint32_t period, uint32_t now,
                        WindowId window) {
    Timer timer;
    timer.target = &target;
    timer.id = id;
    // A request for 0 ms becomes 10 ms; a zero period would be due again at the very tick it
    // fired.
    timer.period = std::clamp(period, kSimTimerMinimum, kSimTimerMaximum);
    timer.start = now;
    // A re-armed timer counts as armed now, also for the order of equal due times.
    timer.serial = nextSerial_++;
    timer.window = window;
    // Replacing in place keeps target and id unique, which Lookup needs since it returns the first
    // match.
    const auto it = Lookup(target, id);
    if (it != timers_.end())
        *it = timer;
    else
        timers_.push_back(timer);
}

void SimTimerQueue::Kill(const TimerTarget& target, unsigned id) {
    const auto it = Lookup(target, id);
    if (it != timers_.end()) timers_.erase(it);
}

void SimTimerQueue::KillForWindow(WindowId window) {
    // Timers armed with window 0 belong to no window and must not be dropped together.
    if (window == 0) return;
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

void SimTimerQueue::KillAllOf(const TimerTarget& target) {
    std::erase_if(timers_, [&](const Timer& t) { return t.target == &target; });
}

std::vector<SimTimerQueue::Due> SimTimerQueue::DueAt(uint32_t now) const {
    struct Entry {
        uint32_t overdue;
        uint64_t serial;
        Due due;
    };
    std::vector<Entry> entries;
    for (const Timer& t : timers_) {
        // Started at 0xFFFFFFF0 and read at 0x0000000A, a timer has run 26 ms despite the wrap.
        const uint32_t elapsed = TicksSince(now, t.start);
        if (elapsed >= t.period) entries.push_back({elapsed - t.period, t.serial, {t.target, t.id, t.serial}});
    }
    // At tick 125, a 10 ms timer started at 100 is 15 ms overdue and goes before a 50 ms timer
    // started at 70, which is 5 ms overdue.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overdue != b.overdue) return a.overdue > b.overdue;
        return a.serial < b.serial;
    });
    std::vector<Due> due;
    due.reserve(entries.size());
    for (const Entry& e : entries) due.push_back(e.due);
    return due;
}

bool SimTimerQueue::Take(const Due& due, uint32_t now) {
    const auto it = Lookup(*due.target, due.id);
    // Killed timers are not found, and re-armed ones carry a new serial.
    if (it == timers_.end() || it->serial != due.serial) return false;
    // A nested pump may already have fired this timer. Firing keeps the serial and moves only the
    // start, so this test is what stops a second firing.
    if (TicksSince(now, it->start) < it->period) return false;
    it->start = now;
    return true;
}

std::optional<SimTimerInfo> SimTimerQueue::Find(const TimerTarget& target, unsigned id,
                                                uint32_t now) const {
    for (const Timer& t : timers_) {
        if (t.target != &target || t.id != id) continue;
        const uint32_t elapsed = TicksSince(now, t.start);
        return SimTimerInfo{t.period, elapsed >= t.period ? 0 : t.period - elapsed, t.window};
    }
    return std::nullopt;
}

}  // namespace tw
