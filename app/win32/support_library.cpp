#include "app/win32/support_library.h"

#include <shlobj.h>

#include <string>
#include <utility>

#include "app/win32/bug_report.h"
#include "base/program_constants.h"
#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "ui/site_hosts.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/environment_value.h"

namespace tw {
namespace {

// The instructions text resource, with line breaks an edit box shows.
std::string InstructionsText() {
    const HINSTANCE instance = dlg::ResourceInstance();
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDR_INSTRUCTIONS_TEXT), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return {};
    const DWORD size = SizeofResource(instance, found);
    std::string text;
    text.reserve(size + size / 16);
    for (DWORD i = 0; i < size; ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
        text += bytes[i];
    }
    return text;
}

class InstructionsDialog : public dlg::Dialog {
public:
    explicit InstructionsDialog(HWND owner) : Dialog(IDD_INSTRUCTIONS, owner) {}

protected:
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        SetItemText(IDC_INSTRUCTIONS_TEXT, InstructionsText());
        SetFocus(Item(IDCANCEL));  // not into the text, which would select it all
        return false;
    }
};

}  // namespace

void RequestAFeature(ShellPort& shell, const SiteHosts& hosts) {
    shell.ShellOpen(hosts.MakerPage(support_page::FeatureRequest));
}

void Forum(ShellPort& shell, const SiteHosts& hosts) { shell.ShellOpen(hosts.MakerPage(support_page::Forum)); }

void HelpFile(HWND owner) {
    InstructionsDialog dialog(owner);
    dialog.DoModal();
}

std::string DataFolder() {
    std::string base = EnvironmentValue("LOCALAPPDATA");
    if (base.empty()) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path))) {
            base = win32::Utf8FromUtf16(path);
        }
    }
    if (base.empty()) return {};
    // One trailing separator is dropped so that the join does not double it: "D:\Data\" gives
    // "D:\Data\Tarnwick".
    if (base.back() == '\\' || base.back() == '/') base.pop_back();
    return base + "\\Tarnwick";
}

std::string BugReportRootFolder() {
    const std::string data = DataFolder();
    // An empty base stays empty; appending to it would name a folder at the root of the current
    // drive.
    return data.empty() ? data : data + "\\BugReports";
}

std::string LogFilePath() {
    const std::string data = DataFolder();
    return data.empty() ? data : data + "\\tarnwick.log";
}

void BugReport(const Desktop& desktop, const char* context, HWND gameWindow, BugReportAttachments attachments) {
    // One report at a time.
    if (HWND open = FindWindowW(win32::Utf16FromUtf8(kBugReportWindowClass).c_str(),
                                win32::Utf16FromUtf8(kBugReportWindowTitle).c_str())) {
        SetForegroundWindow(open);
        return;
    }
    if (!BugReportDialog::RegisterWindowClass()) return;
    BugReportDialog dialog(GetActiveWindow(), desktop.windows, desktop.bitmaps, context != nullptr ? context : "",
                           gameWindow, std::move(attachments));
    dialog.DoModal();
}

}  // namespace tw
