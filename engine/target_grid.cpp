/*
 * Answers how many targets lie in the disc around a point, and where the middle of the box around
 * them is, from running counts. Build turns the list into prefix sums per column and per row, so a
 * range count is the difference of two entries. ClusterCentre and CountNear first test whether the
 * whole disc lies in the box and, if so, pick a template variant that skips clipping. Both need a
 * Build that returned true.
 */
#include "engine/target_grid.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"

namespace tw {
namespace {

constexpr int kR = aim::kClusterRadius;

// Half the height of the disc of the cluster radius at horizontal offset d:
// the largest h with d * d + h * h <= radius * radius.
constexpr std::array<int, kR + 1> MakeHalfHeights() {
    // With a radius of 30, offset 18 gives 24: 324 + 576 = 900 still fits, while 25 would make
    // 949.
    std::array<int, kR + 1> half{};
    for (int d = 0; d <= kR; ++d) {
        int h = 0;
        while ((h + 1) * (h + 1) + d * d <= kR * kR) ++h;
        half[static_cast<std::size_t>(d)] = h;
    }
    return half;
}

constexpr std::array<int, kR + 1> kHalf = MakeHalfHeights();

}  // namespace

bool TargetGrid::Build(const PointList& targets, int64_t maxCells) {
    box_ = PixelBox{};
    for (const Point& t : targets) box_.Include(t);
    if (box_.IsEmpty() || box_.Cells() > maxCells) return false;
    width_ = box_.Width();
    height_ = box_.Height();
    const int64_t columnStride = height_ + 1, rowStride = width_ + 1;
    columns_.resize(static_cast<std::size_t>(width_ * columnStride));
    rows_.resize(static_cast<std::size_t>(height_ * rowStride));
    int32_t* const columns = columns_.data();
    int32_t* const rows = rows_.data();
    ZeroFill(columns_);
    ZeroFill(rows_);
    for (const Point& t : targets) {
        const int64_t x = t.x - box_.left, y = t.y - box_.top;
        // Counting one place further on leaves entry 0 at zero. Targets at y 0, 0 and 2 sum up to
        // 0 2 2 3, so rows 1 to 2 hold 3 - 2 = 1.
        ++columns[x * columnStride + y + 1];
        ++rows[y * rowStride + x + 1];
    }
    for (int32_t *column = columns, *end = columns + width_ * columnStride; column != end; column += columnStride) {
        for (int64_t y = 1; y <= height_; ++y) column[y] += column[y - 1];
    }
    for (int32_t *row = rows, *end = rows + height_ * rowStride; row != end; row += rowStride) {
        for (int64_t x = 1; x <= width_; ++x) row[x] += row[x - 1];
    }
    return true;
}

int TargetGrid::ColumnCount(int64_t x, int64_t top, int64_t bottom) const {
    if (x < box_.left || x > box_.right) return 0;
    // Clipping must come before the lookup, since ColumnCountInside indexes without checks.
    top = std::max(top, box_.top);
    bottom = std::min(bottom, box_.bottom);
    if (top > bottom) return 0;
    return ColumnCountInside(x, top, bottom);
}

int TargetGrid::RowCount(int64_t y, int64_t left, int64_t right) const {
    if (y < box_.top || y > box_.bottom) return 0;
    left = std::max(left, box_.left);
    right = std::min(right, box_.right);
    if (left > right) return 0;
    return RowCountInside(y, left, right);
}

bool TargetGrid::DiscInside(Point c) const {
    // Widened to 64 bits because c.x - kR could overflow an int near the ends of the coordinate
    // range.
    return int64_t{c.x} - kR >= box_.left && int64_t{c.x} + kR <= box_.right && int64_t{c.y} - kR >= box_.top &&
           int64_t{c.y} + kR <= box_.bottom;
}

Point TargetGrid::ClusterCentre(Point p) const {
    return DiscInside(p) ? ClusterCentreOf<true>(p) : ClusterCentreOf<false>(p);
}

int TargetGrid::CountNear(Point c) const { return DiscInside(c) ? CountNearOf<true>(c) : CountNearOf<false>(c); }

template <bool kInside>
Point TargetGrid::ClusterCentreOf(Point p) const {
    // The box starts at p +- 1, so only targets at least 2 away along an axis
    // can widen it; the first column (row) from the outside in that holds a
    // target of the disc gives each edge.
    const auto column = [this](int64_t x, int64_t top, int64_t bottom) {
        return kInside ? ColumnCountInside(x, top, bottom) : ColumnCount(x, top, bottom);
    };
    const auto row = [this](int64_t y, int64_t left, int64_t right) {
        return kInside ? RowCountInside(y, left, right) : RowCount(y, left, right);
    };
    const int64_t x = p.x, y = p.y;
    int64_t minX = x - 1, maxX = x + 1, minY = y - 1, maxY = y + 1;
    // Tests the disc's chord at each distance, farthest first, so the first hit is the edge and
    // the loop can stop. The ranges are taken from p itself, not from edges already found, so the
    // four searches do not affect each other.
    for (int d = kR; d >= 2; --d) {
        if (column(x - d, y - kHalf[d], y + kHalf[d]) > 0) {
            minX = x - d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (column(x + d, y - kHalf[d], y + kHalf[d]) > 0) {
            maxX = x + d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (row(y - d, x - kHalf[d], x + kHalf[d]) > 0) {
            minY = y - d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (row(y + d, x - kHalf[d], x + kHalf[d]) > 0) {
            maxY = y + d;
            break;
        }
    }
    // An odd extent rounds towards the smaller coordinate: with x = 10 and the only target beyond
    // the start box at 14, the edges 9 and 14 give 9 + 2 = 11.
    return Point{static_cast<int32_t>(minX + (maxX - minX) / 2), static_cast<int32_t>(minY + (maxY - minY) / 2)};
}

template <bool kInside>
int TargetGrid::CountNearOf(Point c) const {
    int total = 0;
    if constexpr (kInside) {
        // Walk the columns of the disc directly.
        const int64_t stride = height_ + 1;
        // Points at the entry for c.y in the disc's leftmost column; adding the stride keeps it on
        // that row.
        const int32_t* column = columns_.data() + (int64_t{c.x} - kR - box_.left) * stride + (c.y - box_.top);
        for (int d = -kR; d <= kR; ++d, column += stride) {
            const int h = kHalf[static_cast<std::size_t>(d < 0 ? -d : d)];
            // An entry counts the rows before it: with c.y at row 5 and h = 2, entry 8 minus entry
            // 3 leaves rows 3 to 7.
            total += column[h + 1] - column[-h];
        }
    } else {
        // Clipping starts from the disc's own edges, so d stays within the radius and kHalf is
        // indexed in range. A disc entirely beside the box leaves the loop empty and the count 0.
        const int64_t first = std::max<int64_t>(int64_t{c.x} - kR, box_.left);
        const int64_t last = std::min<int64_t>(int64_t{c.x} + kR, box_.right);
        for (int64_t x = first; x <= last; ++x) {
            const int64_t d = x - c.x;
            const int h = kHalf[static_cast<std::size_t>(d < 0 ? -d : d)];
            total += ColumnCount(x, int64_t{c.y} - h, int64_t{c.y} + h);
        }
    }
    return total;
}

}  // namespace tw
