// Point geometry of the aiming engine. The exact float values matter: the
// search compares them against fixed radii and margins, and a faster search
// must reproduce every comparison bit for bit, so each function fixes where
// its arithmetic is rounded to single precision.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace tw {

// Euclidean distance of (x1, y1) and (x2, y2), rounded to single precision.
float Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
float Distance(Point a, Point b);

// Squared distance as an exact integer. Distance(a, b) <= r holds exactly when
// SquaredDistance(a, b) <= r * r for every whole radius r the engine uses,
// because neighbouring square roots lie far more than one float step apart.
int64_t SquaredDistance(Point a, Point b);

// The infinite line through two points, with the parts of the distance
// formula that depend only on the line already rounded. DistanceToLine and
// the fast search both go through this, so both see identical values.
struct LineOfFire {
    bool vertical = false;  // x2 == x1: the distance is |px - x1|
    int32_t x1 = 0;
    float slope = 0.0f;      // m = (y2 - y1) / (x2 - x1)
    float intercept = 0.0f;  // q = y1 - m * x1
    float norm = 1.0f;       // sqrt(m * m + 1)

    static LineOfFire Through(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    float DistanceOf(int32_t px, int32_t py) const;
};

// Distance of (px, py) from the line through (x1, y1) and (x2, y2).
float DistanceToLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);

// a < b by a clear margin (at least 0.01).
bool IsClearlyLess(float a, float b);

bool IsSamePoint(Point a, Point b);

// Whether c and o lie on the same side of the shooter s along the dominant
// axis of the line of fire from s to c (y when |dx| < |dy|, else x). A point
// level with the shooter on that axis is on neither side.
bool IsOnSameSide(Point s, Point c, Point o);

}  // namespace tw
