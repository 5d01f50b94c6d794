#include "screen/bitmap_file.h"

#include "screen/cximage.h"

namespace tw {

bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path, std::string* failure) {
    CxImage image(CxImage::kTypeNone);
    image.FromBitmap(bitmaps, bitmap);
    if (image.SaveAs(path, CxImage::kTypeBmp)) return true;
    if (failure != nullptr) *failure = image.LastError();
    return false;
}

}  // namespace tw
