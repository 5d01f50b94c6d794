#include "app/win32/base_template_app.h"

#include <memory>
#include <string>

#include "app/win32/base_template_dlg.h"
#include "app/win32/single_instance.h"
#include "platform/win32/win32_desktop.h"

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
    // The real desktop, whose ports every part of the program gets from the
    // main window; it goes with the window.
    win32::Win32Desktop desktop;
    // The news ticker downloads through a desktop of its own, which its
    // detached thread shares while it runs: a download still under way when
    // the window has closed keeps it until the thread ends. It never
    // captures or hooks, so it may go on that thread.
    const auto tickerDesktop = std::make_shared<win32::Win32Desktop>();
    CBaseTemplateDlg dialog(desktop.Ports(), tickerDesktop, nullptr);
    desktop.SetFailureNote([&dialog](const std::string& text) { dialog.NoteWindowSystemFailure(text); });
    dialog.DoModal();
    desktop.SetFailureNote({});
    // Done: the program ends without a message loop of its own.
    return false;
}

}  // namespace tw
