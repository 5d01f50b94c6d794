// The dialog base class of the main window: its whole client area is the skin
// bitmap, its four push buttons are bitmap buttons, and five status texts are
// drawn straight onto the skin.
//
// Derived windows call CSkinDialog::OnInitDialog and CSkinDialog::
// DoDataExchange first when they override them, and may take OnPaint to draw
// something else (e.g. an icon while minimised) before falling back to it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "platform/win32/scoped_handles.h"
#include "ui/skin_layout.h"
#include "ui/win32/bitmap_btn.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

class CSkinDialog : public dlg::Dialog {
public:
    CSkinDialog(int templateId, int skinBitmapId, HWND parent);
    ~CSkinDialog() override = default;

    // Replaces the text of slot 0..4; with `redraw` the slot is repainted.
    // False (and nothing changed) for any other slot.
    bool SetText(int slot, const std::string& text, bool redraw);
    // Empty for a slot outside 0..4.
    const std::string& Text(int slot) const;
    // The font of the texts; `points` at a fixed 96 pixels per inch.
    void SetFont(const std::string& faceName, int points, bool bold, bool italic);

    // AutoPlay running: STOP faces, both hint buttons off. Stopped: AUTOPLAY
    // faces, Play Hint on, Show Hint on only while expanded. Repaints.
    virtual void SetAutoPlayLook(bool running);
    // COLLAPSE faces while expanded, EXPAND faces while collapsed. Repaints.
    virtual void SetExpandedLook(bool expanded);

    // The collapse command keeps these; the paint shows the skin from row
    // CollapseHeight() down while collapsed.
    bool IsExpanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    int CollapseHeight() const { return collapseHeight_; }
    void SetCollapseHeight(int rows) { collapseHeight_ = rows; }

    CBitmapBtn& AutoPlayButton() { return autoPlay_; }
    CBitmapBtn& PlayHintButton() { return playHint_; }
    CBitmapBtn& ShowHintButton() { return showHint_; }
    CBitmapBtn& CollapseButton() { return collapse_; }
    HBITMAP SkinBitmap() const { return skin_.Get(); }
    HFONT TextFont() const { return font_.Get(); }
    // Rectangle of a slot in client pixels (all zero before the first size).
    RECT TextRect(int slot) const;

protected:
    void DoDataExchange(dlg::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc, bool& erased) override;
    void OnSize(UINT type, int width, int height) override;

private:
    void UpdateTextRects();
    void Repaint();

    CBitmapBtn autoPlay_;
    CBitmapBtn playHint_;
    CBitmapBtn showHint_;
    CBitmapBtn collapse_;
    win32::Font font_;
    std::array<std::string, kTextSlotCount> texts_;
    std::array<RECT, kTextSlotCount> textRects_{};
    win32::Bitmap skin_;
    RECT client_{};
    bool expanded_ = false;
    int collapseHeight_ = 0;
};

}  // namespace tw
