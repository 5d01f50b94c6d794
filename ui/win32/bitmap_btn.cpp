/*
 * Draws a button from bitmaps and tracks whether the mouse is over it. Mouse moves and capture
 * changes are turned into plain facts, the rules in ui/hover_tracking.h answer with steps, and
 * Apply carries them out. The hover_ flag links the two halves: the message handlers set it, and
 * OnDrawItem picks the face by it.
 */
#include "ui/win32/bitmap_btn.h"

#include <windowsx.h>

#include "ui/hover_tracking.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

void Apply(dlg::Window& button, const HoverSteps& steps, int& hover) {
    // Stored before the capture calls: giving up the capture makes Windows send WM_CAPTURECHANGED
    // at once, which leads back here through OnCaptureChanged and must find the new state.
    hover = steps.hovering ? 1 : 0;
    if (steps.capture) button.CaptureMouse();
    if (steps.redraw) button.Invalidate(true);
    if (steps.release) button.ReleaseMouse();
}

}  // namespace

void CBitmapBtn::SetBitmaps(int normal, int hover, int pressed, int disabled) {
    for (win32::Bitmap& face : faces_) face.Reset();
    // Same order as ButtonFace, because OnDrawItem uses the face value as the index.
    const int ids[] = {normal, hover, pressed, disabled};
    for (size_t i = 0; i < faces_.size(); ++i) faces_[i] = dlg::LoadBitmapResource(ids[i]);
    // Cleared before the release, so that a WM_CAPTURECHANGED it causes finds the button
    // un-hovered.
    hover_ = 0;
    ReleaseMouse();
}

void CBitmapBtn::OnAttached() {
    // Owner-drawn from now on; the other low style bits stay.
    const LONG_PTR style = Style();
    // The button type is a number, not a set of flags, so the old one is masked out first:
    // BS_RADIOBUTTON (4) ORed with BS_OWNERDRAW (0xB) would give 0xF, another type.
    Send(BM_SETSTYLE, static_cast<WPARAM>((style & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW), TRUE);
    // The bitmaps show no focus, so the buttons are left out of tabbing.
    SetStyle(Style() & ~static_cast<LONG_PTR>(WS_TABSTOP));
    if (hand_ == nullptr) hand_ = dlg::SystemHandCursor();
}

bool CBitmapBtn::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const ButtonFace face = PickButtonFace((item.itemState & ODS_SELECTED) != 0, hover_ != 0,
                                           (item.itemState & ODS_DISABLED) != 0);
    HBITMAP bitmap = faces_[static_cast<size_t>(face)].Get();
    if (bitmap == nullptr) return true;  // a face that failed to load is not drawn
    win32::MemoryDC memory(item.hDC);
    win32::SelectObjectGuard selected(memory.Get(), bitmap);
    const RECT client = ClientRect();
    BitBlt(item.hDC, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
    return true;
}

bool CBitmapBtn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_MOUSEMOVE:
            result = DefaultProc(msg, wp, lp);
            OnMouseMove(wp, lp);
            return true;
        case WM_CAPTURECHANGED:
            OnCaptureChanged();
            result = DefaultProc(msg, wp, lp);
            return true;
        case WM_KILLFOCUS:
            result = DefaultProc(msg, wp, lp);
            hover_ = 0;
            Invalidate(true);
            return true;
        case WM_SETCURSOR:
            if (hand_ == nullptr) return false;
            SetCursor(hand_);
            result = TRUE;
            return true;
        case WM_ERASEBKGND:
            result = FALSE;  // the face covers everything
            return true;
        default:
            return Window::HandleMessage(msg, wp, lp, result);
    }
}

void CBitmapBtn::OnMouseMove(WPARAM flags, LPARAM point) {
    HoverFacts facts;
    facts.leftButtonHeld = (flags & MK_LBUTTON) != 0;
    facts.hovering = hover_ != 0;
    facts.holdsCapture = HasCapture();
    facts.appActive = GetActiveWindow() != nullptr;
    facts.hasOwner = OwnerOrParent() != nullptr;
    // The signed macros matter: under capture the pointer can be left of or above the button, and
    // LOWORD would read -5 as 65531.
    POINT screen{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    ClientToScreen(Handle(), &screen);
    // Captured moves arrive here wherever the pointer is, so the window beneath it is looked up.
    HWND under = WindowFromPoint(screen);
    facts.pointerOnButton = under == nullptr || under == Handle();
    Apply(*this, HoverOnMouseMove(facts), hover_);
}

void CBitmapBtn::OnCaptureChanged() { Apply(*this, HoverOnCaptureChanged(hover_ != 0, HasCapture()), hover_); }

}  // namespace tw
