#include "tests/screen/picture_desktop.h"

#include "base/bmp_rows.h"

namespace tw::test {
namespace {

std::size_t StrideOf(const BitmapBits& p) {
    return static_cast<std::size_t>(BmpRowStride(p.width, p.bitsPerPixel));
}

uint8_t* RowOf(BitmapBits& p, int32_t y) { return p.RowFromTop(y); }

const uint8_t* RowOf(const BitmapBits& p, int32_t y) { return p.RowFromTop(y); }

bool Inside(const BitmapBits& p, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < p.width && y < p.height;
}

}  // namespace

BitmapBits MakePicture(int32_t width, int32_t height, int bitsPerPixel, ColourRef fill) {
    BitmapBits p;
    p.width = width;
    p.height = height;
    p.bitsPerPixel = bitsPerPixel;
    // One entry per index, 256 for 8 bits, all black at first. Palette pictures ignore `fill`.
    if (bitsPerPixel < 24) p.palette.assign(std::size_t{1} << bitsPerPixel, 0);
    p.rows.assign(StrideOf(p) * static_cast<std::size_t>(height), 0);
    if (bitsPerPixel == 24) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) PutPixel(p, x, y, fill);
    }
    return p;
}

void PutPixel(BitmapBits& p, int32_t x, int32_t y, ColourRef colour) {
    if (!Inside(p, x, y) || p.bitsPerPixel != 24) return;
    uint8_t* px = RowOf(p, y) + 3 * x;
    // Stored order is blue, green, red, while a ColourRef keeps red in its low byte: 0x00FF0000 is
    // stored as FF 00 00.
    px[0] = static_cast<uint8_t>(colour >> 16);
    px[1] = static_cast<uint8_t>(colour >> 8);
    px[2] = static_cast<uint8_t>(colour);
}

void PutIndex(BitmapBits& p, int32_t x, int32_t y, uint8_t index) {
    if (!Inside(p, x, y) || p.bitsPerPixel >= 24) return;
    uint8_t* row = RowOf(p, y);
    const int bits = p.bitsPerPixel;
    const int perByte = 8 / bits;
    // The leftmost pixel sits in the highest bits: with 4 bits, x = 0 gives shift 4 and x = 1
    // gives shift 0.
    const int shift = (perByte - 1 - x % perByte) * bits;
    const uint8_t mask = static_cast<uint8_t>(((1 << bits) - 1) << shift);
    uint8_t& b = row[x / perByte];
    // Neighbours in the same byte are kept, and index bits too high for the depth are cut off.
    b = static_cast<uint8_t>((b & ~mask) | ((index << shift) & mask));
}

ColourRef PixelOf(const BitmapBits& p, int32_t x, int32_t y) {
    if (!Inside(p, x, y)) return 0;
    const uint8_t* row = RowOf(p, y);
    if (p.bitsPerPixel == 24) {
        const uint8_t* px = row + 3 * x;
        return px[2] | (px[1] << 8) | (static_cast<ColourRef>(px[0]) << 16);
    }
    const int bits = p.bitsPerPixel;
    const int perByte = 8 / bits;
    const int shift = (perByte - 1 - x % perByte) * bits;
    const uint32_t index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
    const uint32_t quad = index < p.palette.size() ? p.palette[index] : 0;
    // Palette entries keep blue in the low byte, so red and blue change places. An index beyond
    // the palette reads as black.
    return ((quad >> 16) & 0xFF) | (quad & 0xFF00) | ((quad & 0xFF) << 16);
}

BitmapId PictureDesktop::Add(const BitmapBits& picture) {
    // Ids count upwards and are not reused, so a deleted bitmap's id finds nothing.
    const BitmapId id = next_++;
    bitmaps_[id] = picture;
    return id;
}

const BitmapBits* PictureDesktop::Find(BitmapId bitmap) const {
    const auto it = bitmaps_.find(bitmap);
    return it == bitmaps_.end() ? nullptr : &it->second;
}

BitmapId PictureDesktop::CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return 0;
    BitmapBits shot = MakePicture(w, h);
    // Parts outside the screen stay black; the shot keeps its full size.
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            if (Inside(screen, x + i, y + j)) PutPixel(shot, i, j, PixelOf(screen, x + i, y + j));
    return Add(shot);
}

BitmapId PictureDesktop::CreateBitmap(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return 0;
    return Add(MakePicture(w, h, 24, freshFill));
}

void PictureDesktop::CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                                int32_t sy, int32_t w, int32_t h) {
    const BitmapBits* from = Find(src);
    auto to = bitmaps_.find(dst);
    if (from == nullptr || to == bitmaps_.end()) return;
    // Source pixels outside the picture are skipped here and target pixels outside are dropped by
    // PutPixel, so w and h need no clipping.
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            if (Inside(*from, sx + i, sy + j))
                PutPixel(to->second, dx + i, dy + j, PixelOf(*from, sx + i, sy + j));
}

bool PictureDesktop::BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) {
    const BitmapBits* p = Find(bitmap);
    if (p == nullptr) return false;
    w = p->width;
    h = p->height;
    bitsPerPixel = p->bitsPerPixel;
    return true;
}

bool PictureDesktop::ReadBitmap(BitmapId bitmap, BitmapBits& out) {
    const BitmapBits* p = Find(bitmap);
    if (p == nullptr || failReads) return false;
    out = *p;
    return true;
}

BitmapId PictureDesktop::BitmapFromBits(const BitmapBits& bits) { return Add(bits); }

void PictureDesktop::DeleteBitmap(BitmapId bitmap) { bitmaps_.erase(bitmap); }

BitmapId PictureDesktop::LoadBitmapResource(int resourceId) {
    const auto it = resources.find(resourceId);
    // Each load makes a separate copy, and deleting it leaves the resource intact.
    return it == resources.end() ? 0 : Add(it->second);
}

void PictureDesktop::OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) {
    outlines.push_back({window, rect, colour});
}

}  // namespace tw::test
