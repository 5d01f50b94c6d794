// The aiming engine: turns one reading of the game into an action list and,
// when the board has changed, computes a new aim point on a worker thread.
// All of its state is process-wide (engine/engine_state.h); the class itself
// holds nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "screen/actions.h"
#include "screen/board_records.h"

namespace tw {


namespace aim {
constexpr int kClusterRadius = 30;
constexpr int kMinShotDistance = 50;
constexpr int kLineTolerance = 20;
constexpr int kDepthMargin = 15;
}  // namespace aim

class Engine {
public:
    Engine() = default;
    virtual ~Engine();

    // Main thread. Refreshes the working copies while idle, starts a
    // computation when the board changed, and answers with a button code, the
    // shot code or nothing.
    ActionList Decide(const StateString& state);

    // The following work on the working copies only.
    Point FindAimPoint() const;
    Point ClusterCentre(Point p, int radius) const;
    int CountTargetsNear(Point c, int radius) const;
    bool IsShotBlocked(Point c, int tolerance) const;
    bool IsSameSide(Point c, Point o) const;
};

// The worker's whole job: compute, publish the aim point, clear the busy flag.
void RunAimWorker();

}  // namespace tw
