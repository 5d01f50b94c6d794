#include "engine/engine.h"

#include <algorithm>

#include "engine/aim_geometry.h"
#include "engine/engine_state.h"
#include "engine/fast_aim_search.h"
#include "engine/thread_starter.h"

namespace tw {
namespace {

// The state string always has 23 characters; a shorter one reads as '.'
// rather than past its end.
bool IsShown(const StateString& state, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < state.size() && state[position] == 'X';
}

// One full pass per candidate; used for boards too spread out for the indexes
// of the fast search, which gives the same result everywhere else.
Point SearchEveryCandidate(const Engine& engine) {
    const Point shooter = EngineState().shooter;
    Point best = kNoPoint;
    int bestCount = 0;
    for (const Point& target : EngineState().targets) {
        const Point centre = engine.ClusterCentre(target, aim::kClusterRadius);
        if (!(Distance(shooter, centre) > static_cast<float>(aim::kMinShotDistance))) continue;
        if (engine.IsShotBlocked(centre, aim::kLineTolerance)) continue;
        const int count = engine.CountTargetsNear(centre, aim::kClusterRadius);
        if (count > bestCount) {
            bestCount = count;
            best = centre;
        }
    }
    return best;
}

}  // namespace

Engine::~Engine() = default;

ActionList Engine::Decide(const StateString& state) {
    EngineRecords& engine = EngineState();
    // Read once: a worker that finishes during this call must not make the
    // start below use copies that were not refreshed.
    const bool idle = !engine.busy.IsSet();

    if (idle) {
        const BoardSnapshot& board = Records().board;
        engine.targets = board.targets;
        engine.obstacles = board.obstacles;
        engine.shooter = board.shooter;
        engine.state = state;
    }

    // Consumed by every call, a busy one included.
    const bool settingsChanged = engine.settingsChanged;
    engine.settingsChanged = false;

    for (int p = pos::FirstButton; p <= pos::LastButton; ++p) {
        if (IsShown(state, p)) {
            engine.previousState.clear();
            return ActionList{p};
        }
    }

    // The whole target list, not its length: every ball has as many pixels,
    // so after a pop the next colour often counts the same while standing
    // elsewhere, and the old aim point would be shot into empty playfield or
    // at a ball of another colour. Only asked while idle (a busy engine's
    // copies are the ones it started from); vector equality compares the
    // sizes first, so the element walk happens only when the counts agree.
    const bool changed = idle && (settingsChanged || engine.previousState != engine.state ||
                                  engine.targets != engine.targetsAtLastStart);
    if (changed) {
        engine.previousState = engine.state;
        engine.targetsAtLastStart = engine.targets;
        engine.aim.Store(kNoPoint);
        engine.busy.Set();
        if (!StartWorker(&RunAimWorker)) engine.busy.Clear();
    }

    if (engine.aim.IsValid()) return ActionList{pos::Shoot};
    return ActionList{};
}

void RunAimWorker() {
    EngineRecords& engine = EngineState();
    const Engine search;
    engine.aim.Store(search.FindAimPoint());
    engine.busy.Clear();
}

Point Engine::FindAimPoint() const {
    const EngineRecords& engine = EngineState();
    Point best = kNoPoint;
    if (!FastAimSearch(engine.targets, engine.obstacles, engine.shooter, &best)) {
        best = SearchEveryCandidate(*this);
    }
    if (IsSamePoint(best, kNoPoint) && IsShown(engine.state, pos::RustMarker) &&
        IsShown(engine.state, pos::FallbackColour)) {
        best = engine.shooter;
    }
    return best;
}

Point Engine::ClusterCentre(Point p, int radius) const {
    const PointList& targets = EngineState().targets;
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

int Engine::CountTargetsNear(Point c, int radius) const {
    int count = 0;
    for (const Point& t : EngineState().targets) {
        if (Distance(c, t) <= static_cast<float>(radius)) ++count;
    }
    return count;
}

bool Engine::IsShotBlocked(Point c, int tolerance) const {
    const EngineRecords& engine = EngineState();
    const Point s = engine.shooter;
    const float candidateDepth = Distance(s, c) - static_cast<float>(aim::kDepthMargin);
    for (const Point& o : engine.obstacles) {
        const float obstacleDistance = Distance(s, o);
        if (!(obstacleDistance > static_cast<float>(aim::kMinShotDistance))) continue;
        if (!IsSameSide(c, o)) continue;
        if (!IsClearlyLess(obstacleDistance, candidateDepth)) continue;
        if (DistanceToLine(c.x, c.y, s.x, s.y, o.x, o.y) < static_cast<float>(tolerance)) return true;
    }
    return false;
}

bool Engine::IsSameSide(Point c, Point o) const { return IsOnSameSide(EngineState().shooter, c, o); }

}  // namespace tw
