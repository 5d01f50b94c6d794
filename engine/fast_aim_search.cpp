#include "engine/fast_aim_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/aim_geometry.h"
#include "engine/engine.h"
#include "engine/pixel_box.h"

namespace tw {
namespace {

// Beyond these the float rounding of the line distance could exceed the
// slack that the strip walk below allows, and the indexes would get large
// (the indexes cost about 15 bytes per pixel of their boxes; a game board
// spans some 400 x 310 pixels).
constexpr int64_t kMaxCoordinate = int64_t{1} << 20;
constexpr int64_t kMaxCells = int64_t{1} << 20;

// Extra pixels around the strip of the line tolerance that the walk visits,
// far more than the rounding error of DistanceToLine for coordinates within
// kMaxCoordinate (below 0.2 pixel).
constexpr double kStripSlack = 2.0;
constexpr int kRowsPerChunk = 16;

constexpr int kMinShot = aim::kMinShotDistance;
constexpr float kMinShotF = static_cast<float>(aim::kMinShotDistance);
constexpr float kToleranceF = static_cast<float>(aim::kLineTolerance);

bool WithinLimits(Point p) {
    return p.x >= -kMaxCoordinate && p.x <= kMaxCoordinate && p.y >= -kMaxCoordinate && p.y <= kMaxCoordinate;
}

// For k = 0..50: the largest e with e * e + k * k <= 50 * 50. At major offset
// k, minor offsets within +-e are no farther than 50 from the shooter, and
// such obstacles never block.
std::array<int, kMinShot + 1> MakeNearDiscHalfWidths() {
    std::array<int, kMinShot + 1> half{};
    for (int k = 0; k <= kMinShot; ++k) {
        int e = 0;
        while ((e + 1) * (e + 1) + k * k <= kMinShot * kMinShot) ++e;
        half[k] = e;
    }
    return half;
}

const std::array<int, kMinShot + 1>& NearDiscHalfWidths() {
    static const std::array<int, kMinShot + 1> half = MakeNearDiscHalfWidths();
    return half;
}

// Answers "is the shot at c blocked" like Engine::IsShotBlocked, visiting
// only obstacles that can pass its test.
//
// An obstacle blocks only if it is on the candidate's side along the dominant
// (major) axis, farther than 50 and clearly nearer than the candidate's
// distance minus 15, and less than 20 from the line of fire. Such an obstacle
// lies at a major offset k of 1 up to that distance, and its minor offset from
// the line at that k is below 20 * sqrt(1 + slope^2). The walk visits exactly
// those pixels (with some slack), row by row along the major axis, skipping
// empty chunks of rows with the summed-area table, and applies the same
// exact test as the straightforward search to every obstacle it meets.
class ShotChecker {
public:
    ShotChecker(const ObstacleGrid& obstacles, Point shooter)
        : obstacles_(obstacles), shooter_(shooter), nearDisc_(NearDiscHalfWidths()) {}

    bool IsBlocked(Point c) const {
        const Point s = shooter_;
        const float depth = Distance(s, c) - static_cast<float>(aim::kDepthMargin);
        // A blocker must be farther than 50 yet clearly nearer than depth.
        if (!(depth > kMinShotF)) return false;

        const int64_t dx = int64_t{c.x} - s.x, dy = int64_t{c.y} - s.y;
        const bool alongY = (dx < 0 ? -dx : dx) < (dy < 0 ? -dy : dy);
        const int64_t major = alongY ? dy : dx;  // never 0: c is over 50 away
        const int64_t minor = alongY ? dx : dy;
        const int64_t step = major > 0 ? 1 : -1;
        const int64_t majorLength = major > 0 ? major : -major;
        const double slope = static_cast<double>(minor) / static_cast<double>(majorLength);
        const double halfStrip = kToleranceF * std::sqrt(1.0 + slope * slope) + kStripSlack;
        const int64_t sMajor = alongY ? s.y : s.x;
        const int64_t sMinor = alongY ? s.x : s.y;
        const int64_t lastRow = static_cast<int64_t>(std::floor(depth)) + 1;
        const LineOfFire line = LineOfFire::Through(c.x, c.y, s.x, s.y);

        const auto blocks = [&](Point o) {
            const float od = Distance(s, o);
            return od > kMinShotF && IsOnSameSide(s, c, o) && IsClearlyLess(od, depth) &&
                   line.DistanceOf(o.x, o.y) < kToleranceF;
        };
        const auto lineMinor = [&](int64_t k) { return static_cast<double>(sMinor) + slope * static_cast<double>(k); };

        for (int64_t first = 1; first <= lastRow; first += kRowsPerChunk) {
            const int64_t last = std::min<int64_t>(first + kRowsPerChunk - 1, lastRow);
            const double a = lineMinor(first), b = lineMinor(last);
            const int64_t minorLow = static_cast<int64_t>(std::floor(std::min(a, b) - halfStrip));
            const int64_t minorHigh = static_cast<int64_t>(std::ceil(std::max(a, b) + halfStrip));
            const int64_t majorA = sMajor + step * first, majorB = sMajor + step * last;
            if (!AnyInMajorMinor(alongY, std::min(majorA, majorB), std::max(majorA, majorB), minorLow, minorHigh)) {
                continue;
            }
            for (int64_t k = first; k <= last; ++k) {
                const double m = lineMinor(k);
                const int64_t low = static_cast<int64_t>(std::ceil(m - halfStrip));
                const int64_t high = static_cast<int64_t>(std::floor(m + halfStrip));
                const int64_t rowMajor = sMajor + step * k;
                if (k > kMinShot) {
                    if (ScanPart(alongY, rowMajor, low, high, blocks)) return true;
                    continue;
                }
                // Leave out the pixels within 50 of the shooter.
                const int64_t gap = nearDisc_[static_cast<std::size_t>(k)];
                if (ScanPart(alongY, rowMajor, low, std::min(high, sMinor - gap - 1), blocks)) return true;
                if (ScanPart(alongY, rowMajor, std::max(low, sMinor + gap + 1), high, blocks)) return true;
            }
        }
        return false;
    }

private:
    bool AnyInMajorMinor(bool alongY, int64_t majorLow, int64_t majorHigh, int64_t minorLow, int64_t minorHigh) const {
        return alongY ? obstacles_.AnyIn(minorLow, majorLow, minorHigh, majorHigh)
                      : obstacles_.AnyIn(majorLow, minorLow, majorHigh, minorHigh);
    }

    template <class Blocks>
    bool ScanPart(bool alongY, int64_t rowMajor, int64_t low, int64_t high, const Blocks& blocks) const {
        if (low > high) return false;
        if (alongY) {
            if (!obstacles_.AnyIn(low, rowMajor, high, rowMajor)) return false;
            return obstacles_.ScanRow(rowMajor, low, high, [&](int64_t x) {
                return blocks(Point{static_cast<int32_t>(x), static_cast<int32_t>(rowMajor)});
            });
        }
        if (!obstacles_.AnyIn(rowMajor, low, rowMajor, high)) return false;
        return obstacles_.ScanColumn(rowMajor, low, high, [&](int64_t y) {
            return blocks(Point{static_cast<int32_t>(rowMajor), static_cast<int32_t>(y)});
        });
    }

    const ObstacleGrid& obstacles_;
    Point shooter_;
    const std::array<int, kMinShot + 1>& nearDisc_;
};

}  // namespace

bool AimSearchIndex::FindBestCentre(const PointList& targets, const PointList& obstacles, Point shooter,
                                    Point* best) {
    if (targets.empty()) {
        *best = kNoPoint;
        return true;
    }
    if (!WithinLimits(shooter)) return false;
    for (const Point& t : targets) {
        if (!WithinLimits(t)) return false;
    }
    if (!targets_.Build(targets, kMaxCells)) return false;

    // Every cluster centre lies within the targets' box grown by one, so every
    // line of fire runs inside the box of that and the shooter; an obstacle
    // farther than the line tolerance (plus slack) outside it cannot block.
    PixelBox reach = targets_.Box().Grown(1);
    reach.Include(shooter);
    const PixelBox obstacleRegion = reach.Grown(aim::kLineTolerance + 4);
    if (!obstacles_.Build(obstacles, obstacleRegion, kMaxCells)) return false;
    const ShotChecker shots(obstacles_, shooter);

    // A centre met before cannot win when met again: it was either skipped or
    // blocked (and still is), or its count is already no better than the best.
    const PixelBox centres = targets_.Box().Grown(1);
    seenCentres_.assign(static_cast<std::size_t>(centres.Cells()), 0);

    Point bestCentre = kNoPoint;
    int bestCount = 0;
    for (const Point& t : targets) {
        const Point c = targets_.ClusterCentre(t);
        if (centres.Contains(c)) {
            uint8_t& mark =
                seenCentres_[static_cast<std::size_t>((c.y - centres.top) * centres.Width() + (c.x - centres.left))];
            if (mark) continue;
            mark = 1;
        }
        // Same as Distance(shooter, c) > 50 for whole pixels.
        if (SquaredDistance(shooter, c) <= int64_t{kMinShot} * kMinShot) continue;
        const int count = targets_.CountNear(c);
        if (count <= bestCount) continue;
        if (shots.IsBlocked(c)) continue;
        bestCount = count;
        bestCentre = c;
    }
    *best = bestCentre;
    return true;
}

bool FastAimSearch(const PointList& targets, const PointList& obstacles, Point shooter, Point* best) {
    AimSearchIndex index;
    return index.FindBestCentre(targets, obstacles, shooter, best);
}

}  // namespace tw
