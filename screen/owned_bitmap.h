// Sole owner of a window-system bitmap: deletes it through the current
// desktop when replaced or destroyed.
#pragma once

#include <utility>

#include "platform/desktop.h"

namespace tw {

class OwnedBitmap {
public:
    OwnedBitmap() = default;
    explicit OwnedBitmap(BitmapId bitmap) : bitmap_(bitmap) {}
    ~OwnedBitmap() { Reset(); }
    OwnedBitmap(OwnedBitmap&& other) noexcept : bitmap_(std::exchange(other.bitmap_, 0)) {}
    OwnedBitmap& operator=(OwnedBitmap&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.bitmap_, 0));
        return *this;
    }
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;

    BitmapId Get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != 0; }
    // Hands the bitmap to the caller, who deletes it.
    BitmapId Release() { return std::exchange(bitmap_, 0); }
    void Reset(BitmapId bitmap = 0) {
        if (bitmap_ != 0 && bitmap_ != bitmap) CurrentDesktop().DeleteBitmap(bitmap_);
        bitmap_ = bitmap;
    }

private:
    BitmapId bitmap_ = 0;
};

}  // namespace tw
