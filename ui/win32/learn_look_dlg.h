// The "Learn the game's look…" dialog (template IDD_LEARN_LOOK): the window
// side of LearnLookModel. It shows the capture of the game window scaled to
// fit with the regions over it once the frame corner is learned, a magnifier
// around the aim, and the checklist of elements with their pictures so far.
// Save writes the look and makes it the one in use; "Back to the built-in
// look" names none; both end the dialog with IDOK so that the owner loads
// the look again. Cancel writes nothing. Main thread; the look, settings and
// capture function belong to the caller and outlive the dialog.
//
//   CLearnLookDlg dialog(mainWindow, lookBitmaps, [&] { return CaptureForLearning(...); },
//                        smoothed, settings, file, modulePath);
//   if (dialog.DoModal() == IDOK) ApplyLook();
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/desktop_types.h"
#include "ui/config.h"
#include "ui/learn_look_model.h"
#include "ui/settings.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

class CLearnLookDlg : public dlg::Dialog {
public:
    // `capture` gives a fresh picture of the whole game window (24 bits, at
    // 100 %; empty without one); `smoothed`: it was resampled from another
    // display scale.
    CLearnLookDlg(HWND parent, LookBitmaps& look, std::function<BitmapBits()> capture, bool smoothed,
                  Settings& settings, CConfig file, std::string modulePath);

    const LearnLookModel& Model() const { return model_; }

protected:
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc, bool& erased) override;
    bool OnLButtonDown(UINT flags, POINT point) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;

private:
    void TakeCapture();
    void FreshCapture();
    void Save();
    void BackToBuiltIn();
    void ShowState();
    RECT Box(int id) const;
    void PaintPicture(HDC dc, const RECT& box) const;
    void PaintMagnifier(HDC dc, const RECT& box) const;

    LearnLookModel model_;
    std::function<BitmapBits()> capture_;
    bool smoothed_;
    Settings& settings_;
    CConfig file_;
    std::string modulePath_;
};

}  // namespace tw
