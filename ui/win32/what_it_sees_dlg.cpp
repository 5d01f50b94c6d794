#include "ui/win32/what_it_sees_dlg.h"

#include <utility>

#include "res/dialog_ids.h"
#include "ui/learn_look_model.h"
#include "ui/win32/buffer_dc.h"
#include "ui/win32/dib_draw.h"

namespace tw {

CWhatItSeesDlg::CWhatItSeesDlg(HWND parent, WhatItSees seen) : Dialog(IDD_WHAT_IT_SEES, parent), seen_(std::move(seen)) {}

bool CWhatItSeesDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetItemText(IDC_SEEN_TEXT, DescribeWhatItSees(seen_));
    // Opens at its summary, nothing selected: the focus goes to Close rather
    // than to the text, which would select it all and scroll to its end.
    SendItem(IDC_SEEN_TEXT, EM_SETSEL, 0, 0);
    SendItem(IDC_SEEN_TEXT, EM_SCROLLCARET, 0, 0);
    SetFocus(Item(IDCANCEL));
    return false;  // the focus is set
}

bool CWhatItSeesDlg::OnEraseBkgnd(HDC, bool& erased) {
    erased = false;  // OnPaint fills everything
    return true;
}

bool CWhatItSeesDlg::OnPaint() {
    CBufferDC dc(Handle());
    if (dc.Get() == nullptr) return true;
    FillRect(dc.Get(), &dc.ClientRect(), GetSysColorBrush(COLOR_BTNFACE));
    const RECT box = ItemRect(IDC_SEEN_PICTURE);
    // Filled before the picture, so the dark grey stays visible wherever the fitted picture
    // doesn't reach, and across the whole box when there are no rows.
    FillRect(dc.Get(), &box, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    const BitmapBits& picture = seen_.picture;
    const PictureFit fit = FitPicture(picture.width, picture.height, box.right - box.left, box.bottom - box.top);
    if (!picture.rows.empty()) {
        // The fit is relative to the box: box.left 10, fit.left 5 and fit.width 100 give 15 to
        // 115.
        const RECT to{box.left + fit.left, box.top + fit.top, box.left + fit.left + fit.width,
                      box.top + fit.top + fit.height};
        DrawBits(dc.Get(), picture, to, HALFTONE);
    }
    return true;
}

}  // namespace tw
