#include "ui/win32/pellix_display.h"

#include "res/artwork_ids.h"
#include "ui/win32/buffer_dc.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

// Draws a bitmap the screen reader owns with white transparent, leaving it
// with its owner.
void DrawBorrowed(HDC dc, BitmapId bitmap, Point at, const SIZE* stretchTo) {
    if (bitmap == 0) return;
    CTransBmp borrowed(reinterpret_cast<HBITMAP>(bitmap));
    if (stretchTo != nullptr) {
        borrowed.DrawStretched(dc, at.x, at.y, stretchTo->cx, stretchTo->cy);
    } else {
        borrowed.Draw(dc, at.x, at.y);
    }
    borrowed.Detach();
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
        DrawBorrowed(dc_, reading_->positionPictures[static_cast<size_t>(position)].Get(), topLeft, nullptr);
    }

    void DrawThumbnail(Point topLeft, int32_t width, int32_t height) override {
        if (reading_ == nullptr) return;
        const SIZE size{width, height};
        DrawBorrowed(dc_, reading_->playfieldPicture.Get(), topLeft, &size);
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
