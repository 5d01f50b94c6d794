// Generated boards for engine tests and benchmarks, laid out like the game:
// a chain of balls running round the rectangular ring of the playfield, with
// the shooter in the hole in the middle, every ball pixel a point of the
// target or obstacle list in the order the board reader lists them.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "screen/reading.h"

namespace tw::testing {

struct GeneratedBoard {
    PointList targets;
    PointList obstacles;
    Point shooter{0, 0};
    StateString state;
};

// Game geometry relative to the anchor point of the located game area.
struct GameGeometry {
    Point anchor{100, 320};

    Rect Playfield() const;       // 399 x 309, edges inclusive
    Rect ExcludedCorner() const;  // pixels here are never listed
    Point Shooter() const;
    // The loop the chain's ball centres follow: through the middle of the
    // four ring arms.
    Rect ChainLoop() const;
};

struct RingBoardOptions {
    double chainFraction = 1.0;  // how much of the loop the chain covers (0..1)
    int ballRadius = 10;
    int ballSpacing = 21;        // between neighbouring ball centres along the chain
    int colours = 5;             // distinct ball colours in the chain, shooter's included
    uint32_t seed = 1;
    GameGeometry geometry{};
};

// Colour runs of one to three balls; the shooter holds colour 1.
GeneratedBoard MakeRingBoard(const RingBoardOptions& options);

enum class SolidFill {
    AllTargets,         // every playfield pixel a target
    TargetsAndObstacles,  // checkerboard: half the pixels targets, half obstacles
};

// The densest boards the reader can produce: every pixel of a width x height
// block, the shooter in the middle of it (the block defaults to the full
// playfield, 399 x 309).
GeneratedBoard MakeSolidBoard(SolidFill fill, int width = 399, int height = 309);

}  // namespace tw::testing
