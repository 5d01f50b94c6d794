// The board a shot is aimed on: the pixels it can hit, the pixels in its way
// and where it starts. The screen reader fills one each cycle; the engine
// copies it for its worker.
#pragma once

#include <vector>

#include "base/geometry.h"

namespace tw {

using PointList = std::vector<Point>;

struct BoardSnapshot {
    PointList targets;     // pixels of a colour the shot can hit
    PointList obstacles;   // pixels of a colour it cannot
    Point shooter{0, 0};   // where the shot starts
};

}  // namespace tw
