// "What Tarnwick sees" (Help menu, template IDD_WHAT_IT_SEES): the screen
// reader's last view of the game window in a small window — the capture
// with the located regions outlined, scaled to fit, and the same words a bug
// report's seen.txt holds. Shows a copy taken when the player asked; Close
// ends it. Main thread.
//
//   CWhatItSeesDlg dialog(mainWindow, LookAtWhatItSees(screen, windows, bitmaps));
//   dialog.DoModal();
#pragma once

#include <windows.h>

#include "screen/what_it_sees.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

class CWhatItSeesDlg : public dlg::Dialog {
public:
    CWhatItSeesDlg(HWND parent, WhatItSees seen);

protected:
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnEraseBkgnd(HDC dc, bool& erased) override;

private:
    WhatItSees seen_;
};

}  // namespace tw
