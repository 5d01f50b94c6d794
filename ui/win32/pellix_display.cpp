#include "ui/win32/pellix_display.h"

#include <cstring>

#include "res/artwork_ids.h"
#include "screen/cximage.h"
#include "ui/win32/buffer_dc.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

// Draws a picture the screen reader owns with white transparent: a
// window-system bitmap of it is made for the paint (the analysis holds
// pictures, never bitmaps).
void DrawPicture(HDC dc, const CxImage* picture, Point at, const SIZE* stretchTo) {
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0 || picture->HasPalette() ||
        picture->BitsPerPixel() != 24) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture->Width();
    info.bmiHeader.biHeight = picture->Height();  // the picture's rows, bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr) DeleteObject(section);
        return;
    }
    std::memcpy(bits, picture->Rows(0), picture->RowStride() * static_cast<std::size_t>(picture->Height()));
    CTransBmp drawn(section);
    if (stretchTo != nullptr) {
        drawn.DrawStretched(dc, at.x, at.y, stretchTo->cx, stretchTo->cy);
    } else {
        drawn.Draw(dc, at.x, at.y);
    }
}

// One paint of the view into the buffered context, with the pictures of
// `reading` (none while there is no reading yet).
class PaintCanvas : public HintCanvas {
public:
    PaintCanvas(HDC dc, SIZE viewSize, HBITMAP background, const CTransBmp& marker, const Reading* reading)
        : dc_(dc), viewSize_(viewSize), background_(background), marker_(marker), reading_(reading) {}

    void DrawBackground() override {
        win32::MemoryDC skin(dc_);
        win32::SelectObjectGuard selected(skin.Get(), background_);
        if (!selected.Selected()) return;
        BitBlt(dc_, 0, 0, viewSize_.cx, viewSize_.cy, skin.Get(), kHintViewSkinOrigin.x, kHintViewSkinOrigin.y,
               SRCCOPY);
    }

    void DrawPositionPicture(int position, Point topLeft) override {
        if (reading_ == nullptr || position < 0 || position >= static_cast<int>(kStatePositions)) return;
        DrawPicture(dc_, reading_->positionPictures[static_cast<size_t>(position)].get(), topLeft, nullptr);
    }

    void DrawThumbnail(Point topLeft, int32_t width, int32_t height) override {
        if (reading_ == nullptr) return;
        const SIZE size{width, height};
        DrawPicture(dc_, reading_->playfieldPicture.get(), topLeft, &size);
    }

    void DrawMarker(Point topLeft) override { marker_.Draw(dc_, topLeft.x, topLeft.y); }

private:
    HDC dc_;
    SIZE viewSize_;
    HBITMAP background_;
    const CTransBmp& marker_;
    const Reading* reading_;
};

}  // namespace

PellixDisplay::PellixDisplay(const Settings& settings)
    : settings_(settings), background_(dlg::LoadBitmapResource(IDB_SKIN)) {
    marker_.LoadBitmap(IDB_MARKER);
}

void PellixDisplay::ShowReading(const Reading& reading) {
    reading_ = &reading;
    // An idle board is read twice a second; repainting it unchanged would
    // cost more than reading it.
    if (view_.ShowReading(LookOf(reading))) Invalidate(true);
}

void PellixDisplay::ShowActions(const ActionList& actions, Point aim) {
    view_.ShowActions(actions, aim, reading_ != nullptr ? reading_->playfieldPictureRect : Rect{});
    Invalidate(true);
}

bool PellixDisplay::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_ERASEBKGND:
            // The paint covers every pixel; erasing first would flash the
            // dialog colour.
            result = FALSE;
            return true;
        case WM_PAINT:
            Paint();
            result = 0;
            return true;
        default:
            return Window::HandleMessage(msg, wp, lp, result);
    }
}

void PellixDisplay::Paint() {
    CBufferDC dc(Handle());
    if (dc.Get() == nullptr) return;
    RECT window{};
    GetWindowRect(Handle(), &window);
    const SIZE size{window.right - window.left, window.bottom - window.top};
    PaintCanvas canvas(dc.Get(), size, background_.Get(), marker_, reading_);
    const bool gameAreaFound = reading_ != nullptr && reading_->gameAreaFound;
    view_.Paint(canvas, settings_.alwaysHint, gameAreaFound, reading_ != nullptr ? reading_->playfieldPictureRect : Rect{});
}

}  // namespace tw
