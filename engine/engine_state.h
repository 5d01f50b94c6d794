// Process-wide state of the aiming engine, shared by the main thread and the
// engine's worker. The busy flag is the only hand-over between the two: while
// it is set only the worker touches the working copies and the aim point;
// the worker publishes the aim point before it clears the flag (release), and
// a reader that sees the flag clear (acquire) also sees the new aim point.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/geometry.h"
#include "screen/board_records.h"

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

struct EngineRecords {
    // Working copies of the board snapshot; refreshed by Engine::Decide only
    // while no computation runs, read by the worker while one does.
    PointList targets;
    PointList obstacles;
    Point shooter{0, 0};
    StateString state;

    StateString previousState;    // what the last computation started from
    PointList targetsAtLastStart;  // any difference from it is a change

    EngineBusyFlag busy;
    AimPointRecord aim;

    // Raised by the options dialog on OK, consumed by the next Engine::Decide.
    // Main thread only.
    bool settingsChanged = false;
};

// The one instance. It is never destroyed: a detached worker may still be
// reading it while the process shuts down.
EngineRecords& EngineState();

// What the control loop, the executor and the hint view read.
inline bool IsEngineBusy() { return EngineState().busy.IsSet(); }
inline Point AimPoint() { return EngineState().aim.Load(); }

}  // namespace tw
