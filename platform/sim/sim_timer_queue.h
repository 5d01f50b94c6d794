// Window timers on the virtual clock.
//
// A timer is due once `period` milliseconds have passed since it was armed or
// last fired. Like WM_TIMER, a due timer fires at most once per pump however
// late it is, and its next period counts from that firing. Times are compared
// by unsigned tick difference, so the wrap of the counter does no harm.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop.h"

namespace tw {

// Shortest and longest periods the window system accepts; others are clamped.
constexpr uint32_t kSimTimerMinimum = 10;
constexpr uint32_t kSimTimerMaximum = 0x7FFFFFFF;

struct SimTimerInfo {
    uint32_t period = 0;     // after clamping
    uint32_t remaining = 0;  // milliseconds until due, 0 when due
    WindowId window = 0;     // the target's timer window when armed
};

class SimTimerQueue {
public:
    // One due timer as seen when a pump starts.
    struct Due {
        TimerTarget* target = nullptr;
        unsigned id = 0;
        uint64_t serial = 0;  // the arming it belongs to
    };

    void Arm(TimerTarget& target, unsigned id, uint32_t period, uint32_t now, WindowId window);
    void Kill(const TimerTarget& target, unsigned id);
    // Drops every timer of a destroyed window.
    void KillForWindow(WindowId window);
    void KillAllOf(const TimerTarget& target);

    // Timers due at `now`: most overdue first, then in arming order.
    std::vector<Due> DueAt(uint32_t now) const;
    // Fires `due` if it is still armed by the same arming and still due:
    // restarts its period at `now` and returns true.
    bool Take(const Due& due, uint32_t now);

    std::optional<SimTimerInfo> Find(const TimerTarget& target, unsigned id, uint32_t now) const;
    size_t Count() const { return timers_.size(); }

private:
    struct Timer {
        TimerTarget* target = nullptr;
        unsigned id = 0;
        uint32_t period = 0;
        uint32_t start = 0;  // tick of arming or of the last firing
        uint64_t serial = 0;
        WindowId window = 0;
    };

    std::vector<Timer>::iterator Lookup(const TimerTarget& target, unsigned id);

    std::vector<Timer> timers_;
    uint64_t nextSerial_ = 1;
};

}  // namespace tw
