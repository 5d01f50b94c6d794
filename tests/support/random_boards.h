// Seeded random boards for equivalence tests of the aim search. Each kind
// stresses something else: plain random scatter, dense blocks, sparse wide
// boards, points exactly on the search's boundaries, duplicated points, equal
// clusters that tie, and small chains on the game's ring.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "screen/reading.h"

namespace tw::testing {

enum class BoardKind { Scatter, Dense, Sparse, Boundary, Duplicates, Ties, Ring };

struct TestBoard {
    PointList targets;
    PointList obstacles;
    Point shooter{0, 0};
};

// The same kind and seed always give the same board.
TestBoard MakeRandomBoard(BoardKind kind, uint32_t seed);

const char* BoardKindName(BoardKind kind);

}  // namespace tw::testing
