#include "engine/engine.h"

#include <algorithm>
#include <utility>

#include "engine/aim_geometry.h"
#include "engine/fast_aim_search.h"

namespace tw {
namespace {

// The state string always has 23 characters; a shorter one reads as '.'
// rather than past its end.
bool IsShown(const StateString& state, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < state.size() && state[position] == 'X';
}

// One full pass per candidate; used for boards too spread out for the indexes
// of the fast search, which gives the same result everywhere else.
Point SearchEveryCandidate(const AimBoard& board) {
    Point best = kNoPoint;
    int bestCount = 0;
    for (const Point& target : board.targets) {
        const Point centre = Engine::ClusterCentre(board, target, aim::kClusterRadius);
        if (!(Distance(board.shooter, centre) > static_cast<float>(aim::kMinShotDistance))) continue;
        if (Engine::IsShotBlocked(board, centre, aim::kLineTolerance)) continue;
        const int count = Engine::CountTargetsNear(board, centre, aim::kClusterRadius);
        if (count > bestCount) {
            bestCount = count;
            best = centre;
        }
    }
    return best;
}

}  // namespace

Engine::Engine(ThreadStarter starter)
    : starter_(starter ? std::move(starter) : ThreadStarter(&StartDetachedThread)), job_(std::make_shared<AimJob>()) {}

ActionList Engine::Decide(const StateString& state, const BoardSnapshot& seen) {
    // Read once: a worker that finishes during this call must not make the
    // start below use a board that was not copied.
    const bool idle = !job_->busy.IsSet();
    // Consumed by every call, a busy one included.
    const bool settingsChanged = settingsChanged_;
    settingsChanged_ = false;

    for (int p = pos::FirstButton; p <= pos::LastButton; ++p) {
        if (IsShown(state, p)) {
            previousState_.clear();
            return ActionList{p};
        }
    }

    // The whole target list, not its length: every ball has as many pixels,
    // so after a pop the next colour often counts the same while standing
    // elsewhere, and the old aim point would be shot into empty playfield or
    // at a ball of another colour. Only asked while idle (a busy engine's
    // board is the one it started from, and the worker only reads it);
    // vector equality compares the sizes first, so the element walk happens
    // only when the counts agree.
    AimBoard& board = job_->board;
    const bool changed =
        idle && (settingsChanged || previousState_ != state || seen.targets != board.targets);
    if (changed) {
        board.targets = seen.targets;
        board.obstacles = seen.obstacles;
        board.shooter = seen.shooter;
        board.state = state;
        previousState_ = state;
        job_->aim.Store(kNoPoint);
        job_->busy.Set();
        // The worker's whole job: compute, publish the aim point, clear the flag.
        WorkerBody body = [job = job_] {
            job->aim.Store(Engine::FindAimPoint(job->board));
            job->busy.Clear();
        };
        if (!starter_(std::move(body))) job_->busy.Clear();
    }

    if (job_->aim.IsValid()) return ActionList{pos::Shoot};
    return ActionList{};
}

Point Engine::FindAimPoint(const AimBoard& board) {
    Point best = kNoPoint;
    if (!FastAimSearch(board.targets, board.obstacles, board.shooter, &best)) best = SearchEveryCandidate(board);
    if (IsSamePoint(best, kNoPoint) && IsShown(board.state, pos::RustMarker) &&
        IsShown(board.state, pos::FallbackColour)) {
        best = board.shooter;
    }
    return best;
}

Point Engine::ClusterCentre(const AimBoard& board, Point p, int radius) {
    const PointList& targets = board.targets;
    if (targets.empty()) return p;
    int32_t minX = p.x - 1, maxX = p.x + 1;
    int32_t minY = p.y - 1, maxY = p.y + 1;
    for (const Point& t : targets) {
        if (Distance(p, t) <= static_cast<float>(radius)) {
            minX = std::min(minX, t.x);
            maxX = std::max(maxX, t.x);
            minY = std::min(minY, t.y);
            maxY = std::max(maxY, t.y);
        }
    }
    return Point{minX + (maxX - minX) / 2, minY + (maxY - minY) / 2};
}

int Engine::CountTargetsNear(const AimBoard& board, Point c, int radius) {
    int count = 0;
    for (const Point& t : board.targets) {
        if (Distance(c, t) <= static_cast<float>(radius)) ++count;
    }
    return count;
}

bool Engine::IsShotBlocked(const AimBoard& board, Point c, int tolerance) {
    const Point s = board.shooter;
    const float candidateDepth = Distance(s, c) - static_cast<float>(aim::kDepthMargin);
    for (const Point& o : board.obstacles) {
        const float obstacleDistance = Distance(s, o);
        if (!(obstacleDistance > static_cast<float>(aim::kMinShotDistance))) continue;
        if (!IsSameSide(board, c, o)) continue;
        if (!IsClearlyLess(obstacleDistance, candidateDepth)) continue;
        if (DistanceToLine(c.x, c.y, s.x, s.y, o.x, o.y) < static_cast<float>(tolerance)) return true;
    }
    return false;
}

bool Engine::IsSameSide(const AimBoard& board, Point c, Point o) { return IsOnSameSide(board.shooter, c, o); }

}  // namespace tw
