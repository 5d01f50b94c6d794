// The aim search on pixel indexes. It returns exactly the point of the
// straightforward search (every target's cluster centre in list order, the
// first strictly better count wins), but answers each candidate's questions
// from the indexes instead of passes over the lists, evaluates a repeated
// cluster centre only once, and skips the blocking test for candidates that
// could not beat the best count anyway.
#pragma once

#include <cstdint>
#include <vector>

#include "base/board.h"
#include "base/geometry.h"
#include "engine/obstacle_grid.h"
#include "engine/target_grid.h"

namespace tw {

// The indexes of one search. Keeping one instance for many searches reuses
// its memory; each search rebuilds the indexes from scratch.
class AimSearchIndex {
public:
    // See FastAimSearch.
    bool FindBestCentre(const PointList& targets, const PointList& obstacles, Point shooter, Point* best);

private:
    TargetGrid targets_;
    ObstacleGrid obstacles_;
    std::vector<uint8_t> seenCentres_;
};

// Writes the best cluster centre, or (-1, -1) when no candidate qualifies, to
// *best and returns true. Returns false without touching *best when the board
// is spread too widely for the indexes (coordinates beyond +-2^20 or a
// bounding box of more than 2^20 pixels); the caller then searches the
// straightforward way.
bool FastAimSearch(const PointList& targets, const PointList& obstacles, Point shooter, Point* best);

}  // namespace tw
