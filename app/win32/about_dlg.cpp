#include "app/win32/about_dlg.h"

#include <string>

#include "app/site_addresses.h"
#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

constexpr COLORREF kLinkBlue = 0x00FF0000;  // Windows colour value: pure blue

// Left-aligned, so that both links start under each other, beside their
// labels.
void DrawLink(HDC dc, const std::string& text, RECT rect) {
    const std::wstring wide = win32::Utf16FromUtf8(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
}

}  // namespace

// The hosts are copied, but `shell` is kept by reference and must outlive the dialog.
CAboutDlg::CAboutDlg(HWND parent, const SiteHosts& hosts, ShellPort& shell)
    : Dialog(IDD_ABOUT, parent), hosts_(hosts), shell_(shell) {}

bool CAboutDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // The link fields are only places for the painted addresses: hidden, they
    // cannot paint over them.
    ShowItem(IDC_ABOUT_WEBSITE, false);
    ShowItem(IDC_ABOUT_CONTACT, false);
    // The notices keep the dialog's own font: a smaller, thinner one made
    // "LICENSE.txt" hard to read.
    SetItemText(IDC_ABOUT_LEGAL, site::kLegalWarning);
    SetItemText(IDC_ABOUT_TRADEMARKS, site::kTrademarkNotice);
    ShowRefusals();
    return true;
}

void CAboutDlg::ShowRefusals() {
    const std::string text = hosts_.RefusalText();
    if (!text.empty()) {
        SetItemText(IDC_ABOUT_SETTINGS, text);
        return;
    }
    // Nothing to report: the box ends below the notices, as if the line were
    // not there.
    const RECT line = ItemRect(IDC_ABOUT_SETTINGS);
    const RECT ok = ItemRect(IDOK);
    // The distance everything moves up: with the line at 200 and OK at 224, OK goes to 200 and the
    // box gets 24 shorter.
    const int shift = ok.top - line.top;
    ShowItem(IDC_ABOUT_SETTINGS, false);
    MoveItem(IDOK, ok.left, ok.top - shift, ok.right - ok.left, ok.bottom - ok.top, true);
    RECT box{};
    GetWindowRect(Handle(), &box);
    SetWindowPos(Handle(), nullptr, 0, 0, box.right - box.left, box.bottom - box.top - shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CAboutDlg::OnPaint() {
    win32::PaintDC paint(Handle());
    if (!paint) return true;
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    win32::SelectObjectGuard font(paint.Get(), dialogFont);
    SetBkMode(paint.Get(), TRANSPARENT);
    SetTextColor(paint.Get(), kLinkBlue);
    DrawLink(paint.Get(), hosts_.maker.hostPort, ItemRect(IDC_ABOUT_WEBSITE));
    DrawLink(paint.Get(), site::kMakerSupportMail, ItemRect(IDC_ABOUT_CONTACT));
    return true;
}

bool CAboutDlg::IsOnLink(int id, POINT clientPoint) const {
    const RECT rect = ItemRect(id);
    // PtInRect leaves out the right and bottom edges: for 10 to 110, x = 109 hits and 110 does
    // not.
    return PtInRect(&rect, clientPoint) != FALSE;
}

bool CAboutDlg::OnMouseMove(UINT, POINT point) {
    if (IsOnLink(IDC_ABOUT_WEBSITE, point) || IsOnLink(IDC_ABOUT_CONTACT, point)) {
        SetCursor(dlg::SystemHandCursor());
    }
    return false;
}

bool CAboutDlg::OnLButtonDown(UINT, POINT point) {
    if (IsOnLink(IDC_ABOUT_WEBSITE, point)) {
        shell_.ShellOpen(hosts_.MakerPage(site::kMakerHomePath));
    } else if (IsOnLink(IDC_ABOUT_CONTACT, point)) {
        // The painted text is a mail address, but the click opens the support page.
        shell_.ShellOpen(hosts_.MakerPage(site::kMakerContactSupportPath));
    }
    return false;
}

}  // namespace tw
