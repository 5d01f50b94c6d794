#include "ui/win32/trans_bmp.h"

#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
}  // namespace

bool CTransBmp::LoadBitmap(int id) {
    bitmap_ = dlg::LoadBitmapResource(id);
    return static_cast<bool>(bitmap_);
}

SIZE CTransBmp::GetSize() const { return win32::BitmapSize(bitmap_.Get()); }

bool CTransBmp::Draw(HDC dc, int x, int y) const {
    const SIZE size = GetSize();
    return Combine(dc, x, y, size.cx, size.cy, false);
}

bool CTransBmp::DrawStretched(HDC dc, int x, int y, int width, int height) const {
    return Combine(dc, x, y, width, height, true);
}

// Transparent drawing without alpha: a monochrome mask marks the white pixels,
// and three raster operations on a copy of the destination area keep the
// destination where the mask is set and the image elsewhere:
//   t = dst ^ img;  t &= mask (white = keep, black = clear);  t ^= img
bool CTransBmp::Combine(HDC dc, int x, int y, int width, int height, bool stretch) const {
    const SIZE size = GetSize();
    if (dc == nullptr || size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) return false;

    win32::MemoryDC image(dc);
    win32::SelectObjectGuard imageSelected(image.Get(), bitmap_.Get());
    if (!imageSelected.Selected()) return false;

    // Colour-to-monochrome copies map the source's background colour to 1 and
    // everything else to 0: white becomes "transparent".
    win32::Bitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    win32::MemoryDC maskDc(dc);
    win32::SelectObjectGuard maskSelected(maskDc.Get(), mask.Get());
    if (!maskSelected.Selected()) return false;
    SetBkColor(image.Get(), kWhite);
    BitBlt(maskDc.Get(), 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);

    win32::Bitmap work(CreateCompatibleBitmap(dc, width, height));
    win32::MemoryDC workDc(dc);
    win32::SelectObjectGuard workSelected(workDc.Get(), work.Get());
    if (!workSelected.Selected()) return false;
    BitBlt(workDc.Get(), 0, 0, width, height, dc, x, y, SRCCOPY);
    // Monochrome-to-colour copies turn 1 into the background colour and 0
    // into the text colour of the destination.
    SetBkColor(workDc.Get(), kWhite);
    SetTextColor(workDc.Get(), kBlack);

    if (stretch) {
        SetStretchBltMode(workDc.Get(), HALFTONE);
        SetBrushOrgEx(workDc.Get(), 0, 0, nullptr);
        StretchBlt(workDc.Get(), 0, 0, width, height, image.Get(), 0, 0, size.cx, size.cy, SRCINVERT);
        StretchBlt(workDc.Get(), 0, 0, width, height, maskDc.Get(), 0, 0, size.cx, size.cy, SRCAND);
        StretchBlt(workDc.Get(), 0, 0, width, height, image.Get(), 0, 0, size.cx, size.cy, SRCINVERT);
    } else {
        BitBlt(workDc.Get(), 0, 0, width, height, image.Get(), 0, 0, SRCINVERT);
        BitBlt(workDc.Get(), 0, 0, width, height, maskDc.Get(), 0, 0, SRCAND);
        BitBlt(workDc.Get(), 0, 0, width, height, image.Get(), 0, 0, SRCINVERT);
    }
    return BitBlt(dc, x, y, width, height, workDc.Get(), 0, 0, SRCCOPY) != FALSE;
}

}  // namespace tw
