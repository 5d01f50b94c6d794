// Owns one window-system bitmap and deletes it through the current desktop.
#pragma once

#include "platform/desktop.h"

namespace tw {

class ScopedBitmap {
public:
    ScopedBitmap() = default;
    explicit ScopedBitmap(BitmapId bitmap) : bitmap_(bitmap) {}
    ~ScopedBitmap() { Reset(); }
    ScopedBitmap(ScopedBitmap&& other) noexcept : bitmap_(other.Release()) {}
    ScopedBitmap& operator=(ScopedBitmap&& other) noexcept {
        if (this != &other) Reset(other.Release());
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

    // Deletes the bitmap held so far and takes `bitmap` instead.
    void Reset(BitmapId bitmap = 0) {
        if (bitmap_ != 0 && bitmap_ != bitmap) CurrentDesktop().DeleteBitmap(bitmap_);
        bitmap_ = bitmap;
    }

private:
    BitmapId bitmap_ = 0;
};

}  // namespace tw
