// Rows of 24-bit pixels as the searches read them: a whole picture or one
// rectangle of it, the pixels left where they are. A search of a rectangle of
// a frame then copies nothing, which matters under a window system where a
// large block is fresh memory every time it is allocated.
//
// The rows point into the picture they were taken from: valid while it lives
// and is not changed. Main thread only, like the frames they come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

class CxImage;

struct PixelRows {
    // Top row first, each at the row's first pixel (blue, green, red).
    std::vector<const uint8_t*> rows;
    int32_t width = 0;

    int32_t Height() const { return static_cast<int32_t>(rows.size()); }
    bool Empty() const { return rows.empty() || width <= 0; }
};

// The rows of a 24-bit picture; none for a palette picture or an empty one.
PixelRows RowsOf(const CxImage& picture);

// A 64-bit fingerprint of the pixels (their bytes, row padding left out),
// folded into `seed`: which pictures are equal, not an identity to store.
// Equal pixels give equal fingerprints; a change of any pixel gives another
// one but for chance (one in 2^64).
uint64_t Fingerprint(uint64_t seed, const PixelRows& pixels);
uint64_t Fingerprint(uint64_t seed, const uint8_t* bytes, std::size_t count);

inline constexpr uint64_t kFingerprintStart = 0x6A09E667F3BCC908ull;

}  // namespace tw
