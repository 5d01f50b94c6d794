#include "screen/pixel_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "screen/cximage.h"

namespace tw {
namespace {

// A 24-bit picture whose pixel (x, y from the top) is (x, y, x ^ y); its row
// padding holds `padding`.
void Fill(CxImage& picture, uint32_t w, uint32_t h, uint8_t padding) {
    ASSERT_NE(picture.Create(w, h, 24, CxImage::kTypeNone), nullptr);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.RowFromTop(y);
        std::memset(row, padding, picture.RowStride());
        for (int32_t x = 0; x < picture.Width(); ++x) {
            row[3 * x] = static_cast<uint8_t>(x);
            row[3 * x + 1] = static_cast<uint8_t>(y);
            row[3 * x + 2] = static_cast<uint8_t>(x ^ y);
        }
    }
}

TEST(PixelRows, RowsOfAPictureRunFromTheTopRow) {
    CxImage picture;
    Fill(picture, 5, 3, 0);
    const PixelRows rows = RowsOf(picture);
    ASSERT_EQ(rows.Height(), 3);
    EXPECT_EQ(rows.Width(), 5);
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(rows.Row(y)[1], y);  // green is y
        EXPECT_EQ(rows.Row(y)[3 * 4], 4);
    }
    // A rectangle of it: its own top row first; none outside.
    const PixelRows part = rows.Part(Rect{1, 1, 4, 2});
    ASSERT_EQ(part.Height(), 2);
    EXPECT_EQ(part.Width(), 4);
    EXPECT_EQ(part.Row(0)[1], 1);
    EXPECT_EQ(part.Row(1)[0], 1);  // blue is x
    EXPECT_TRUE(rows.Part(Rect{1, 1, 5, 2}).Empty());

    CxImage palette;
    ASSERT_NE(palette.Create(4, 4, 8, CxImage::kTypeNone), nullptr);
    EXPECT_TRUE(RowsOf(palette).Empty());
    EXPECT_TRUE(RowsOf(CxImage{}).Empty());
}

// Equal pixels give one fingerprint whatever the padding; any other picture
// (one byte changed anywhere, another size with the same bytes, a rectangle
// of it) gives another.
TEST(PixelRows, TheFingerprintFollowsThePixelsAndOnlyThem) {
    CxImage a;
    CxImage b;
    Fill(a, 37, 23, 0x00);
    Fill(b, 37, 23, 0xEE);  // other padding bytes
    const uint64_t fingerprint = Fingerprint(kFingerprintStart, RowsOf(a));
    EXPECT_EQ(Fingerprint(kFingerprintStart, RowsOf(b)), fingerprint);
    EXPECT_NE(Fingerprint(kFingerprintStart + 1, RowsOf(a)), fingerprint);

    // Every byte counts: the first, the last, and ones in the 8-byte and
    // 32-byte steps and the tail of a row.
    for (const auto [x, y, channel] : {std::array{0, 0, 0}, std::array{36, 22, 2}, std::array{10, 11, 1},
                                       std::array{33, 5, 0}, std::array{35, 7, 2}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y << " channel " << channel);
        uint8_t& byte = b.RowFromTop(y)[3 * x + channel];
        byte ^= 0x01;
        EXPECT_NE(Fingerprint(kFingerprintStart, RowsOf(b)), fingerprint);
        byte ^= 0x01;
    }
    EXPECT_EQ(Fingerprint(kFingerprintStart, RowsOf(b)), fingerprint);

    // The same bytes laid out as other rows.
    const PixelRows all = RowsOf(a);
    const PixelRows reshaped(all.Row(0), all.Row(1) - all.Row(0), 36, all.Height());
    EXPECT_NE(Fingerprint(kFingerprintStart, reshaped), fingerprint);
    const PixelRows fewer(all.Row(0), all.Row(1) - all.Row(0), all.Width(), all.Height() - 1);
    EXPECT_NE(Fingerprint(kFingerprintStart, fewer), fingerprint);
}

TEST(PixelRows, TheFingerprintOfBytesSeesTheirCountAndEachByte) {
    const uint8_t zeros[40] = {};
    for (std::size_t n = 0; n < 40; ++n) {
        EXPECT_NE(Fingerprint(kFingerprintStart, zeros, n), Fingerprint(kFingerprintStart, zeros, n + 1)) << n;
    }
    uint8_t bytes[40] = {};
    for (std::size_t i = 0; i < 40; ++i) {
        bytes[i] = 1;
        EXPECT_NE(Fingerprint(kFingerprintStart, bytes, 40), Fingerprint(kFingerprintStart, zeros, 40)) << i;
        bytes[i] = 0;
    }
}

}  // namespace
}  // namespace tw
