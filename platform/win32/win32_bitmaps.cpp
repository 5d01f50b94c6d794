// Screen capture, window-system bitmaps and their pixels, outlines on screen.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/bmp_rows.h"
#include "platform/win32/handle_ids.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/win32_desktop.h"

namespace tw::win32 {
namespace {

// A BITMAPINFO with room for the largest colour table (256 entries).
struct DibInfo {
    // The colour table must follow the header directly: pointers to this struct are cast to
    // BITMAPINFO, whose own table is declared with one entry.
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

bool IsBitmap(BitmapId bitmap) {
    return bitmap != 0 && ::GetObjectType(ToHbitmap(bitmap)) == OBJ_BITMAP;
}

// Depth of the device-independent picture of a bitmap of `depth` bits.
int PictureDepth(int depth) {
    // Rounds up so that no palette index is lost: 2 bits become 4, while 16 and 32 bits become 24.
    if (depth > 8) return 24;
    if (depth > 4) return 8;
    if (depth > 1) return 4;
    return 1;
}

// The fields left at zero have a meaning: biClrUsed 0 stands for the full table of the depth, and
// biSizeImage 0 is allowed for BI_RGB.
DibInfo MakeDibInfo(int32_t width, int32_t height, int bitsPerPixel) {
    DibInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;  // positive: bottom row first
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    return info;
}

// Packs as 0x00RRGGBB, so pure red gives 0xFF0000. A COLORREF has red and blue the other way
// round. ToQuad is the inverse and ignores the top byte.
uint32_t PaletteEntry(const RGBQUAD& quad) {
    return static_cast<uint32_t>(quad.rgbBlue) | (static_cast<uint32_t>(quad.rgbGreen) << 8) |
           (static_cast<uint32_t>(quad.rgbRed) << 16);
}

RGBQUAD ToQuad(uint32_t entry) {
    RGBQUAD quad{};
    quad.rgbBlue = static_cast<BYTE>(entry & 0xFF);
    quad.rgbGreen = static_cast<BYTE>((entry >> 8) & 0xFF);
    quad.rgbRed = static_cast<BYTE>((entry >> 16) & 0xFF);
    return quad;
}

// The part of a w x h copy from (sx, sy) of a bitmap of srcW x srcH to
// (dx, dy) of one of dstW x dstH that lies inside both; false when empty.
struct CopyArea {
    int32_t dx, dy, sx, sy, w, h;
};

// Works in 64 bits so that negating or subtracting extreme 32-bit coordinates cannot overflow.
// `out` is written only when something is left to copy.
bool ClipCopy(int64_t dstW, int64_t dstH, int64_t srcW, int64_t srcH, int64_t dx, int64_t dy,
              int64_t sx, int64_t sy, int64_t w, int64_t h, CopyArea& out) {
    // Both origins move by the same amount, which keeps each source pixel paired with its target.
    // With dx -3, sx 0, w 10, dstW 5 and srcW 20 the shift is 3, giving dx 0, sx 3, w 7; the
    // limits 5 and 17 then cut w to 5.
    const int64_t shiftX = std::max<int64_t>({0, -dx, -sx});
    const int64_t shiftY = std::max<int64_t>({0, -dy, -sy});
    dx += shiftX;
    sx += shiftX;
    w -= shiftX;
    dy += shiftY;
    sy += shiftY;
    h -= shiftY;
    w = std::min({w, dstW - dx, srcW - sx});
    h = std::min({h, dstH - dy, srcH - sy});
    if (w <= 0 || h <= 0) return false;
    out = CopyArea{static_cast<int32_t>(dx), static_cast<int32_t>(dy), static_cast<int32_t>(sx),
                   static_cast<int32_t>(sy), static_cast<int32_t>(w), static_cast<int32_t>(h)};
    return true;
}

}  // namespace

BitmapId Win32Desktop::CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return 0;
    const HDC screen = ScreenContext();
    if (!Check(screen != nullptr, "GetDC of the screen")) return 0;
    Bitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    if (!Check(static_cast<bool>(bitmap), "CreateCompatibleBitmap")) return 0;
    MemoryDC memory(screen);
    if (!memory) return 0;
    {
        SelectObjectGuard selected(memory.Get(), bitmap.Get());
        if (!selected.Selected()) return 0;
        Check(::BitBlt(memory.Get(), 0, 0, w, h, screen, x, y, SRCCOPY) != FALSE, "BitBlt of the screen");
    }
    return ToBitmapId(bitmap.Release());
}

// A 24-bit DIB section stored top row first, selected into a memory context
// made on the screen's: the screen is copied to its top-left corner and read
// from its memory.
struct Win32Desktop::CaptureTarget {
    CaptureTarget(HDC screen, int32_t w, int32_t h) noexcept
        : width(w), height(h), section(MakeSection(screen, w, h, pixels)), dc(screen), selected(dc.Get(), section.Get()) {}

    bool Usable() const noexcept { return section && pixels != nullptr && dc && selected.Selected(); }
    std::size_t Stride() const noexcept { return static_cast<std::size_t>(BmpRowStride(width, 24)); }
    uint8_t* Row(int32_t fromTop) const noexcept { return static_cast<uint8_t*>(pixels) + Stride() * static_cast<std::size_t>(fromTop); }

    int32_t width;
    int32_t height;
    void* pixels = nullptr;
    // In this order: the section outlives the context it is selected into.
    Bitmap section;
    MemoryDC dc;
    SelectObjectGuard selected;

private:
    static HBITMAP MakeSection(HDC screen, int32_t w, int32_t h, void*& pixels) noexcept {
        DibInfo info = MakeDibInfo(w, -h, 24);  // negative height: top row first
        return ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    }
};

bool Win32Desktop::CaptureScreenBits(int32_t x, int32_t y, int32_t w, int32_t h, BitmapBits& out) {
    // The caller's row buffer is kept, as ReadBitmap keeps it.
    std::vector<uint8_t> rows = std::move(out.rows);
    out = BitmapBits{};
    if (w <= 0 || h <= 0) return false;
    const HDC screen = ScreenContext();
    if (!Check(screen != nullptr, "GetDC of the screen")) return false;
    if (!captureTarget_ || captureTarget_->width < w || captureTarget_->height < h) {
        const int32_t width = captureTarget_ ? std::max(w, captureTarget_->width) : w;
        const int32_t height = captureTarget_ ? std::max(h, captureTarget_->height) : h;
        captureTarget_.reset();
        auto target = std::make_unique<CaptureTarget>(screen, width, height);
        if (!Check(target->Usable(), "CreateDIBSection for a capture")) return false;
        captureTarget_ = std::move(target);
    }
    const CaptureTarget& target = *captureTarget_;
    const std::size_t used = 3 * static_cast<std::size_t>(w);
    // What the screen does not show (a part beyond every monitor) stays
    // black, as in a new bitmap, rather than what the last capture left.
    for (int32_t r = 0; r < h; ++r) std::memset(target.Row(r), 0, used);
    Check(::BitBlt(target.dc.Get(), 0, 0, w, h, screen, x, y, SRCCOPY) != FALSE, "BitBlt of the screen");
    ::GdiFlush();
    out.width = w;
    out.height = h;
    out.bitsPerPixel = 24;
    out.rows = std::move(rows);
    const std::size_t stride = out.Stride();
    out.rows.resize(stride * static_cast<std::size_t>(h));
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* row = out.RowFromTop(r);
        std::memcpy(row, target.Row(r), used);
        std::memset(row + used, 0, stride - used);
    }
    return true;
}

Win32Desktop::Win32Desktop() = default;

bool Win32Desktop::Check(bool ok, const char* call) {
    const DWORD error = ::GetLastError();
    const auto told = std::find(failing_.begin(), failing_.end(), call);
    if (ok) {
        if (told != failing_.end()) failing_.erase(told);
        return true;
    }
    if (told != failing_.end()) return false;
    failing_.push_back(call);
    if (failureNote_) failureNote_(std::string(call) + " failed (error " + std::to_string(error) + ")");
    return false;
}

Win32Desktop::~Win32Desktop() {
    mouseHook_.reset();
    captureTarget_.reset();
    if (screen_ != nullptr) ::ReleaseDC(screenWindow_, screen_);
}

HDC Win32Desktop::ScreenContext() {
    // A failed GetDC leaves screen_ null, so the next call tries again.
    if (screen_ == nullptr) {
        screenWindow_ = ::GetDesktopWindow();
        screen_ = ::GetDC(screenWindow_);
    }
    return screen_;
}

BitmapId Win32Desktop::CreateBitmap(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return 0;
    const HDC screen = ScreenContext();
    if (!Check(screen != nullptr, "GetDC of the screen")) return 0;
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    Check(bitmap != nullptr, "CreateCompatibleBitmap");
    return ToBitmapId(bitmap);
}

void Win32Desktop::CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                              int32_t sy, int32_t w, int32_t h) {
    int32_t dstW = 0, dstH = 0, srcW = 0, srcH = 0;
    int depth = 0;
    // Also checks that both ids are bitmaps before anything is selected. The depth is not used:
    // BitBlt converts between formats.
    if (!BitmapInfo(dst, dstW, dstH, depth) || !BitmapInfo(src, srcW, srcH, depth)) return;
    // Clipped here, so that what happens to the parts outside either bitmap
    // does not depend on how the system's BitBlt treats them.
    CopyArea area{};
    if (!ClipCopy(dstW, dstH, srcW, srcH, dx, dy, sx, sy, w, h, area)) return;

    MemoryDC dstDc(nullptr);
    if (!dstDc) return;
    SelectObjectGuard dstSelected(dstDc.Get(), ToHbitmap(dst));
    if (!dstSelected.Selected()) return;
    if (dst == src) {  // a bitmap can be selected into one context only
        ::BitBlt(dstDc.Get(), area.dx, area.dy, area.w, area.h, dstDc.Get(), area.sx, area.sy, SRCCOPY);
        return;
    }
    MemoryDC srcDc(nullptr);
    if (!srcDc) return;
    SelectObjectGuard srcSelected(srcDc.Get(), ToHbitmap(src));
    if (!srcSelected.Selected()) return;
    ::BitBlt(dstDc.Get(), area.dx, area.dy, area.w, area.h, srcDc.Get(), area.sx, area.sy, SRCCOPY);
}

bool Win32Desktop::BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) {
    if (!IsBitmap(bitmap)) return false;
    BITMAP info{};
    if (::GetObjectW(ToHbitmap(bitmap), sizeof(info), &info) == 0) return false;
    w = info.bmWidth;
    h = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    bitsPerPixel = info.bmBitsPixel * info.bmPlanes;
    return true;
}

bool Win32Desktop::ReadBitmap(BitmapId bitmap, BitmapBits& out) {
    // The caller's row buffer is kept: a capture read every cycle into the
    // same BitmapBits then allocates nothing.
    std::vector<uint8_t> rows = std::move(out.rows);
    out = BitmapBits{};
    int32_t w = 0, h = 0;
    int depth = 0;
    if (!BitmapInfo(bitmap, w, h, depth) || w <= 0 || h <= 0) return false;

    BitmapBits bits;
    bits.width = w;
    bits.height = h;
    bits.bitsPerPixel = PictureDepth(depth);
    bits.rows = std::move(rows);
    bits.rows.resize(static_cast<size_t>(BmpRowStride(w, bits.bitsPerPixel)) * static_cast<size_t>(h));

    DibInfo info = MakeDibInfo(w, h, bits.bitsPerPixel);
    const HDC screen = ScreenContext();
    if (screen == nullptr) return false;
    const int lines = ::GetDIBits(screen, ToHbitmap(bitmap), 0, static_cast<UINT>(h), bits.rows.data(),
                                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (!Check(lines == h, "GetDIBits")) return false;
    if (bits.bitsPerPixel <= 8) {
        const int entries = 1 << bits.bitsPerPixel;
        bits.palette.reserve(static_cast<size_t>(entries));
        for (int i = 0; i < entries; ++i) bits.palette.push_back(PaletteEntry(info.colours[i]));
    }
    out = std::move(bits);
    return true;
}

BitmapId Win32Desktop::BitmapFromBits(const BitmapBits& bits) {
    const int depth = bits.bitsPerPixel;
    if (bits.width <= 0 || bits.height <= 0) return 0;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return 0;
    const size_t size = static_cast<size_t>(BmpRowStride(bits.width, depth)) * static_cast<size_t>(bits.height);
    // A longer buffer is accepted; only the first `size` bytes are copied.
    if (bits.rows.size() < size) return 0;
    const size_t entries = depth <= 8 ? (size_t{1} << depth) : 0;
    // At 4 bits a palette of 17 entries is refused. At 24 bits the limit is 0, so any palette is.
    // This also bounds the loop that fills the colour table.
    if (bits.palette.size() > entries) return 0;

    DibInfo info = MakeDibInfo(bits.width, bits.height, depth);
    if (depth <= 8) {
        // A short palette leaves the other entries black.
        info.header.biClrUsed = static_cast<DWORD>(entries);
        for (size_t i = 0; i < bits.palette.size(); ++i) info.colours[i] = ToQuad(bits.palette[i]);
    }
    void* pixels = nullptr;
    Bitmap bitmap(::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                           &pixels, nullptr, 0));
    if (!bitmap || pixels == nullptr) return 0;
    // One block copy is enough because both sides have the same layout: bottom row first, rows
    // padded alike.
    std::memcpy(pixels, bits.rows.data(), size);
    ::GdiFlush();
    return ToBitmapId(bitmap.Release());
}

void Win32Desktop::DeleteBitmap(BitmapId bitmap) {
    // A zero id or a handle to another kind of object is ignored.
    if (IsBitmap(bitmap)) ::DeleteObject(ToHbitmap(bitmap));
}

BitmapId Win32Desktop::LoadBitmapResource(int resourceId) {
    if (resourceId <= 0 || resourceId > 0xFFFF) return 0;
    // Without LR_CREATEDIBSECTION the resource comes back as a bitmap
    // compatible with the display, like every other bitmap the program uses.
    HANDLE image = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0,
                                0, LR_DEFAULTCOLOR);
    return ToBitmapId(static_cast<HBITMAP>(image));
}

bool Win32Desktop::ReadBitmapResource(int resourceId, BitmapBits& out) {
    // The caller gets a copy and may change it without touching the kept pixels.
    const auto kept = resourcePixels_.find(resourceId);
    if (kept != resourcePixels_.end()) {
        out = kept->second;
        return true;
    }
    // A failed read is not remembered, so a later call tries again.
    if (!BitmapPort::ReadBitmapResource(resourceId, out)) return false;
    resourcePixels_.emplace(resourceId, out);
    return true;
}

void Win32Desktop::OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) {
    if (window == 0) return;
    WindowDC dc(ToHwnd(window), WindowDC::Area::WholeWindow);
    Pen pen(::CreatePen(PS_SOLID, 1, static_cast<COLORREF>(colour)));
    if (!dc || !pen) return;
    SelectObjectGuard selected(dc.Get(), pen.Get());
    // The first corner is repeated to close the outline. The right and bottom edges are drawn on
    // rect.right and rect.bottom themselves: a rect from 0 to 10 covers 11 pixels each way.
    const POINT corners[5] = {{rect.left, rect.top},
                              {rect.right, rect.top},
                              {rect.right, rect.bottom},
                              {rect.left, rect.bottom},
                              {rect.left, rect.top}};
    ::Polyline(dc.Get(), corners, 5);
}

}  // namespace tw::win32
