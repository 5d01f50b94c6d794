// The dialog base class of the main window: its whole client area is the skin
// bitmap, its four push buttons are bitmap buttons, and five status texts are
// drawn straight onto the skin. The client area takes the skin's size, not
// the template's, whose dialog units follow whatever font the system has.
//
// A screen reader reads the texts, the buttons and the hint view through the
// client area's accessible object (MSAA, see skin_accessible.h); a changed
// text, caption or button state is announced with a WinEvent.
//
// Derived windows call CSkinDialog::OnInitDialog and CSkinDialog::
// DoDataExchange first when they override them (OnDestroy too), and may take
// OnPaint to draw something else (e.g. an icon while minimised) before
// falling back to it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "platform/win32/scoped_handles.h"
#include "ui/skin_layout.h"
#include "ui/win32/bitmap_btn.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/skin_accessible.h"

namespace tw {

// Child ids of the accessible client area, in a screen reader's order.
namespace accessible_child {
constexpr long FirstSlot = 1;  // text slots 0..4 are children 1..5
constexpr long AutoPlay = 6;
constexpr long ShowHint = 7;
constexpr long PlayHint = 8;
constexpr long Collapse = 9;
constexpr long HintView = 10;
constexpr long Count = 10;
}  // namespace accessible_child

class CSkinDialog : public dlg::Dialog, private AccessibleItems {
public:
    CSkinDialog(int templateId, int skinBitmapId, HWND parent);
    ~CSkinDialog() override;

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
    // Greys out (or enables again) what needs a game in view: the hint
    // buttons.
    void SetGameInView(bool inView);
    bool IsGameInView() const { return gameInView_; }
    // COLLAPSE faces while expanded, EXPAND faces while collapsed. Repaints.
    virtual void SetExpandedLook(bool expanded);

    // The collapse command keeps these; the paint shows the skin from row
    // CollapseHeight() down while collapsed.
    bool IsExpanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    int CollapseHeight() const { return collapseHeight_; }
    void SetCollapseHeight(int rows) { collapseHeight_ = rows; }

    CBitmapBtn& AutoPlayButton() { return autoPlay_; }
    CBitmapBtn& ShowHintButton() { return showHint_; }
    CBitmapBtn& CollapseButton() { return collapse_; }
    HBITMAP SkinBitmap() const { return skin_.Get(); }
    HFONT TextFont() const { return font_.Get(); }
    // Rectangle of a slot in client pixels (all zero before the first size).
    RECT TextRect(int slot) const;

protected:
    void DoDataExchange(dlg::DataExchange& dx) override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc, bool& erased) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;

    // The hint view's content in words (its accessible value); empty when
    // it shows nothing.
    virtual std::string HintViewDescription() const { return {}; }

private:
    void FitClientToSkin();
    void UpdateTextRects();
    void Repaint();
    void Announce(DWORD event, long child) const;
    void ReleaseAccessible();

    // AccessibleItems: the slots, the buttons, the hint view.
    int Count() const override;
    bool Describe(int index, AccessibleItem& out) const override;
    bool DoDefaultAction(int index) override;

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
    bool autoPlayRunning_ = false;
    // A game is in view until the control loop says otherwise.
    bool gameInView_ = true;
    int collapseHeight_ = 0;
    // Made at the first WM_GETOBJECT; one reference held.
    SkinAccessible* accessible_ = nullptr;
};

}  // namespace tw
