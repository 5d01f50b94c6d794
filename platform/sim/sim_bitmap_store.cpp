#include "platform/sim/sim_bitmap_store.h"

#include <algorithm>

#include "base/bmp_rows.h"
#include "platform/sim/sim_bitmap_bits.h"

namespace tw {
namespace {

// Sum of the squared channel differences: 0x000000 against 0x0A0500 gives 100 + 25 = 125. The
// largest result, 3 * 255 * 255 = 195075, fits easily.
uint32_t ChannelDistance(uint32_t a, uint32_t b) {
    uint32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Subtracted as signed values, because an unsigned difference would wrap when b is the
        // larger.
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        sum += static_cast<uint32_t>(d * d);
    }
    return sum;
}

}  // namespace

// The caller keeps x and y inside the bitmap; only the palette index is checked, and one past the
// palette reads as black.
uint32_t SimBitmapStore::Bitmap::Colour(int32_t x, int32_t y) const {
    const uint32_t value = values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    if (bitsPerPixel == 24) return value;
    return value < palette.size() ? (palette[value] & 0xFFFFFFu) : 0;
}

void SimBitmapStore::Bitmap::SetColour(int32_t x, int32_t y, uint32_t rgb) {
    uint32_t value = rgb & 0xFFFFFFu;
    if (bitsPerPixel < 24) {
        // Like a blit into a palette bitmap: the nearest palette entry.
        uint32_t best = 0;
        // Above any possible distance, so the first palette entry is always taken as a candidate.
        uint32_t bestDistance = UINT32_MAX;
        for (uint32_t i = 0; i < palette.size(); ++i) {
            const uint32_t d = ChannelDistance(palette[i], rgb);
            // Strictly less, so among equally near entries the lowest index wins.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        value = best;
    }
    values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value;
}

BitmapId SimBitmapStore::Add(Bitmap bitmap) {
    // Ids count upwards and are not taken back on deletion, so a stale id does not soon name a
    // newer bitmap.
    const BitmapId id = nextId_++;
    bitmaps_.emplace(id, std::move(bitmap));
    return id;
}

BitmapId SimBitmapStore::Create(int32_t width, int32_t height) {
    // The product is taken in 64 bits, as two large int32 sides would overflow. The limit is 2^26
    // pixels: 8192 x 8192 is still accepted.
    if (width <= 0 || height <= 0 || int64_t{width} * height > (int64_t{1} << 26)) return 0;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.values.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return Add(std::move(bitmap));
}

BitmapId SimBitmapStore::FromCanvas(const Canvas& canvas) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return 0;
    Bitmap bitmap;
    bitmap.width = canvas.Width();
    bitmap.height = canvas.Height();
    // Taken over as is, which relies on the canvas using the same layout: top row first, width
    // values per row, 0x00RRGGBB.
    bitmap.values = canvas.Pixels();
    return Add(std::move(bitmap));
}

BitmapId SimBitmapStore::FromBits(const BitmapBits& bits) {
    if (!AreBitsValid(bits)) return 0;
    Bitmap bitmap;
    bitmap.width = bits.width;
    bitmap.height = bits.height;
    bitmap.bitsPerPixel = bits.bitsPerPixel;
    bitmap.values.resize(static_cast<size_t>(bits.width) * static_cast<size_t>(bits.height));
    if (bits.bitsPerPixel == 24) {
        for (int32_t y = 0; y < bits.height; ++y)
            for (int32_t x = 0; x < bits.width; ++x) bitmap.SetColour(x, y, BitsPixel(bits, x, y));
        return Add(std::move(bitmap));
    }
    // Keep the indices themselves: a palette picture reads back as it was made.
    bitmap.palette = bits.palette;
    for (int32_t y = 0; y < bits.height; ++y) {
        const uint8_t* row = bits.RowFromTop(y);
        for (int32_t x = 0; x < bits.width; ++x) {
            uint32_t index = 0;
            switch (bits.bitsPerPixel) {
                case 8: index = row[x]; break;
                case 4: index = (row[x / 2] >> ((x % 2 == 0) ? 4 : 0)) & 0x0Fu; break;
                default: index = (row[x / 8] >> (7 - x % 8)) & 0x01u; break;
            }
            bitmap.values[static_cast<size_t>(y) * static_cast<size_t>(bits.width) + static_cast<size_t>(x)] = index;
        }
    }
    return Add(std::move(bitmap));
}

void SimBitmapStore::Copy(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                          int32_t sy, int32_t w, int32_t h) {
    const auto from = bitmaps_.find(src);
    const auto to = bitmaps_.find(dst);
    if (from == bitmaps_.end() || to == bitmaps_.end() || w <= 0 || h <= 0) return;
    // A copy within one bitmap reads from a snapshot so that it sees the old pixels.
    Bitmap snapshot;
    if (src == dst) snapshot = from->second;
    const Bitmap& source = (src == dst) ? snapshot : from->second;
    Bitmap& target = to->second;
    if (source.bitsPerPixel == 24 && target.bitsPerPixel == 24) {
        CopyTrueColour(target, dx, dy, source, sx, sy, w, h);
        return;
    }
    // The loops count in 64 bits so that an offset near the int32 limits cannot overflow before
    // the bounds tests.
    for (int64_t j = 0; j < h; ++j) {
        const int64_t syy = sy + j;
        const int64_t dyy = dy + j;
        if (syy < 0 || syy >= source.height || dyy < 0 || dyy >= target.height) continue;
        for (int64_t i = 0; i < w; ++i) {
            const int64_t sxx = sx + i;
            const int64_t dxx = dx + i;
            if (sxx < 0 || sxx >= source.width || dxx < 0 || dxx >= target.width) continue;
            // Going through colours lets depths differ: the source index becomes RGB, then the
            // target's nearest entry.
            target.SetColour(static_cast<int32_t>(dxx), static_cast<int32_t>(dyy),
                             source.Colour(static_cast<int32_t>(sxx), static_cast<int32_t>(syy)));
        }
    }
}

void SimBitmapStore::CopyTrueColour(Bitmap& target, int32_t dx, int32_t dy, const Bitmap& source,
                                    int32_t sx, int32_t sy, int32_t w, int32_t h) {
    // Row runs of the block that lie inside both bitmaps; the same pixels the
    // pixel-by-pixel copy takes, a row at a time.
    const int64_t i0 = std::max<int64_t>({0, -int64_t{sx}, -int64_t{dx}});
    const int64_t i1 = std::min<int64_t>({w, int64_t{source.width} - sx, int64_t{target.width} - dx});
    const int64_t j0 = std::max<int64_t>({0, -int64_t{sy}, -int64_t{dy}});
    const int64_t j1 = std::min<int64_t>({h, int64_t{source.height} - sy, int64_t{target.height} - dy});
    // Also catches blocks wholly outside either bitmap, before any pointer is formed from the
    // offsets.
    if (i0 >= i1 || j0 >= j1) return;
    for (int64_t j = j0; j < j1; ++j) {
        const uint32_t* from = source.values.data() + static_cast<size_t>(sy + j) * static_cast<size_t>(source.width) +
                               static_cast<size_t>(sx + i0);
        uint32_t* to = target.values.data() + static_cast<size_t>(dy + j) * static_cast<size_t>(target.width) +
                       static_cast<size_t>(dx + i0);
        // Masks off the top byte as SetColour does. Source and target never overlap here, because
        // Copy passes a snapshot when both are the same bitmap.
        std::transform(from, from + (i1 - i0), to, [](uint32_t rgb) { return rgb & 0xFFFFFFu; });
    }
}

bool SimBitmapStore::Info(BitmapId bitmap, int32_t& width, int32_t& height, int& bitsPerPixel) const {
    const auto it = bitmaps_.find(bitmap);
    // For an unknown id the output arguments keep their old values.
    if (it == bitmaps_.end()) return false;
    width = it->second.width;
    height = it->second.height;
    bitsPerPixel = it->second.bitsPerPixel;
    return true;
}

bool SimBitmapStore::Read(BitmapId bitmap, BitmapBits& out) const {
    const auto it = bitmaps_.find(bitmap);
    if (it == bitmaps_.end()) return false;
    const Bitmap& b = it->second;
    if (b.bitsPerPixel == 24) {
        ReadTrueColour(b, out);
        return true;
    }
    BitmapBits bits;
    bits.width = b.width;
    bits.height = b.height;
    bits.bitsPerPixel = b.bitsPerPixel;
    bits.palette = b.palette;
    bits.rows.assign(bits.Stride() * static_cast<size_t>(b.height), 0);
    for (int32_t y = 0; y < b.height; ++y) {
        uint8_t* row = bits.RowFromTop(y);
        for (int32_t x = 0; x < b.width; ++x) {
            const uint32_t index =
                b.values[static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)];
            switch (b.bitsPerPixel) {
                case 8: row[x] = static_cast<uint8_t>(index); break;
                case 4: row[x / 2] |= static_cast<uint8_t>((index & 0x0Fu) << ((x % 2 == 0) ? 4 : 0)); break;
                default: row[x / 8] |= static_cast<uint8_t>((index & 0x01u) << (7 - x % 8)); break;
            }
        }
    }
    out = std::move(bits);
    return true;
}

void SimBitmapStore::ReadTrueColour(const Bitmap& b, BitmapBits& out) {
    // The rows BitsFromCanvas makes of the bitmap's canvas, written directly.
    out.width = b.width;
    out.height = b.height;
    out.bitsPerPixel = 24;
    out.palette.clear();
    out.rows.assign(out.Stride() * static_cast<size_t>(b.height), 0);
    for (int32_t y = 0; y < b.height; ++y) {
        const uint32_t* from = b.values.data() + static_cast<size_t>(y) * static_cast<size_t>(b.width);
        uint8_t* row = out.RowFromTop(y);
        for (int32_t x = 0; x < b.width; ++x, row += 3) {
            const uint32_t rgb = from[x];
            row[0] = static_cast<uint8_t>(rgb);
            row[1] = static_cast<uint8_t>(rgb >> 8);
            row[2] = static_cast<uint8_t>(rgb >> 16);
        }
    }
}

// Resolves palette indices to colours; an unknown id gives an empty canvas.
Canvas SimBitmapStore::CanvasOf(BitmapId bitmap) const {
    const auto it = bitmaps_.find(bitmap);
    if (it == bitmaps_.end()) return {};
    const Bitmap& b = it->second;
    Canvas canvas(b.width, b.height);
    for (int32_t y = 0; y < b.height; ++y)
        for (int32_t x = 0; x < b.width; ++x) canvas.SetPixel(x, y, b.Colour(x, y));
    return canvas;
}

// False when the id is unknown, as on a second delete of the same bitmap.
bool SimBitmapStore::Delete(BitmapId bitmap) { return bitmaps_.erase(bitmap) > 0; }

}  // namespace tw
