// The extent of the non-black pixels of a bitmap.
#pragma once

#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

// (smallest x, smallest y, largest x + 1, largest y + 1) over the pixels with
// any of blue, green, red not 0, y counted from the top; (-1, -1, -1, -1)
// when there is none, for a palette picture and for an unreadable bitmap.
Rect NonBlackBounds(BitmapId bitmap);

}  // namespace tw
