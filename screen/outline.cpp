/*
 * Draws outlines through the bitmap port in one shared colour.
 */
#include "screen/outline.h"

namespace tw {

void OutlineRegion(BitmapPort& bitmaps, WindowId window, const Rect& rect) {
    bitmaps.OutlineOnWindow(window, rect, kOutlineColour);
}

}  // namespace tw
