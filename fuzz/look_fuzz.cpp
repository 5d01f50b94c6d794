// A look's template files: DecodeTemplateBmp on arbitrary bytes, for the
// size of one of the game's templates (or a small odd one). A file it
// accepts must give exactly that picture, with the file's rows in the
// picture's bottom-up order; a refused file leaves nothing behind and a
// reason.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "fuzz/fuzz_check.h"
#include "screen/template_pack.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};
// The shipped templates' sizes, and two that are not.
constexpr Size kSizes[] = {{11, 11}, {35, 6}, {17, 11}, {13, 9}, {17, 9}, {6, 4},
                           {26, 8},  {7, 25}, {6, 25},  {7, 23}, {1, 1},  {0, 3}};

uint32_t Le32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Size expected = kSizes[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSizes) - 1)];
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    tw::BitmapBits bits;
    std::string reason;
    const bool ok = tw::DecodeTemplateBmp(bytes, expected.width, expected.height, bits, reason);
    if (!ok) {
        FUZZ_CHECK(!reason.empty());
        FUZZ_CHECK(bits.width == 0 && bits.height == 0 && bits.rows.empty());
        return 0;
    }
    FUZZ_CHECK(bits.width == expected.width && bits.height == expected.height && bits.bitsPerPixel == 24);
    const std::size_t stride = (static_cast<std::size_t>(expected.width) * 3 + 3) & ~std::size_t{3};
    FUZZ_CHECK(bits.rows.size() == stride * static_cast<std::size_t>(expected.height));
    // Every picture row is one row of the file, bottom-up or top-down as the
    // header's height says.
    const std::size_t pixelsAt = Le32(bytes, 10);
    const bool topDown = static_cast<int32_t>(Le32(bytes, 22)) < 0;
    for (int32_t y = 0; y < expected.height; ++y) {
        const int64_t fileRow = topDown ? y : tw::BmpStoredRow(expected.height, y);
        const std::size_t from = pixelsAt + static_cast<std::size_t>(fileRow) * stride;
        const uint8_t* row = bits.RowFromTop(y);
        for (std::size_t i = 0; i < stride; ++i) FUZZ_CHECK(row[i] == static_cast<uint8_t>(bytes[from + i]));
    }
    return 0;
}
