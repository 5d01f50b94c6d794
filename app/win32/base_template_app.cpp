#include "app/win32/base_template_app.h"

#include "app/win32/base_template_dlg.h"
#include "app/win32/single_instance.h"

namespace tw {
namespace {

// How long a second start waits for the running assistant's window, which
// may still be on its way up when both start at once.
constexpr DWORD kForwardWaitMs = 5000;

}  // namespace

bool CBaseTemplateApp::InitInstance() {
    // Held until the main window has closed.
    SingleInstance instance;
    if (!instance.IsFirst() && instance.ForwardToFirst(kForwardWaitMs)) return false;
    CBaseTemplateDlg dialog(nullptr);
    dialog.DoModal();
    // Done: the program ends without a message loop of its own.
    return false;
}

}  // namespace tw
