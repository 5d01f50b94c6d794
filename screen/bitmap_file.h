// Storing a window-system bitmap as a BMP file.
#pragma once

#include <string>

#include "base/desktop_types.h"
#include "platform/bitmap_port.h"

namespace tw {

// Writes `bitmap` to a new BMP file at `path`; false when the bitmap cannot
// be read or the file cannot be written, with why in `failure` (when given).
bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path, std::string* failure = nullptr);

}  // namespace tw
