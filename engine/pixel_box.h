// An inclusive box of whole pixels, the extent of the aim search's indexes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/geometry.h"

namespace tw {

struct PixelBox {
    int64_t left = 0, top = 0, right = -1, bottom = -1;  // empty by default

    bool IsEmpty() const { return right < left || bottom < top; }
    int64_t Width() const { return IsEmpty() ? 0 : right - left + 1; }
    int64_t Height() const { return IsEmpty() ? 0 : bottom - top + 1; }
    int64_t Cells() const { return Width() * Height(); }
    bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }

    void Include(Point p) {
        if (IsEmpty()) {
            left = right = p.x;
            top = bottom = p.y;
            return;
        }
        left = std::min<int64_t>(left, p.x);
        right = std::max<int64_t>(right, p.x);
        top = std::min<int64_t>(top, p.y);
        bottom = std::max<int64_t>(bottom, p.y);
    }
    PixelBox Grown(int64_t by) const {
        if (IsEmpty()) return *this;
        return PixelBox{left - by, top - by, right + by, bottom + by};
    }
};

// Sets every element to zero (the indexes reuse their buffers).
template <class T>
void ZeroFill(std::vector<T>& values) {
    if (!values.empty()) std::memset(values.data(), 0, values.size() * sizeof(T));
}

}  // namespace tw
