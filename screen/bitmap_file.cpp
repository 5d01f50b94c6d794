#include "screen/bitmap_file.h"

#include "screen/cximage.h"

namespace tw {

bool SaveBitmapFile(BitmapId bitmap, const std::string& path) {
    CxImage image(CxImage::kTypeNone);
    image.FromBitmap(bitmap);
    return image.SaveAs(path, CxImage::kTypeBmp);
}

}  // namespace tw
