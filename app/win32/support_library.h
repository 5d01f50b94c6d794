// The support functions of the Options and Help menus: feature requests,
// instructions, the web site and bug reports. All run on the user-interface
// thread and report nothing back; failures are not the caller's concern.
// The pages they open go through the shell port, the bug report's window
// picture through the desktop's windows and bitmaps.
#pragma once

#include <windows.h>

#include <string>

#include "app/win32/bug_report.h"
#include "platform/desktop.h"

namespace tw {

struct SiteHosts;

// The maker's pages these functions open, on the maker's host: the one place
// that names them.
namespace support_page {
constexpr const char* FeatureRequest = "/request-a-feature.php";
constexpr const char* Forum = "/forum/";
}  // namespace support_page

// Opens the feature-request page on `hosts`' maker host in the default
// browser.
void RequestAFeature(ShellPort& shell, const SiteHosts& hosts);
// Shows the instructions (modal over `owner`, which it keeps disabled and
// below it however the command came, even while another program is in
// front; the caller's timers keep running).
void HelpFile(HWND owner);
// Opens the web site's forum on `hosts`' maker host in the default browser.
void Forum(ShellPort& shell, const SiteHosts& hosts);
// Opens the "Send Bug Report" dialog (modal, owned by the calling thread's
// active window, so the caller's timers keep running). `context` says where
// it was called from ("hlpmenu"); `gameWindow`, when not null, is captured at
// once and the picture goes with the report. Send saves the description and
// the picture into a new folder under %LOCALAPPDATA%\Tarnwick\BugReports and
// tells the user which; the attachments (the log, what the screen reader
// sees) go with them. When a bug-report window is open already it is
// brought to the front instead.
void BugReport(const Desktop& desktop, const char* context, HWND gameWindow, BugReportAttachments attachments = {});

// The program's own folder for data: %LOCALAPPDATA%\Tarnwick (empty when
// there is no such folder).
std::string DataFolder();
// The folder under which each report gets a folder of its own.
std::string BugReportRootFolder();
// The log of what the assistant decided (app/event_log.h).
std::string LogFilePath();

}  // namespace tw
