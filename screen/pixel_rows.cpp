#include "screen/pixel_rows.h"

#include <cstring>

#include "screen/cximage.h"

namespace tw {
namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= kMultiplier;
    return h ^ (h >> 29);
}

uint64_t Load(const uint8_t* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

}  // namespace

PixelRows PixelRows::Part(const Rect& rect) const {
    if (rect.left < 0 || rect.top < 0 || rect.right >= width_ || rect.bottom >= height_ || rect.left > rect.right ||
        rect.top > rect.bottom || Empty()) {
        return {};
    }
    PixelRows part(Row(rect.top) + 3 * static_cast<std::ptrdiff_t>(rect.left), step_, rect.right - rect.left + 1,
                   rect.bottom - rect.top + 1);
    part.exact_ = exact_;
    return part;
}

PixelRows RowsOf(const CxImage& picture) {
    if (picture.HasPalette() || picture.BitsPerPixel() != 24 || picture.Width() <= 0 || picture.Height() <= 0) {
        return {};
    }
    PixelRows rows(picture.RowFromTop(0), picture.RowStep(), picture.Width(), picture.Height());
    rows.SetExactColours(picture.ExactColours());
    return rows;
}

uint64_t Fingerprint(uint64_t seed, const uint8_t* bytes, std::size_t count) {
    // Four independent lanes, so that the multiplications overlap: a
    // megabyte a fraction of a millisecond.
    uint64_t lane[4] = {seed, seed ^ 0x1, seed ^ 0x2, seed ^ 0x3};
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        for (int k = 0; k < 4; ++k) lane[k] = Mix(lane[k], Load(bytes + i + 8 * static_cast<std::size_t>(k)));
    }
    for (; i + 8 <= count; i += 8) lane[0] = Mix(lane[0], Load(bytes + i));
    uint64_t tail = 0;
    if (i < count) std::memcpy(&tail, bytes + i, count - i);
    uint64_t h = Mix(lane[0], tail ^ (static_cast<uint64_t>(count) << 56));
    for (int k = 1; k < 4; ++k) h = Mix(h, lane[k]);
    return Mix(h, count);
}

uint64_t Fingerprint(uint64_t seed, const PixelRows& pixels) {
    uint64_t h = Mix(seed, (static_cast<uint64_t>(static_cast<uint32_t>(pixels.Width())) << 32) |
                               static_cast<uint32_t>(pixels.Height()));
    if (pixels.Empty()) return h;
    const auto rowBytes = 3 * static_cast<std::size_t>(pixels.Width());
    for (int32_t y = 0; y < pixels.Height(); ++y) h = Fingerprint(h, pixels.Row(y), rowBytes);
    return h;
}

}  // namespace tw
