#include "engine/target_grid.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"

namespace tw {
namespace {

constexpr int kR = aim::kClusterRadius;

std::array<int, kR + 1> MakeHalfHeights() {
    std::array<int, kR + 1> half{};
    for (int dx = 0; dx <= kR; ++dx) {
        int h = 0;
        while ((h + 1) * (h + 1) + dx * dx <= kR * kR) ++h;
        half[dx] = h;
    }
    return half;
}

}  // namespace

const int* ClusterDiscHalfHeights() {
    static const std::array<int, kR + 1> half = MakeHalfHeights();
    return half.data();
}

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
    top = std::max(top, box_.top);
    bottom = std::min(bottom, box_.bottom);
    if (top > bottom) return 0;
    const int32_t* column = columns_.data() + (x - box_.left) * (height_ + 1);
    return column[bottom - box_.top + 1] - column[top - box_.top];
}

int TargetGrid::RowCount(int64_t y, int64_t left, int64_t right) const {
    if (y < box_.top || y > box_.bottom) return 0;
    left = std::max(left, box_.left);
    right = std::min(right, box_.right);
    if (left > right) return 0;
    const int32_t* row = rows_.data() + (y - box_.top) * (width_ + 1);
    return row[right - box_.left + 1] - row[left - box_.left];
}

Point TargetGrid::ClusterCentre(Point p) const {
    // The box starts at p +- 1, so only targets at least 2 away along an axis
    // can widen it; the nearest column (row) holding a target of the disc
    // from the outside in gives each edge.
    const int* half = ClusterDiscHalfHeights();
    int64_t minX = p.x - 1, maxX = p.x + 1, minY = p.y - 1, maxY = p.y + 1;
    for (int d = kR; d >= 2; --d) {
        if (ColumnCount(int64_t{p.x} - d, int64_t{p.y} - half[d], int64_t{p.y} + half[d]) > 0) {
            minX = int64_t{p.x} - d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (ColumnCount(int64_t{p.x} + d, int64_t{p.y} - half[d], int64_t{p.y} + half[d]) > 0) {
            maxX = int64_t{p.x} + d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (RowCount(int64_t{p.y} - d, int64_t{p.x} - half[d], int64_t{p.x} + half[d]) > 0) {
            minY = int64_t{p.y} - d;
            break;
        }
    }
    for (int d = kR; d >= 2; --d) {
        if (RowCount(int64_t{p.y} + d, int64_t{p.x} - half[d], int64_t{p.x} + half[d]) > 0) {
            maxY = int64_t{p.y} + d;
            break;
        }
    }
    return Point{static_cast<int32_t>(minX + (maxX - minX) / 2), static_cast<int32_t>(minY + (maxY - minY) / 2)};
}

int TargetGrid::CountNear(Point c) const {
    const int* half = ClusterDiscHalfHeights();
    const int64_t first = std::max<int64_t>(int64_t{c.x} - kR, box_.left);
    const int64_t last = std::min<int64_t>(int64_t{c.x} + kR, box_.right);
    int total = 0;
    for (int64_t x = first; x <= last; ++x) {
        const int64_t d = x - c.x;
        const int h = half[d < 0 ? -d : d];
        total += ColumnCount(x, int64_t{c.y} - h, int64_t{c.y} + h);
    }
    return total;
}

}  // namespace tw
