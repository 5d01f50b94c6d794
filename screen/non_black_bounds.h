// The extent of the non-black pixels of a bitmap.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/desktop_types.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"

namespace tw {

// (smallest x, smallest y, largest x + 1, largest y + 1) over the pixels of
// a 24-bit picture for which `take(pixel)` holds (pixel: its blue, green, red
// bytes), y counted from the top; none when there is none.
template <typename Take>
std::optional<Rect> PixelBounds(const PixelRows& image, Take take) {
    bool any = false;
    Rect bounds{INT32_MAX, INT32_MAX, -1, -1};
    for (int32_t y = 0; y < (image.Empty() ? 0 : image.Height()); ++y) {
        const uint8_t* pixel = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x, pixel += 3) {
            if (!take(pixel)) continue;
            any = true;
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    if (!any) return std::nullopt;
    return bounds;
}


}  // namespace tw
