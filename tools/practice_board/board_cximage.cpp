#include "tools/practice_board/board_cximage.h"

#include <cstring>

namespace tw::board {

bool ToCxImage(const Canvas& canvas, CxImage& image) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return false;
    if (!image.Create(static_cast<uint32_t>(canvas.Width()), static_cast<uint32_t>(canvas.Height()), 24,
                      CxImage::kTypeNone))
        return false;
    const int32_t h = canvas.Height();
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = image.RowFromTop(y);
        std::memset(row, 0, image.RowStride());
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const art::Rgb c = canvas.Pixel(x, y);
            row[x * 3 + 0] = static_cast<uint8_t>(art::BlueOf(c));
            row[x * 3 + 1] = static_cast<uint8_t>(art::GreenOf(c));
            row[x * 3 + 2] = static_cast<uint8_t>(art::RedOf(c));
        }
    }
    return true;
}

}  // namespace tw::board
