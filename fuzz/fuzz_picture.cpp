#include "fuzz/fuzz_picture.h"

#include <algorithm>
#include <climits>

#include "base/bmp_rows.h"
#include "platform/sim/sim_bitmap_bits.h"

namespace tw::fuzz {

Canvas FuzzPicture::ToCanvas() const {
    Canvas canvas(Width(), Height());
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x) canvas.SetPixel(x, y, Pixel(x, y));
    return canvas;
}

uint32_t ConsumeRgb(FuzzedDataProvider& input) {
    // Separate statements fix the order of the reads, which the operands of one expression would
    // not.
    const uint32_t r = input.ConsumeIntegral<uint8_t>();
    const uint32_t g = input.ConsumeIntegral<uint8_t>();
    const uint32_t b = input.ConsumeIntegral<uint8_t>();
    return (r << 16) | (g << 8) | b;
}

FuzzPicture MakePicture(int32_t width, int32_t height, const std::vector<uint32_t>& rgb,
                        int bitsPerPixel) {
    FuzzPicture picture;
    picture.bits.width = width;
    picture.bits.height = height;
    picture.bits.bitsPerPixel = bitsPerPixel;
    picture.rgb = rgb;
    if (width <= 0 || height <= 0) return picture;

    std::vector<uint32_t> indices(rgb.size(), 0);
    if (bitsPerPixel < 24) {
        const std::size_t capacity = std::size_t{1} << bitsPerPixel;
        for (std::size_t i = 0; i < rgb.size(); ++i) {
            auto& palette = picture.bits.palette;
            auto at = std::find(palette.begin(), palette.end(), rgb[i]);
            if (at == palette.end() && palette.size() < capacity) {
                palette.push_back(rgb[i]);
                at = palette.end() - 1;
            }
            // A colour that no longer fits takes entry 0.
            indices[i] = at == palette.end() ? 0 : static_cast<uint32_t>(at - palette.begin());
            picture.rgb[i] = palette[indices[i]];
        }
    }

    const auto stride = static_cast<std::size_t>(BmpRowStride(width, bitsPerPixel));
    picture.bits.rows.assign(static_cast<std::size_t>(stride) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.bits.RowFromTop(y);
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            switch (bitsPerPixel) {
                case 24:
                    row[3 * x] = static_cast<uint8_t>(rgb[i]);
                    row[3 * x + 1] = static_cast<uint8_t>(rgb[i] >> 8);
                    row[3 * x + 2] = static_cast<uint8_t>(rgb[i] >> 16);
                    break;
                case 8: row[x] = static_cast<uint8_t>(indices[i]); break;
                case 4: row[x / 2] |= static_cast<uint8_t>(indices[i] << ((x % 2 == 0) ? 4 : 0)); break;
                default: row[x / 8] |= static_cast<uint8_t>(indices[i] << (7 - x % 8)); break;
            }
        }
    }
    return picture;
}

FuzzPicture ConsumePicture(FuzzedDataProvider& input, int32_t maxWidth, int32_t maxHeight,
                           const std::vector<uint32_t>& colours) {
    static constexpr int kDepths[] = {24, 24, 24, 24, 24, 8, 4, 1};
    const int depth = kDepths[input.ConsumeIntegralInRange<int>(0, 7)];
    const int32_t width = input.ConsumeIntegralInRange<int32_t>(0, maxWidth);
    const int32_t height = input.ConsumeIntegralInRange<int32_t>(0, maxHeight);
    std::vector<uint32_t> table = colours;
    const int extra = input.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < extra; ++i) table.push_back(ConsumeRgb(input));
    // The fill colour and the modulo below both need at least one entry.
    if (table.empty()) table.push_back(0);

    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Yields fewer bytes than asked for when the input runs out; the remaining pixels keep
    // table[0].
    const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(count);
    std::vector<uint32_t> rgb(count, table[0]);
    for (std::size_t i = 0; i < bytes.size(); ++i) rgb[i] = table[bytes[i] % table.size()];
    return MakePicture(width, height, rgb, depth);
}

int32_t ConsumeCoordinate(FuzzedDataProvider& input, int32_t from, int32_t lo, int32_t hi) {
    // Added in 64 bits so that the sum is clamped instead of overflowing: INT32_MAX + 5 stays
    // INT32_MAX.
    const int64_t v = int64_t{from} + input.ConsumeIntegralInRange<int32_t>(lo, hi);
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace tw::fuzz
