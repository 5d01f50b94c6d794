// A bitmap port that knows only pictures: window-system bitmaps held as
// device-independent pixels, one screen picture, bitmap resources and a
// record of the outlines drawn.
#pragma once

#include <map>
#include <vector>

#include "platform/bitmap_port.h"

namespace tw::test {

// Pixel helpers on device-independent pictures; y counts from the top row.
BitmapBits MakePicture(int32_t width, int32_t height, int bitsPerPixel = 24, ColourRef fill = 0);
void PutPixel(BitmapBits& picture, int32_t x, int32_t y, ColourRef colour);
// Palette pictures: stores the palette index.
void PutIndex(BitmapBits& picture, int32_t x, int32_t y, uint8_t index);
ColourRef PixelOf(const BitmapBits& picture, int32_t x, int32_t y);

class PictureDesktop : public BitmapPort {
public:
    struct Outline {
        WindowId window;
        Rect rect;
        ColourRef colour;
    };

    BitmapBits screen = MakePicture(320, 240);
    std::map<int, BitmapBits> resources;     // bitmap resources by number
    std::vector<Outline> outlines;
    bool failReads = false;                  // ReadBitmap answers false
    ColourRef freshFill = 0;                 // colour of new bitmaps from CreateBitmap

    // Test-side access to bitmaps.
    BitmapId Add(const BitmapBits& picture);
    const BitmapBits* Find(BitmapId bitmap) const;
    std::size_t LiveBitmaps() const { return bitmaps_.size(); }

    // ---- Bitmaps and capture ----
    BitmapId CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) override;
    BitmapId CreateBitmap(int32_t w, int32_t h) override;
    void CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx, int32_t sy,
                    int32_t w, int32_t h) override;
    bool BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) override;
    bool ReadBitmap(BitmapId bitmap, BitmapBits& out) override;
    BitmapId BitmapFromBits(const BitmapBits& bits) override;
    void DeleteBitmap(BitmapId bitmap) override;
    BitmapId LoadBitmapResource(int resourceId) override;
    void OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) override;

private:
    std::map<BitmapId, BitmapBits> bitmaps_;
    BitmapId next_ = 100;
};

}  // namespace tw::test
