/*
 * Reads a bitmap's pixel size, giving 0 x 0 for null or a failed query.
 */
#include "ui/win32/dlg/gdi.h"

namespace tw::dlg {

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace tw::dlg
