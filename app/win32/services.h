// What the main window asks of the program's service components: the options
// dialog, the news ticker and the maker's support library. One narrow header,
// so the main window does not depend on how those are built.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tw::services {

// Runs the options dialog modally over `parent`; true when it ended with OK
// (the dialog has then saved the settings and told the engine).
bool RunProgramOptions(HWND parent, HICON playIcon, HICON folderIcon);

// The news ticker strip: where it goes, what it shows and its colours; then
// its background thread.
void ConfigureTicker(HWND owner, int placeholderControlId, const std::string& address,
                     std::vector<std::string> categories, COLORREF text, COLORREF background);
bool StartTicker();

// The maker's support library.
void RequestAFeature();
void HelpFile();
void Forum();
// `gameWindow` may be nullptr (no game window known).
void BugReport(const char* context, HWND gameWindow);

}  // namespace tw::services
