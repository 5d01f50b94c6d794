#include "app/win32/base_template_app.h"

#include <cstring>

#include "app/win32/base_template_dlg.h"

namespace tw {
namespace {

// "--smoke": start, show the window and close it again (the build checks use
// it to see that the program starts and ends cleanly).
constexpr const char* kSmokeOption = "--smoke";
constexpr UINT kSmokeCloseDelayMs = 500;
CBaseTemplateDlg* g_smokeDialog = nullptr;

void CALLBACK CloseAfterSmokeStart(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (g_smokeDialog != nullptr && g_smokeDialog->Handle() != nullptr) {
        PostMessageA(g_smokeDialog->Handle(), WM_CLOSE, 0, 0);
    }
}

}  // namespace

bool CBaseTemplateApp::InitInstance() {
    CBaseTemplateDlg dialog(nullptr);
    UINT_PTR smokeTimer = 0;
    if (std::strstr(CommandLine().c_str(), kSmokeOption) != nullptr) {
        // A timer of this thread: the dialog's modal loop runs it once the
        // window is up.
        g_smokeDialog = &dialog;
        smokeTimer = SetTimer(nullptr, 0, kSmokeCloseDelayMs, CloseAfterSmokeStart);
    }
    dialog.DoModal();
    if (smokeTimer != 0) KillTimer(nullptr, smokeTimer);
    g_smokeDialog = nullptr;
    // Done: the program ends without a message loop of its own.
    return false;
}

}  // namespace tw
