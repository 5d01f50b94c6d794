/*
 * Searches by brute force for the cluster centre with the most targets around it.
 * ReferenceBestCentre makes a candidate from each target, drops those too near the shooter or
 * blocked, and counts the rest; ReferenceFindAimPoint adds the fallback. Nothing is kept between
 * calls.
 */
#include "tests/support/reference_aim.h"

#include <algorithm>
#include <cstdlib>

#include "engine/aim_geometry.h"

namespace tw::testing {
namespace {

constexpr float kRadius = 30.0f;
constexpr float kMinShot = 50.0f;
constexpr float kTolerance = 20.0f;
constexpr float kDepthMargin = 15.0f;

// The centre of the bounding box, not the mean. The box starts one pixel around p, so a lone
// target at x = 10 gives 9..11 and stays at 10.
Point ClusterCentre(const PointList& targets, Point p) {
    if (targets.empty()) return p;
    int32_t minX = p.x - 1, maxX = p.x + 1, minY = p.y - 1, maxY = p.y + 1;
    for (const Point& t : targets) {
        if (Distance(p, t) <= kRadius) {
            minX = std::min(minX, t.x);
            maxX = std::max(maxX, t.x);
            minY = std::min(minY, t.y);
            maxY = std::max(maxY, t.y);
        }
    }
    return Point{minX + (maxX - minX) / 2, minY + (maxY - minY) / 2};
}

int CountNear(const PointList& targets, Point c) {
    int count = 0;
    for (const Point& t : targets) {
        if (Distance(c, t) <= kRadius) ++count;
    }
    return count;
}

// Compares along the longer axis, x when both are equal. An obstacle level with the shooter on
// that axis is on neither side.
bool SameSide(Point s, Point c, Point o) {
    if (std::llabs(int64_t{c.x} - s.x) < std::llabs(int64_t{c.y} - s.y)) {
        return (c.y > s.y && o.y > s.y) || (c.y < s.y && o.y < s.y);
    }
    return (c.x > s.x && o.x > s.x) || (c.x < s.x && o.x < s.x);
}

bool Blocked(const PointList& obstacles, Point s, Point c) {
    for (const Point& o : obstacles) {
        // For a candidate 100 away, only obstacles more than 50 and clearly less than 85 from the
        // shooter can block.
        if (Distance(s, o) > kMinShot && SameSide(s, c, o) && IsClearlyLess(Distance(s, o), Distance(s, c) - kDepthMargin) &&
            DistanceToLine(c.x, c.y, s.x, s.y, o.x, o.y) < kTolerance) {
            return true;
        }
    }
    return false;
}

}  // namespace

Point ReferenceBestCentre(const PointList& targets, const PointList& obstacles, Point shooter) {
    Point best = kNoPoint;
    int bestCount = 0;
    for (const Point& t : targets) {
        const Point c = ClusterCentre(targets, t);
        if (!(Distance(shooter, c) > kMinShot)) continue;
        if (Blocked(obstacles, shooter, c)) continue;
        const int n = CountNear(targets, c);
        // The strict comparison lets the earliest target win a tie.
        if (n > bestCount) {
            bestCount = n;
            best = c;
        }
    }
    return best;
}

Point ReferenceFindAimPoint(const PointList& targets, const PointList& obstacles, Point shooter,
                            const StateString& state) {
    Point best = ReferenceBestCentre(targets, obstacles, shooter);
    // The size check must precede the indexing.
    if (best == kNoPoint && state.size() > 20 && state[19] == 'X' && state[20] == 'X') best = shooter;
    return best;
}

}  // namespace tw::testing
