#include "screen/non_black_bounds.h"

namespace tw {

Rect NonBlackBounds(BitmapPort& bitmaps, BitmapId bitmap) {
    CxImage image;
    image.FromBitmap(bitmaps, bitmap);
    if (image.HasPalette()) return Rect{-1, -1, -1, -1};
    return PixelBounds(RowsOf(image), [](const uint8_t* p) { return (p[0] | p[1] | p[2]) != 0; });
}

}  // namespace tw
