// A view of a rectangle of a 24-bit picture as the analysis reads it: the
// pixels left where they are, row y (0 = the top row) at Row(y). A search of
// a rectangle of a frame then copies nothing, which matters under a window
// system where a large block is fresh memory every time it is allocated.
// How the picture stores its rows is its own affair (CxImage::RowFromTop):
// no analysis counts rows from the bottom.
//
// A view points into the picture it was taken from: valid while that lives
// and is not changed. Main thread only, like the frames they come from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/geometry.h"

namespace tw {

class CxImage;

class PixelRows {
public:
    PixelRows() = default;
    // `height` rows of `width` pixels (blue, green, red), the top one at
    // `top`, each next one `step` bytes further on.
    PixelRows(const uint8_t* top, std::ptrdiff_t step, int32_t width, int32_t height)
        : top_(top), step_(step), width_(width), height_(height) {}

    // Row y from the top, at its first pixel.
    const uint8_t* Row(int32_t y) const { return top_ + step_ * y; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return top_ == nullptr || width_ <= 0 || height_ <= 0; }
    // The inclusive rectangle `rect` of this view (its own pixels); empty
    // when the rectangle is empty or not wholly inside.
    PixelRows Part(const Rect& rect) const;
    // The colours came from a palette: they are meant exactly, and a search
    // compares them without tolerance.
    bool ExactColours() const { return exact_; }
    void SetExactColours(bool exact) { exact_ = exact; }

private:
    const uint8_t* top_ = nullptr;
    std::ptrdiff_t step_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool exact_ = false;
};

// The whole of a 24-bit picture; empty for a palette picture or an empty one.
PixelRows RowsOf(const CxImage& picture);

// A 64-bit fingerprint of the pixels (their bytes, row padding left out),
// folded into `seed`: which pictures are equal, not an identity to store.
// Equal pixels give equal fingerprints; a change of any pixel gives another
// one but for chance (one in 2^64).
uint64_t Fingerprint(uint64_t seed, const PixelRows& pixels);
uint64_t Fingerprint(uint64_t seed, const uint8_t* bytes, std::size_t count);

inline constexpr uint64_t kFingerprintStart = 0x6A09E667F3BCC908ull;

}  // namespace tw
