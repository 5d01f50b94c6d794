#include "screen/bitmap_file.h"

#include "screen/cximage.h"

namespace tw {

bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path, std::string* failure) {
    CxImage image(CxImage::kTypeNone);
    image.FromBitmap(bitmaps, bitmap);
    if (image.SaveAs(path, CxImage::kTypeBmp)) return true;
    // A file that cannot be opened leaves no text of the picture's own.
    if (failure != nullptr) *failure = *image.LastError() != '\0' ? image.LastError() : "the file cannot be opened";
    return false;
}

}  // namespace tw
