/*
 * Numbers the ring's slots once, on first use, and answers questions about neighbours and turning
 * by moving a point and looking up which slot, if any, has its centre there. Lookups need exact
 * centres, so a point even one pixel off matches no slot.
 */
#include "tools/practice_board/ring_geometry.h"

#include <array>
#include <cstddef>

#include "tools/artwork/game_layout.h"

namespace tw::board {
namespace {

namespace game = art::game;

struct Lattice {
    std::array<Point, kSlotCount> centres{};
};

// Drops columns and rows 2 to 5 where they cross: 64 - 16 leaves the 48 cells that fill the array.
bool IsRingCell(int column, int row) {
    return column < 2 || column > 5 || row < 2 || row > 5;
}

const Lattice& Slots() {
    static const Lattice lattice = [] {
        Lattice l;
        int i = 0;
        // Rows 0 and 1 take slots 0 to 15; row 2 has only columns 0, 1, 6 and 7, which become 16
        // to 19.
        for (int row = 0; row < game::kSlotColumns; ++row)
            for (int column = 0; column < game::kSlotColumns; ++column)
                if (IsRingCell(column, row))
                    l.centres[static_cast<std::size_t>(i++)] = Point{game::kSlotOriginX + column * game::kSlotPitch,
                                                                game::kSlotOriginY + row * game::kSlotPitch};
        return l;
    }();
    return lattice;
}

}  // namespace

Point SlotCentre(int index) {
    if (index < 0 || index >= kSlotCount) return kNoPoint;
    return Slots().centres[static_cast<std::size_t>(index)];
}

int SlotAt(Point centre) {
    for (int i = 0; i < kSlotCount; ++i)
        if (Slots().centres[static_cast<std::size_t>(i)] == centre) return i;
    return -1;
}

std::vector<int> SlotNeighbours(int index) {
    std::vector<int> out;
    const Point c = SlotCentre(index);
    if (c == kNoPoint) return out;
    const int p = game::kSlotPitch;
    // Steps off the lattice or into its middle find no slot and drop out. Slot 17 yields 16, 9 and
    // 21, as its right side is open.
    for (Point d : {Point{-p, 0}, Point{p, 0}, Point{0, -p}, Point{0, p}}) {
        const int n = SlotAt(Point{c.x + d.x, c.y + d.y});
        if (n >= 0) out.push_back(n);
    }
    return out;
}

Point RingStep(Point p) {
    const int s = game::kRingStep;
    // The order of these tests matters wherever arms overlap, as in a corner: the first match sets
    // the direction.
    if (game::kArmBottom.Contains(p.x, p.y)) return Point{p.x - s, p.y};
    if (game::kArmLeft.Contains(p.x, p.y)) return Point{p.x, p.y - s};
    if (game::kArmTop.Contains(p.x, p.y)) return Point{p.x + s, p.y};
    if (game::kArmRight.Contains(p.x, p.y)) return Point{p.x, p.y + s};
    return kNoPoint;
}

int SlotAfterStep(int index) {
    const Point next = RingStep(SlotCentre(index));
    return next == kNoPoint ? -1 : SlotAt(next);
}

}  // namespace tw::board
