#include "screen/non_black_bounds.h"

#include <algorithm>

#include "screen/cximage.h"

namespace tw {

Rect NonBlackBounds(BitmapId bitmap) {
    const Rect none{-1, -1, -1, -1};
    CxImage image;
    image.FromBitmap(bitmap);
    if (image.HasPalette()) return none;

    bool any = false;
    Rect bounds{INT32_MAX, INT32_MAX, -1, -1};
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* pixel = image.Rows(image.Height() - 1 - y);
        for (int32_t x = 0; x < image.Width(); ++x, pixel += 3) {
            if ((pixel[0] | pixel[1] | pixel[2]) == 0) continue;
            any = true;
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    return any ? bounds : none;
}

}  // namespace tw
