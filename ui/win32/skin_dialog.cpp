#include "ui/win32/skin_dialog.h"

#include "res/dialog_ids.h"
#include "ui/button_faces.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/resources.h"

namespace tw {

CSkinDialog::CSkinDialog(int templateId, int skinBitmapId, HWND parent)
    : Dialog(templateId, parent), skin_(dlg::LoadBitmapResource(skinBitmapId)) {}

void CSkinDialog::DoDataExchange(dlg::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(IDC_AUTOPLAY, autoPlay_);
    dx.Control(IDC_PLAYHINT, playHint_);
    dx.Control(IDC_SHOWHINT, showHint_);
    dx.Control(IDC_COLLAPSE, collapse_);
}

bool CSkinDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    expanded_ = true;
    // The size message sent while the window is created comes before this
    // object hears the dialog, so the slots are placed here the first time.
    UpdateTextRects();
    autoPlay_.SetBitmaps(AutoPlayFaces(false));
    playHint_.SetBitmaps(faces::kPlayHint);
    showHint_.SetBitmaps(faces::kShowHint);
    collapse_.SetBitmaps(CollapseFaces(true));
    return true;
}

bool CSkinDialog::SetText(int slot, const std::string& text, bool redraw) {
    if (slot < 0 || slot >= kTextSlotCount) return false;
    texts_[static_cast<size_t>(slot)] = text;
    if (redraw && Handle() != nullptr) InvalidateRect(Handle(), &textRects_[static_cast<size_t>(slot)], TRUE);
    return true;
}

const std::string& CSkinDialog::Text(int slot) const {
    static const std::string kNone;
    if (slot < 0 || slot >= kTextSlotCount) return kNone;
    return texts_[static_cast<size_t>(slot)];
}

RECT CSkinDialog::TextRect(int slot) const {
    if (slot < 0 || slot >= kTextSlotCount) return RECT{};
    return textRects_[static_cast<size_t>(slot)];
}

void CSkinDialog::SetFont(const std::string& faceName, int points, bool bold, bool italic) {
    font_.Reset(CreateFontA(FontHeightForPoints(points), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE,
                            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                            DEFAULT_PITCH, faceName.c_str()));
}

void CSkinDialog::SetAutoPlayLook(bool running) {
    const AutoPlayLook look = LookForAutoPlay(running, expanded_);
    autoPlay_.SetBitmaps(look.autoPlay);
    EnableItem(IDC_SHOWHINT, look.showHintEnabled);
    EnableItem(IDC_PLAYHINT, look.playHintEnabled);
    Repaint();
}

void CSkinDialog::SetExpandedLook(bool expanded) {
    collapse_.SetBitmaps(CollapseFaces(expanded));
    Repaint();
}

void CSkinDialog::Repaint() {
    if (Handle() == nullptr) return;
    Update();
    // The buttons' faces changed too: repaint them with the skin.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool CSkinDialog::OnPaint() {
    win32::PaintDC paint(Handle());
    if (!paint) return true;
    GetClientRect(Handle(), &client_);
    {
        win32::MemoryDC skinDc(paint.Get());
        win32::SelectObjectGuard skinSelected(skinDc.Get(), skin_.Get());
        if (skinSelected.Selected()) {
            BitBlt(paint.Get(), 0, 0, client_.right, client_.bottom, skinDc.Get(), 0,
                   SkinSourceRow(expanded_, collapseHeight_), SRCCOPY);
        }
    }
    if (!font_) SetFont("Arial", 10, false, false);
    win32::SelectObjectGuard fontSelected(paint.Get(), font_.Get());
    SetBkMode(paint.Get(), TRANSPARENT);
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
        const std::string& text = texts_[static_cast<size_t>(slot)];
        if (text.empty()) continue;
        SetTextColor(paint.Get(), TextSlotColour(slot));
        RECT rect = textRects_[static_cast<size_t>(slot)];
        DrawTextA(paint.Get(), text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    return true;
}

bool CSkinDialog::OnEraseBkgnd(HDC, bool& erased) {
    // The skin covers the whole client area; erasing would flash the dialog
    // colour before it.
    erased = false;
    return true;
}

void CSkinDialog::OnSize(UINT, int, int height) {
    if (height > 0) UpdateTextRects();
}

void CSkinDialog::UpdateTextRects() {
    if (Handle() == nullptr) return;
    GetClientRect(Handle(), &client_);
    const auto rects = TextSlotRects(client_.right, client_.bottom);
    for (size_t i = 0; i < rects.size(); ++i) {
        textRects_[i] = RECT{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    }
}

}  // namespace tw
