// Port: time, the calling thread's message pump and window timers.
//
// Ticks are unsigned 32-bit milliseconds, compared by subtraction.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"

namespace tw {

// Receives the timers armed with ClockPort::SetTimer.
class TimerTarget {
public:
    virtual ~TimerTarget() = default;
    virtual void OnTimer(unsigned id) = 0;
    // The window that owns the timers on a real desktop (0 where not needed).
    virtual WindowId TimerWindow() const { return 0; }
};

class ClockPort {
public:
    virtual ~ClockPort() = default;

    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Removes, translates and dispatches every message waiting for the calling
    // thread (timers included).
    virtual void PumpMessages() = 0;
    // (Re)arms timer `id` of `target` with a period of `ms`.
    virtual void SetTimer(TimerTarget& target, unsigned id, uint32_t ms) = 0;
    virtual void KillTimer(TimerTarget& target, unsigned id) = 0;
};

}  // namespace tw
