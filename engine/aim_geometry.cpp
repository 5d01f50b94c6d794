#include "engine/aim_geometry.h"

#include <cmath>

namespace tw {

// Intermediate arithmetic is double; the values the engine compares are
// rounded to float at fixed places. Rounding a double square root or quotient
// of float-sized operands to float gives the correctly rounded float result,
// so the values do not depend on the compiler's choice of float or double
// registers.

int64_t SquaredDistance(Point a, Point b) {
    // 64-bit so that points far apart cannot overflow; for any two points of
    // a game window the sum fits 32 bits and the value is the same.
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    return dx * dx + dy * dy;
}

float Distance(Point a, Point b) {
    return static_cast<float>(std::sqrt(static_cast<double>(SquaredDistance(a, b))));
}

float Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Distance(Point{x1, y1}, Point{x2, y2});
}

LineOfFire LineOfFire::Through(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    LineOfFire line;
    line.x1 = x1;
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    if (dx == 0) {
        line.vertical = true;
        return line;
    }
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    line.slope = static_cast<float>(static_cast<double>(dy) / static_cast<double>(dx));
    const double m = line.slope;
    line.intercept = static_cast<float>(static_cast<double>(y1) - m * static_cast<double>(x1));
    const float squarePlusOne = static_cast<float>(m * m + 1.0);
    line.norm = static_cast<float>(std::sqrt(static_cast<double>(squarePlusOne)));
    return line;
}

float LineOfFire::DistanceOf(int32_t px, int32_t py) const {
    if (vertical) {
        return static_cast<float>(std::fabs(static_cast<double>(px) - static_cast<double>(x1)));
    }
    const double m = slope;
    const float numerator = static_cast<float>(
        std::fabs(m * static_cast<double>(px) - static_cast<double>(py) + static_cast<double>(intercept)));
    return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(norm));
}

float DistanceToLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    return LineOfFire::Through(x1, y1, x2, y2).DistanceOf(px, py);
}

bool IsClearlyLess(float a, float b) {
    // The difference of two floats is exact in double.
    const double difference = static_cast<double>(a) - static_cast<double>(b);
    return std::fabs(difference) >= 0.01 && a < b;
}

bool IsSamePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

bool IsOnSameSide(Point s, Point c, Point o) {
    const int64_t dx = static_cast<int64_t>(c.x) - s.x;
    const int64_t dy = static_cast<int64_t>(c.y) - s.y;
    const bool alongY = (dx < 0 ? -dx : dx) < (dy < 0 ? -dy : dy);
    if (alongY) return (c.y > s.y && o.y > s.y) || (c.y < s.y && o.y < s.y);
    return (c.x > s.x && o.x > s.x) || (c.x < s.x && o.x < s.x);
}

}  // namespace tw
