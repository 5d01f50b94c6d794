/*
 * Thin forwarding layer between the main window and the service components, chosen at build time
 * by TW_HAVE_WIN_SERVICES. With it, calls go on to the options dialog, the one ticker that
 * TheTicker() returns, and the support functions in tw. Without it, the same signatures are stubs,
 * so callers compile unchanged and see false from the functions that return a result.
 */
#include "app/win32/services.h"

#include <utility>

#if defined(TW_HAVE_WIN_SERVICES)
#include "app/win32/support_library.h"
#include "ui/win32/program_options.h"
#include "ui/win32/status_bar_ticker.h"
#endif

namespace tw::services {

#if defined(TW_HAVE_WIN_SERVICES)

bool RunProgramOptions(HWND parent, HICON playIcon, HICON folderIcon) {
    CProgramOptions dialog(parent, playIcon, folderIcon);
    return dialog.DoModal() == IDOK;
}

void ConfigureTicker(HWND owner, int placeholderControlId, const std::string& address,
                     std::vector<std::string> categories, COLORREF text, COLORREF background) {
    TheTicker().Configure(owner, placeholderControlId, address, std::move(categories), text, background);
}

bool StartTicker() { return TheTicker().Start(); }

// The leading ::tw:: matters: unqualified, the name would find this namespace's own function and
// call itself without end.
void RequestAFeature() { ::tw::RequestAFeature(); }
void HelpFile() { ::tw::HelpFile(); }
void Forum() { ::tw::Forum(); }
void BugReport(const char* context, HWND gameWindow) { ::tw::BugReport(context, gameWindow); }

#else

// Built without the service components: the commands do nothing and the
// ticker strip stays empty.
bool RunProgramOptions(HWND, HICON, HICON) { return false; }
void ConfigureTicker(HWND, int, const std::string&, std::vector<std::string>, COLORREF, COLORREF) {}
bool StartTicker() { return false; }
void RequestAFeature() {}
void HelpFile() {}
void Forum() {}
void BugReport(const char*, HWND) {}

#endif

}  // namespace tw::services
