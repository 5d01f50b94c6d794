// Index of the targets for the aim search: for every pixel column and row of
// the targets' bounding box, running counts of the targets in it. The two
// questions of the search, "which targets lie within 30 of p" (for the extent
// of a cluster) and "how many", then cost a few lookups per column instead of
// a pass over the whole list. Duplicates count once per listing, as in the
// list itself.
#pragma once

#include <cstdint>
#include <vector>

#include "base/board.h"
#include "base/geometry.h"
#include "engine/pixel_box.h"

namespace tw {

class TargetGrid {
public:
    // Builds the index; false when the targets spread over more pixels than
    // maxCells (the grid would be too large) or there are none.
    bool Build(const PointList& targets, int64_t maxCells);

    const PixelBox& Box() const { return box_; }

    // Same results as the straightforward cluster centre and count with the
    // engine's cluster radius.
    Point ClusterCentre(Point p) const;
    int CountNear(Point c) const;

private:
    // Targets in column x with top <= y <= bottom (clipped to the box).
    int ColumnCount(int64_t x, int64_t top, int64_t bottom) const;
    // Targets in row y with left <= x <= right (clipped to the box).
    int RowCount(int64_t y, int64_t left, int64_t right) const;
    // The same for ranges known to lie inside the box.
    int ColumnCountInside(int64_t x, int64_t top, int64_t bottom) const {
        const int32_t* column = columns_.data() + (x - box_.left) * (height_ + 1);
        return column[bottom - box_.top + 1] - column[top - box_.top];
    }
    int RowCountInside(int64_t y, int64_t left, int64_t right) const {
        const int32_t* row = rows_.data() + (y - box_.top) * (width_ + 1);
        return row[right - box_.left + 1] - row[left - box_.left];
    }
    // Whether the disc of the cluster radius around c lies inside the box.
    bool DiscInside(Point c) const;
    template <bool kInside>
    Point ClusterCentreOf(Point p) const;
    template <bool kInside>
    int CountNearOf(Point c) const;

    PixelBox box_;
    int64_t width_ = 0;
    int64_t height_ = 0;
    std::vector<int32_t> columns_;  // per column: height + 1 running counts
    std::vector<int32_t> rows_;     // per row: width + 1 running counts
};

}  // namespace tw
