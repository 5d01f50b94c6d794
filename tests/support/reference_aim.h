// The aim search written the straightforward way: for every target in list
// order, a pass over all targets for its cluster centre, a pass over all
// obstacles for the blocking test and a pass over all targets for the count.
// It is the yardstick for the engine's indexed search in equivalence tests
// and benchmarks.
#pragma once

#include "base/geometry.h"
#include "screen/reading.h"

namespace tw::testing {

// Best cluster centre, or (-1, -1); without the fallback to the shooter.
Point ReferenceBestCentre(const PointList& targets, const PointList& obstacles, Point shooter);

// The complete search, including the fallback to the shooter when positions
// 19 and 20 of the state string are both shown.
Point ReferenceFindAimPoint(const PointList& targets, const PointList& obstacles, Point shooter,
                            const StateString& state);

}  // namespace tw::testing
