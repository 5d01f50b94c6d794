// The About box: program name, the maker's web and mail addresses painted as
// blue links that open the maker's pages, two notices, and the settings-file
// host values that were refused (ui/site_hosts.h), where the user can see why
// the ticker stays off or a link opens the default site.
#pragma once

#include <windows.h>

#include "platform/shell_port.h"
#include "platform/win32/scoped_handles.h"
#include "ui/site_hosts.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

class CAboutDlg : public dlg::Dialog {
public:
    // `hosts`: where the links lead and what was refused; copied. The links
    // open through `shell`.
    CAboutDlg(HWND parent, const SiteHosts& hosts, ShellPort& shell);
    ~CAboutDlg() override = default;

protected:
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnMouseMove(UINT flags, POINT point) override;
    bool OnLButtonDown(UINT flags, POINT point) override;

private:
    // The refused settings in their line, or no line when none was refused.
    void ShowRefusals();
    // Whether the client point lies on link control `id`.
    bool IsOnLink(int id, POINT clientPoint) const;

    SiteHosts hosts_;
    ShellPort& shell_;
};

}  // namespace tw
