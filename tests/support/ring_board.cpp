/*
 * Generates boards in the game's coordinates. MakeRingBoard paints coloured balls along a
 * rectangular loop into a grid the size of the playfield, then reads the grid row by row into
 * point lists; MakeSolidBoard fills a plain rectangle. The grid makes a pixel covered by two balls
 * count once, in the later ball's colour. GameGeometry's rectangles are offsets from its anchor
 * and move with it.
 */
#include "tests/support/ring_board.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace tw::testing {
namespace {

// All four edges belong to the rectangle, which is why MakeRingBoard adds 1 to get sizes: x from
// 27 to 425 is 399 columns.
bool Contains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Small deterministic generator so boards are identical everywhere.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // Below takes a remainder.
        return state_ >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

// Point on the loop at arc length s, moving the way the chain moves on
// screen: left along the bottom, up the left side, right along the top, down
// the right side.
Point PointOnLoop(const Rect& loop, double s) {
    // Expects s from 0 up to the perimeter and does not wrap. The loop is 267 by 220, so s = 300
    // uses up the bottom side and ends 33 pixels up the left side.
    const double w = loop.right - loop.left;
    const double h = loop.bottom - loop.top;
    if (s < w) return Point{static_cast<int32_t>(std::lround(loop.right - s)), loop.bottom};
    s -= w;
    if (s < h) return Point{loop.left, static_cast<int32_t>(std::lround(loop.bottom - s))};
    s -= h;
    if (s < w) return Point{static_cast<int32_t>(std::lround(loop.left + s)), loop.top};
    s -= w;
    return Point{loop.right, static_cast<int32_t>(std::lround(loop.top + s))};
}

}  // namespace

Rect GameGeometry::Playfield() const {
    return Rect{anchor.x + 27, anchor.y - 291, anchor.x + 425, anchor.y + 17};
}

Rect GameGeometry::ExcludedCorner() const {
    return Rect{anchor.x + 335, anchor.y - 326, anchor.x + 499, anchor.y - 204};
}

Point GameGeometry::Shooter() const { return Point{anchor.x + 211, anchor.y - 142}; }

Rect GameGeometry::ChainLoop() const {
    return Rect{anchor.x + 83, anchor.y - 257, anchor.x + 350, anchor.y - 37};
}

GeneratedBoard MakeRingBoard(const RingBoardOptions& options) {
    const GameGeometry& g = options.geometry;
    const Rect field = g.Playfield();
    const Rect corner = g.ExcludedCorner();
    const Rect loop = g.ChainLoop();
    const int width = field.right - field.left + 1;
    const int height = field.bottom - field.top + 1;

    // Colour of every playfield pixel, 0 for background.
    std::vector<int> colourAt(static_cast<std::size_t>(width) * height, 0);
    const double perimeter = 2.0 * ((loop.right - loop.left) + (loop.bottom - loop.top));
    // Rounded down, so a fraction up to 1 keeps the last ball on the loop. The perimeter is 974:
    // fraction 0.3 with spacing 9 gives 32 balls.
    const int balls = static_cast<int>(perimeter * options.chainFraction / options.ballSpacing);
    Lcg random(options.seed);
    int colour = 0;
    int runLeft = 0;
    const int r = options.ballRadius;
    for (int b = 0; b < balls; ++b) {
        if (runLeft == 0) {
            // Colours start at 1 because 0 marks background. A new run of 1 to 3 balls must differ
            // from the previous one; with a single colour that is impossible, and the redraw would
            // never end without its check on the number of colours.
            int next = 1 + random.Below(options.colours);
            while (next == colour && options.colours > 1) next = 1 + random.Below(options.colours);
            colour = next;
            runLeft = 1 + random.Below(3);
        }
        --runLeft;
        const Point centre = PointOnLoop(loop, b * static_cast<double>(options.ballSpacing));
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const int32_t x = centre.x + dx, y = centre.y + dy;
                // Keeps the grid index in range for discs that reach past the playfield.
                if (!Contains(field, x, y)) continue;
                colourAt[static_cast<std::size_t>(y - field.top) * width + (x - field.left)] = colour;
            }
        }
    }

    GeneratedBoard board;
    board.shooter = g.Shooter();
    board.state = MakeBlankStateString();
    board.state[pos::RustMarker] = 'X';
    // The reader's order: the shooter's colour first, then every other colour
    // in increasing order, each row by row.
    constexpr int kShooterColour = 1;
    // One slot more than there are colours, so a colour is its own index; slot 0 stays empty.
    std::vector<PointList> byColour(static_cast<std::size_t>(options.colours) + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = colourAt[static_cast<std::size_t>(y) * width + x];
            if (c == 0) continue;
            const Point p{field.left + x, field.top + y};
            // The corner covers the loop's top right, so balls there are cut or vanish from the
            // lists though they were painted.
            if (Contains(corner, p.x, p.y)) continue;
            byColour[static_cast<std::size_t>(c)].push_back(p);
        }
    }
    for (int c = 1; c <= options.colours; ++c) {
        PointList& list = (c == kShooterColour) ? board.targets : board.obstacles;
        const PointList& points = byColour[static_cast<std::size_t>(c)];
        list.insert(list.end(), points.begin(), points.end());
    }
    return board;
}

GeneratedBoard MakeSolidBoard(SolidFill fill, int width, int height) {
    const GameGeometry g;
    const Rect field = g.Playfield();
    GeneratedBoard board;
    board.state = MakeBlankStateString();
    board.state[pos::RustMarker] = 'X';
    // The middle of the filled rectangle, which starts at the playfield's top left and is not
    // clipped to it.
    board.shooter = Point{field.left + width / 2, field.top + height / 2};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point p{field.left + x, field.top + y};
            // Otherwise a checkerboard that begins with a target at the top left: (0, 0) is a
            // target, (1, 0) an obstacle.
            if (fill == SolidFill::AllTargets || (x + y) % 2 == 0) {
                board.targets.push_back(p);
            } else {
                board.obstacles.push_back(p);
            }
        }
    }
    return board;
}

}  // namespace tw::testing
