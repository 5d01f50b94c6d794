// The About box: program name, the maker's web and mail addresses painted as
// blue links that open the maker's pages, and two notices.
#pragma once

#include <windows.h>

#include "platform/shell_port.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/gdi.h"

namespace tw {

class CAboutDlg : public dlg::Dialog {
public:
    // The links open through `shell`.
    CAboutDlg(HWND parent, ShellPort& shell);
    ~CAboutDlg() override = default;

protected:
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnMouseMove(UINT flags, POINT point) override;
    bool OnLButtonDown(UINT flags, POINT point) override;

private:
    // Whether the client point lies on link control `id`.
    bool IsOnLink(int id, POINT clientPoint) const;

    ShellPort& shell_;
    dlg::Font noticeFont_;
};

}  // namespace tw
