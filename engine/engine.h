// The aiming engine: turns one reading of the game (its state string and
// board) into an action list and, when the board has changed, computes a new
// aim point on a worker thread.
// Decide runs on the main thread; the computation runs on the worker with its
// own copy of the board (engine/engine_state.h). The engine may be destroyed
// while a worker still runs: the worker keeps what it shares with it.
#pragma once

#include <cstdint>
#include <memory>

#include "base/board.h"
#include "base/geometry.h"
#include "engine/engine_state.h"
#include "engine/thread_starter.h"
#include "screen/actions.h"
#include "screen/state_string.h"

namespace tw {

namespace aim {
constexpr int kClusterRadius = 30;
constexpr int kMinShotDistance = 50;
constexpr int kLineTolerance = 20;
constexpr int kDepthMargin = 15;
}  // namespace aim

class Engine {
public:
    // `starter` starts the worker (empty: a new detached thread).
    explicit Engine(ThreadStarter starter = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Main thread. Starts a computation on a copy of the board when the
    // state or the board changed and none runs, and answers with a button
    // code, the shot code or nothing.
    ActionList Decide(const StateString& state, const BoardSnapshot& board);

    // True from the start of a computation until its worker has published the
    // aim point.
    bool IsBusy() const { return job_->busy.IsSet(); }
    // The aim point, (-1, -1) when there is none.
    Point AimPoint() const { return job_->aim.Load(); }
    // The options were confirmed: the next Decide counts the board as changed
    // (also when a computation runs then, which then just forgets it).
    void SettingsChanged() { settingsChanged_ = true; }

    // What the last computation started from (empty after the button path).
    const StateString& PreviousState() const { return previousState_; }
    // The board of the last computation; read it only while not busy.
    const AimBoard& WorkingBoard() const { return job_->board; }

    // The search itself, on one board (the worker runs it on its copy).
    static Point FindAimPoint(const AimBoard& board);
    static Point ClusterCentre(const AimBoard& board, Point p, int radius);
    static int CountTargetsNear(const AimBoard& board, Point c, int radius);
    static bool IsShotBlocked(const AimBoard& board, Point c, int tolerance);
    static bool IsSameSide(const AimBoard& board, Point c, Point o);

private:
    ThreadStarter starter_;
    std::shared_ptr<AimJob> job_;
    // What the last computation started from (the targets are its board's);
    // any difference is a change.
    StateString previousState_;
    bool settingsChanged_ = false;
};

}  // namespace tw
