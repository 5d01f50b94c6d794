// Owns one window-system bitmap and deletes it through the bitmap port that
// made it.
#pragma once

#include "platform/bitmap_port.h"

namespace tw {

class ScopedBitmap {
public:
    ScopedBitmap() = default;
    ScopedBitmap(BitmapPort& bitmaps, BitmapId bitmap) : bitmaps_(&bitmaps), bitmap_(bitmap) {}
    ~ScopedBitmap() { Reset(); }
    ScopedBitmap(ScopedBitmap&& other) noexcept : bitmaps_(other.bitmaps_), bitmap_(other.Release()) {}
    ScopedBitmap& operator=(ScopedBitmap&& other) noexcept {
        if (this != &other) {
            Reset();
            bitmaps_ = other.bitmaps_;
            bitmap_ = other.Release();
        }
        return *this;
    }
    ScopedBitmap(const ScopedBitmap&) = delete;
    ScopedBitmap& operator=(const ScopedBitmap&) = delete;

    BitmapId Get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != 0; }

    // Hands the bitmap to the caller, who deletes it.
    BitmapId Release() {
        const BitmapId bitmap = bitmap_;
        bitmap_ = 0;
        return bitmap;
    }

    // Deletes the bitmap held so far.
    void Reset() {
        if (bitmap_ != 0 && bitmaps_ != nullptr) bitmaps_->DeleteBitmap(bitmap_);
        bitmap_ = 0;
    }

private:
    BitmapPort* bitmaps_ = nullptr;
    BitmapId bitmap_ = 0;
};

}  // namespace tw
