// What the engine shares with its worker: the working copy of the board, the
// busy flag and the aim point. The busy flag is the only hand-over between
// the two threads: while it is set only the worker touches the working copy
// and the aim point; the worker publishes the aim point before it clears the
// flag (release), and a reader that sees the flag clear (acquire) also sees
// the new aim point. The engine and a running worker each hold the job by
// shared pointer, so the engine may go away while its worker still runs.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/board.h"
#include "base/geometry.h"
#include "screen/state_string.h"

namespace tw {

// The aim point, (-1, -1) when there is none. Each coordinate is an atomic so
// that views which redraw while a computation runs read a torn but harmless
// value instead of racing; the pair is consistent once the busy flag has been
// seen clear.
class AimPointRecord {
public:
    Point Load() const {
        return Point{x_.load(std::memory_order_relaxed), y_.load(std::memory_order_relaxed)};
    }
    // x first, then y.
    void Store(Point p) {
        x_.store(p.x, std::memory_order_relaxed);
        y_.store(p.y, std::memory_order_relaxed);
    }
    bool IsValid() const {
        const Point p = Load();
        return p.x >= 0 && p.y >= 0;
    }

private:
    std::atomic<int32_t> x_{-1};
    std::atomic<int32_t> y_{-1};
};

class EngineBusyFlag {
public:
    bool IsSet() const { return busy_.load(std::memory_order_acquire); }
    void Set() { busy_.store(true, std::memory_order_release); }
    void Clear() { busy_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> busy_{false};
};

// The board one computation works on: copies of the reading's lists, shooter
// and state string, taken when the computation starts.
struct AimBoard {
    PointList targets;
    PointList obstacles;
    Point shooter{0, 0};
    StateString state;
};

struct AimJob {
    AimBoard board;  // written by Engine::Decide only while the flag is clear
    EngineBusyFlag busy;
    AimPointRecord aim;
};

}  // namespace tw
