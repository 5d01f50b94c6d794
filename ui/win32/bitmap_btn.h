// An owner-drawn push button showing one of four bitmap faces (normal, hover,
// pressed, disabled). It lights up while the mouse is over it, holding the
// mouse capture meanwhile so that it hears the mouse leave, and shows the
// system's hand cursor.
#pragma once

#include <windows.h>

#include <array>

#include "platform/win32/scoped_handles.h"
#include "ui/button_faces.h"
#include "ui/win32/dlg/window.h"

namespace tw {

class CBitmapBtn : public dlg::Window {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override = default;

    // Replaces the four faces with the bitmap resources given; the button
    // starts over un-hovered and gives back the mouse capture.
    void SetBitmaps(int normal, int hover, int pressed, int disabled);
    void SetBitmaps(const FaceSet& faces) { SetBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled); }

    bool IsHovering() const { return hover_ != 0; }
    HBITMAP Face(ButtonFace face) const { return faces_[static_cast<size_t>(face)].Get(); }
    HCURSOR HandCursor() const { return hand_; }

    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnAttached() override;

private:
    void OnMouseMove(WPARAM flags, LPARAM point);
    void OnCaptureChanged();

    std::array<win32::Bitmap, 4> faces_;  // in ButtonFace order
    int hover_ = 0;
    HCURSOR hand_ = nullptr;  // the system's shared cursor: not destroyed
};

}  // namespace tw
