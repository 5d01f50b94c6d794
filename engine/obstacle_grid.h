// Index of the obstacles for the aim search: a presence map of the pixels
// that hold an obstacle (row by row and column by column) and a summed-area
// table, so that the search can skip whole empty stretches of a line of fire
// and visit only the obstacle pixels that lie along it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/board.h"
#include "base/geometry.h"
#include "engine/pixel_box.h"

namespace tw {

class ObstacleGrid {
public:
    // Indexes the obstacles inside region (the others are left out); false
    // when the obstacles there spread over more than maxCells pixels.
    bool Build(const PointList& obstacles, const PixelBox& region, int64_t maxCells);

    // Whether any obstacle lies in the box (clipped to the index).
    bool AnyIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

    // Calls visit(x) for every obstacle pixel of row y with left <= x <= right,
    // in increasing x, until visit returns true; returns whether it did.
    template <class Visit>
    bool ScanRow(int64_t y, int64_t left, int64_t right, Visit visit) const;

    // The same along column x, in increasing y.
    template <class Visit>
    bool ScanColumn(int64_t x, int64_t top, int64_t bottom, Visit visit) const;

private:
    PixelBox box_;
    int64_t width_ = 0;
    int64_t height_ = 0;
    std::vector<uint8_t> byRow_;     // [y][x]
    std::vector<uint8_t> byColumn_;  // [x][y]
    std::vector<int32_t> summed_;    // (width + 1) x (height + 1), row by row
};

template <class Visit>
bool ObstacleGrid::ScanRow(int64_t y, int64_t left, int64_t right, Visit visit) const {
    if (y < box_.top || y > box_.bottom) return false;
    if (left < box_.left) left = box_.left;
    if (right > box_.right) right = box_.right;
    const uint8_t* row = byRow_.data() + (y - box_.top) * width_;
    for (int64_t x = left; x <= right; ++x) {
        if (row[x - box_.left] && visit(x)) return true;
    }
    return false;
}

template <class Visit>
bool ObstacleGrid::ScanColumn(int64_t x, int64_t top, int64_t bottom, Visit visit) const {
    if (x < box_.left || x > box_.right) return false;
    if (top < box_.top) top = box_.top;
    if (bottom > box_.bottom) bottom = box_.bottom;
    const uint8_t* column = byColumn_.data() + (x - box_.left) * height_;
    for (int64_t y = top; y <= bottom; ++y) {
        if (column[y - box_.top] && visit(y)) return true;
    }
    return false;
}

}  // namespace tw
