/*
 * Routes the bitmap through a CxImage, which takes over its pixels and then writes the file.
 */
#include "screen/bitmap_file.h"

#include "screen/cximage.h"

namespace tw {

bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path) {
    CxImage image(CxImage::kTypeNone);
    image.FromBitmap(bitmaps, bitmap);
    return image.SaveAs(path, CxImage::kTypeBmp);
}

}  // namespace tw
