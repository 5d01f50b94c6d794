// The simulated window-system bitmaps: numbered pictures that live until they
// are deleted, so that tests can count the ones a caller forgot.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/canvas.h"
#include "platform/desktop.h"

namespace tw {

class SimBitmapStore {
public:

    // A new 24-bit bitmap, black; 0 for a size that is not positive.
    BitmapId Create(int32_t width, int32_t height);
    // A new 24-bit bitmap holding the canvas; 0 for an empty canvas.
    BitmapId FromCanvas(const Canvas& canvas);
    // A new bitmap of the bits' own depth (palette depths keep their palette
    // and indices); 0 for invalid bits.
    BitmapId FromBits(const BitmapBits& bits);
    // Copies the w x h block at (sx, sy) of src to (dx, dy) of dst; the parts
    // outside either bitmap are left out. Same-bitmap copies behave as if
    // through a temporary.
    void Copy(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx, int32_t sy,
              int32_t w, int32_t h);
    bool Info(BitmapId bitmap, int32_t& width, int32_t& height, int& bitsPerPixel) const;
    // Bottom-up rows at the bitmap's depth (24 or its palette depth).
    bool Read(BitmapId bitmap, BitmapBits& out) const;
    // The bitmap's colours; empty for an unknown bitmap.
    Canvas CanvasOf(BitmapId bitmap) const;
    // False for an unknown bitmap (deleting twice is a caller's fault that
    // tests want to see).
    bool Delete(BitmapId bitmap);
    size_t LiveCount() const { return bitmaps_.size(); }

private:
    struct Bitmap {
        int32_t width = 0;
        int32_t height = 0;
        int bitsPerPixel = 24;
        std::vector<uint32_t> palette;  // 0x00RRGGBB, below 24 bits only
        std::vector<uint32_t> values;   // colour at 24 bits, palette index below, top row first
        uint32_t Colour(int32_t x, int32_t y) const;
        void SetColour(int32_t x, int32_t y, uint32_t rgb);
    };

    BitmapId Add(Bitmap bitmap);
    // Copy and Read between 24-bit bitmaps a row at a time.
    static void CopyTrueColour(Bitmap& target, int32_t dx, int32_t dy, const Bitmap& source, int32_t sx,
                               int32_t sy, int32_t w, int32_t h);
    static void ReadTrueColour(const Bitmap& bitmap, BitmapBits& out);

    std::map<BitmapId, Bitmap> bitmaps_;
    // Bitmap handles start far from window handles so that mixing them up fails.
    BitmapId nextId_ = 0x05000001;
};

}  // namespace tw
