/*
 * Builds test boards of targets, obstacles and a shooter position from nothing but a kind and a
 * seed. MakeRandomBoard creates one generator and passes it by reference to the builder for that
 * kind; every draw advances the shared state, so adding, removing or reordering a draw changes
 * whatever is drawn after it. Duplicates first runs another builder and goes on with the same
 * generator, while Ring draws only options and leaves the layout to MakeRingBoard.
 */
#include "tests/support/random_boards.h"

#include <cstddef>
#include <vector>

#include "tests/support/ring_board.h"

namespace tw::testing {
namespace {

// Small generator with the same sequence on every platform.
class Random {
public:
    // The shifts in Next would keep a zero state at zero for good; the added constant gives seed 0
    // a nonzero start.
    explicit Random(uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // One xorshift step on 64 bits. The multiplied value is only returned, not stored, and its
    // upper half is taken as the result.
    uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // lo..hi inclusive
    int32_t Between(int32_t lo, int32_t hi) {
        // Needs lo <= hi, since hi = lo - 1 would divide by zero. Between(-60, 400) has 461
        // possible values: the remainder is 0..460 and lo shifts it to -60..400.
        return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    // Chance(100) is always true and Chance(0) never, but both still consume one number, so the
    // sequence does not depend on the percentage.
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    Point Near(Point p, int32_t spread) {
        return Point{p.x + Between(-spread, spread), p.y + Between(-spread, spread)};
    }

private:
    uint64_t state_;
};

// Both counts may be 0, and the two lists are drawn independently, so a pixel can be repeated or
// be in both. The shooter may lie up to 30 pixels outside the area, and coordinates may be
// negative.
TestBoard Scatter(Random& r) {
    TestBoard b;
    const Point origin{r.Between(-60, 400), r.Between(-60, 400)};
    const int32_t w = r.Between(20, 160), h = r.Between(20, 160);
    const int targets = r.Between(0, 60), obstacles = r.Between(0, 100);
    // Braced initialisers are evaluated left to right, so x is drawn before y with every compiler.
    // Plain function arguments would not fix that order, and boards could differ between
    // platforms.
    for (int i = 0; i < targets; ++i) b.targets.push_back({origin.x + r.Between(0, w), origin.y + r.Between(0, h)});
    for (int i = 0; i < obstacles; ++i) b.obstacles.push_back({origin.x + r.Between(0, w), origin.y + r.Between(0, h)});
    b.shooter = Point{origin.x + r.Between(-30, w + 30), origin.y + r.Between(-30, h + 30)};
    return b;
}

// The block is at most 14 pixels a side, so its farthest corners are about 18.4 apart and all its
// targets lie within one cluster radius of 30. A cell is a target or an obstacle, not both: the
// obstacle chance applies to cells the target chance passed over, so 60 and 50 percent give about
// 20 percent obstacles.
TestBoard Dense(Random& r) {
    TestBoard b;
    const Point origin{r.Between(0, 300), r.Between(0, 300)};
    const int32_t w = r.Between(3, 14), h = r.Between(3, 14);
    const int targetPercent = r.Between(30, 100);
    const int obstaclePercent = r.Between(0, 100);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const Point p{origin.x + x, origin.y + y};
            if (r.Chance(targetPercent)) {
                b.targets.push_back(p);
            } else if (r.Chance(obstaclePercent)) {
                b.obstacles.push_back(p);
            }
        }
    }
    // A second dense patch of obstacles somewhere between.
    const Point wall{origin.x + r.Between(-80, 80), origin.y + r.Between(-80, 80)};
    // The wall may overlap the first block, which then has pixels that are both target and
    // obstacle, or the same obstacle twice.
    const int32_t ww = r.Between(1, 12), wh = r.Between(1, 12);
    for (int32_t y = 0; y < wh; ++y) {
        for (int32_t x = 0; x < ww; ++x) b.obstacles.push_back({wall.x + x, wall.y + y});
    }
    b.shooter = r.Near(Point{origin.x + w / 2, origin.y + h / 2}, 120);
    return b;
}

TestBoard Sparse(Random& r) {
    // Few points over an area up to a game board's size.
    TestBoard b;
    const int32_t w = r.Between(100, 450), h = r.Between(100, 350);
    const int targets = r.Between(1, 10), obstacles = r.Between(0, 20);
    for (int i = 0; i < targets; ++i) b.targets.push_back({r.Between(0, w), r.Between(0, h)});
    for (int i = 0; i < obstacles; ++i) b.obstacles.push_back({r.Between(0, w), r.Between(0, h)});
    b.shooter = Point{r.Between(0, w), r.Between(0, h)};
    // The extra points may fall outside the area, even at negative coordinates, because Near does
    // not clip.
    if (r.Chance(50)) {
        // Some targets and obstacles near the shooter so that distances matter.
        for (int i = 0; i < 6; ++i) b.targets.push_back(r.Near(b.shooter, 120));
        for (int i = 0; i < 10; ++i) b.obstacles.push_back(r.Near(b.shooter, 120));
    }
    return b;
}

// Directions whose lengths are whole numbers, so that points exactly 50 away,
// exactly 15 nearer and exactly 20 beside a line of fire are whole pixels.
struct Direction {
    int32_t x, y, length;
};
// The diagonal has no whole-number length and carries 0. Boundary then uses a unit of 1, so its
// distances count steps: 50 steps are about 70.7 pixels.
constexpr Direction kDirections[] = {
    {3, 4, 5}, {4, 3, 5}, {0, 1, 1}, {1, 0, 1}, {5, 12, 13}, {12, 5, 13}, {8, 15, 17}, {15, 8, 17}, {1, 1, 0},
};

// Counts steps of the whole direction vector, not pixels: 10 steps along (3, 4) end at (30, 40),
// exactly 50 away. The factors sx and sy are 1 or -1 and choose the quadrant.
Point Along(Point s, Direction d, int32_t sx, int32_t sy, int32_t steps) {
    return Point{s.x + sx * d.x * steps, s.y + sy * d.y * steps};
}

TestBoard Boundary(Random& r) {
    TestBoard b;
    const Point s{r.Between(150, 250), r.Between(150, 250)};
    b.shooter = s;
    // Offsets exactly 30 (and just over) from a point.
    static const Point kRing30[] = {{30, 0}, {0, 30}, {-30, 0}, {0, -30}, {18, 24}, {24, 18}, {-18, 24},
                                    {24, -18}, {-24, -18}, {-18, -24}, {30, 1}, {21, 21}, {22, 21}};
    const int candidates = r.Between(1, 4);
    for (int i = 0; i < candidates; ++i) {
        // The index range must match the nine entries of kDirections, as 0..12 further down must
        // match the thirteen of kRing30.
        const Direction d = kDirections[r.Between(0, 8)];
        const int32_t sx = r.Chance(50) ? 1 : -1, sy = r.Chance(50) ? 1 : -1;
        // Distances are divided by this and rounded down to whole steps. Length 5 turns 50 into 10
        // steps, exactly 50 away; length 13 turns it into 3 steps, 39 away.
        const int32_t unit = d.length == 0 ? 1 : d.length;
        // Candidate 50 (often), 51..150 away.
        int32_t steps = r.Chance(40) ? 50 / unit : r.Between(51, 150) / unit;
        if (steps == 0) steps = 1;
        const Point c = Along(s, d, sx, sy, steps);
        b.targets.push_back(c);
        const int extra = r.Between(0, 4);
        for (int k = 0; k < extra; ++k) {
            const Point o = kRing30[r.Between(0, 12)];
            b.targets.push_back({c.x + o.x, c.y + o.y});
            // The mirrored point keeps the bounding box centred on c. With (30, 0) alone the box
            // runs from c.x - 1 to c.x + 30 and its centre moves to c.x + 14.
            if (r.Chance(60)) b.targets.push_back({c.x - o.x, c.y - o.y});
        }
        // Obstacles on the line of fire: exactly 50 from the shooter, exactly
        // 15 and 16 nearer than the candidate, just in front of it.
        const int32_t candidateLength = steps * unit;
        for (int32_t depth : {50, candidateLength - 15, candidateLength - 16, candidateLength - 14, 51, 49}) {
            // Only depths that are whole steps land on a pixel of the line. For a candidate 100
            // away along (3, 4), depths 50 and 85 pass while 84, 86, 51 and 49 are skipped,
            // without drawing a number.
            if (depth <= 0 || depth % unit != 0 || !r.Chance(50)) continue;
            const Point o = Along(s, d, sx, sy, depth / unit);
            b.obstacles.push_back(o);
            // Beside the line by exactly 20 (whole pixels only for lengths 1
            // and 5), and by 19 and 21 along the minor axis.
            if (d.length == 5 || d.length == 1) {
                // Turning the direction by a right angle and scaling it to 20: (3, 4) with f = 4
                // gives (-16, 12), whose length is 20.
                const int32_t f = 20 / d.length;
                const Point perp{-sy * d.y * f, sx * d.x * f};
                b.obstacles.push_back({o.x + perp.x, o.y + perp.y});
                b.obstacles.push_back({o.x - perp.x, o.y - perp.y});
            }
            // The offset runs along the axis of the smaller component, so on a slanted line the
            // true distance is shorter: 20 pixels sideways from (3, 4) are 16 from the line. On
            // the axis directions it is exact.
            const bool alongY = d.x < d.y;
            for (int32_t off : {19, 20, 21, -20}) {
                if (!r.Chance(30)) continue;
                b.obstacles.push_back(alongY ? Point{o.x + off, o.y} : Point{o.x, o.y + off});
            }
        }
        // Behind the shooter and level with it.
        if (r.Chance(30)) b.obstacles.push_back(Along(s, d, -sx, -sy, 60 / unit + 1));
        if (r.Chance(30)) b.obstacles.push_back(Point{s.x + r.Between(-80, 80), s.y});
        if (r.Chance(30)) b.obstacles.push_back(Point{s.x, s.y + r.Between(-80, 80)});
    }
    // Targets straight above/below and level with the shooter.
    if (r.Chance(30)) b.targets.push_back({s.x, s.y + r.Between(-90, 90)});
    if (r.Chance(30)) b.targets.push_back({s.x + r.Between(-90, 90), s.y});
    return b;
}

TestBoard Duplicates(Random& r) {
    TestBoard b = r.Chance(50) ? Scatter(r) : Dense(r);
    // The size is taken before appending, so copies are not copied again and the loops end. With
    // every target doubled, {A, B} becomes {A, B, A, B}.
    const std::size_t n = b.targets.size();
    if (r.Chance(50)) {
        // Every target listed twice, one copy after the other.
        for (std::size_t i = 0; i < n; ++i) b.targets.push_back(b.targets[i]);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (r.Chance(30)) b.targets.push_back(b.targets[i]);
        }
    }
    const std::size_t k = b.obstacles.size();
    for (std::size_t i = 0; i < k; ++i) {
        if (r.Chance(30)) b.obstacles.push_back(b.obstacles[i]);
    }
    return b;
}

// Pastes one shape at several places, so that clusters have equal counts and list order must
// decide. Copies that land close together may merge into a bigger cluster.
TestBoard Ties(Random& r) {
    TestBoard b;
    b.shooter = Point{r.Between(180, 220), r.Between(180, 220)};
    std::vector<Point> shape;
    const int size = r.Between(1, 8);
    for (int i = 0; i < size; ++i) shape.push_back({r.Between(-12, 12), r.Between(-12, 12)});
    const int copies = r.Between(2, 4);
    for (int i = 0; i < copies; ++i) {
        const Point at = r.Near(b.shooter, 150);
        for (const Point& p : shape) b.targets.push_back({at.x + p.x, at.y + p.y});
    }
    const int obstacles = r.Between(0, 30);
    for (int i = 0; i < obstacles; ++i) b.obstacles.push_back(r.Near(b.shooter, 150));
    return b;
}

TestBoard Ring(Random& r) {
    RingBoardOptions options;
    options.chainFraction = r.Between(3, 30) / 100.0;
    options.ballRadius = r.Between(2, 4);
    // The spacing is at least the disc width 2r + 1, so neighbours on a straight side do not
    // overlap: radius 3 gives 7 to 11.
    options.ballSpacing = 2 * options.ballRadius + r.Between(1, 5);
    options.colours = r.Between(2, 5);
    options.seed = r.Next();
    const GeneratedBoard g = MakeRingBoard(options);
    TestBoard b{g.targets, g.obstacles, g.shooter};
    return b;
}

}  // namespace

TestBoard MakeRandomBoard(BoardKind kind, uint32_t seed) {
    // The kind's numeric value is part of the seed, so reordering the enum changes the boards.
    // Seed 3 with Sparse (2) starts from 23759.
    Random r(seed * 7919u + static_cast<uint32_t>(kind));
    switch (kind) {
        case BoardKind::Scatter: return Scatter(r);
        case BoardKind::Dense: return Dense(r);
        case BoardKind::Sparse: return Sparse(r);
        case BoardKind::Boundary: return Boundary(r);
        case BoardKind::Duplicates: return Duplicates(r);
        case BoardKind::Ties: return Ties(r);
        case BoardKind::Ring: return Ring(r);
    }
    return TestBoard{};
}

const char* BoardKindName(BoardKind kind) {
    switch (kind) {
        case BoardKind::Scatter: return "scatter";
        case BoardKind::Dense: return "dense";
        case BoardKind::Sparse: return "sparse";
        case BoardKind::Boundary: return "boundary";
        case BoardKind::Duplicates: return "duplicates";
        case BoardKind::Ties: return "ties";
        case BoardKind::Ring: return "ring";
    }
    return "?";
}

}  // namespace tw::testing
