// Values several layers must agree on, written once.
//
// The bug-report window: the bug-report dialog makes a window of this class
// and title, the control loop pauses its monitoring while one exists, and
// window discovery never takes it for the game. The texts are macros as well
// so that the resource script (res/dialogs.rc) names the same ones.
//
// The pace of play: AutoPlay steps every PlaySpeed x kPlayPaceMs, and the
// executor waits as long between two actions of one list. Milliseconds.
#pragma once

#define TW_BUG_REPORT_WINDOW_CLASS "libBRDlg"
#define TW_BUG_REPORT_WINDOW_TITLE "Send Bug Report"

#ifndef RC_INVOKED

#include <cstdint>

namespace tw {

inline constexpr const char* kBugReportWindowClass = TW_BUG_REPORT_WINDOW_CLASS;
inline constexpr const char* kBugReportWindowTitle = TW_BUG_REPORT_WINDOW_TITLE;

inline constexpr uint32_t kPlayPaceMs = 301;

}  // namespace tw

#endif
