/*
 * Turns the obstacle list into tables, so that a box can be tested for obstacles with four
 * lookups. Build first finds the extent of the obstacles inside the region, then marks them in two
 * presence maps and sums the row map into the table AnyIn reads. After a false return box_ no
 * longer fits the tables, so queries need a Build that succeeded.
 */
#include "engine/obstacle_grid.h"

#include <algorithm>


namespace tw {

bool ObstacleGrid::Build(const PointList& obstacles, const PixelBox& region, int64_t maxCells) {
    box_ = PixelBox{};
    for (const Point& o : obstacles) {
        if (region.Contains(o)) box_.Include(o);
    }
    width_ = box_.Width();
    height_ = box_.Height();
    if (box_.Cells() > maxCells) return false;
    const int64_t cells = width_ * height_;
    const int64_t stride = width_ + 1;
    byRow_.resize(static_cast<std::size_t>(cells));
    byColumn_.resize(static_cast<std::size_t>(cells));
    // The extra row and column stay zero, so boxes at the top or left edge need no special case.
    summed_.resize(static_cast<std::size_t>(stride * (height_ + 1)));
    uint8_t* const byRow = byRow_.data();
    uint8_t* const byColumn = byColumn_.data();
    int32_t* const summed = summed_.data();
    ZeroFill(byRow_);
    ZeroFill(byColumn_);
    ZeroFill(summed_);
    if (cells == 0) return true;
    for (const Point& o : obstacles) {
        if (!box_.Contains(o)) continue;
        const int64_t x = o.x - box_.left, y = o.y - box_.top;
        byRow[y * width_ + x] = 1;
        byColumn[x * height_ + y] = 1;
    }
    // summed[(y + 1) * stride + x + 1] = obstacle pixels left of and above (x, y), inclusive.
    const uint8_t* presence = byRow;
    for (int64_t y = 0; y < height_; ++y, presence += width_) {
        const int32_t* above = summed + y * stride + 1;
        int32_t* here = summed + (y + 1) * stride + 1;
        int32_t rowSum = 0;
        for (int64_t x = 0; x < width_; ++x) {
            rowSum += presence[x];
            here[x] = above[x] + rowSum;
        }
    }
    return true;
}

bool ObstacleGrid::AnyIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    left = std::max(left, box_.left);
    right = std::min(right, box_.right);
    top = std::max(top, box_.top);
    bottom = std::min(bottom, box_.bottom);
    if (left > right || top > bottom) return false;
    const int64_t stride = width_ + 1;
    const int64_t l = left - box_.left, r = right - box_.left + 1;
    const int64_t t = top - box_.top, b = bottom - box_.top + 1;
    const int32_t* summed = summed_.data();
    // The parts above and to the left come off, and their overlap is added back. Obstacles at x 5
    // and 7 of a single row sum to 0 1 1 2; for 6 to 7 that is 2 - 0 - 1 + 0 = 1.
    const int32_t count = summed[b * stride + r] - summed[t * stride + r] - summed[b * stride + l] + summed[t * stride + l];
    return count > 0;
}

}  // namespace tw
