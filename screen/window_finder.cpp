#include "screen/window_finder.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/program_constants.h"
#include "platform/mouse_input.h"

namespace tw {
namespace {

// Class-name fragments of windows that never show the game, tested in this
// order. "YahooBuddyMain" is the instant messenger's main window.
constexpr const char* kExcludedClassFragments[] = {
    "ThumbnailClass",       "Button",
    "Shell_TrayWnd",        "Progman",
    "SysListView32",        "SHELLDLL_DefView",
    "SysHeader",            "CabinetWClass",
    "Desktop User Picture", "DV2ControlHost",
    "SideBar",              "tooltips_class",
    "WorkerW",              "Internet Explorer_Hidden",
    "ComboLBox",            "ThumbnailStackClass",
    "#32770",               kBugReportWindowClass,
    "TCallMonitorForm",     "HwndWrapper",
    "WindowsForms",         "ACMON",
    "YahooBuddyMain",       "ROCKETDOCK",
    "wndclass NumLock OSD", "BasicWindow",
    "TStarForm",            "RfFloatingBar",
    "TForm1",               "Afx:0000000000400000:0",
    "CompatWindowDesktop",  "StartMenuSearchPane",
    "MagnifierWindow",      "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass",
    "OSKMainClass",         "CisMainWizard",
    "OtakuSoftware",        "Qt5QWindow",
};

constexpr int kTitleBufferChars = 250;
constexpr int kClassBufferChars = 100;
constexpr int kDescendantTitleBufferChars = 16768;
constexpr int32_t kMinCandidateWidth = 450;   // must be exceeded
constexpr int32_t kMinCandidateHeight = 400;  // must be exceeded

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsExcludedClass(const std::string& className) {
    // A fragment matches anywhere in the name and with its case: "Button" also excludes
    // "MyButtonBar", but not "button".
    for (const char* fragment : kExcludedClassFragments) {
        if (Contains(className, fragment)) return true;
    }
    return false;
}

bool IsCandidate(WindowPort& desk, WindowId window) {
    if (!desk.IsWindowVisible(window) || desk.IsMinimised(window)) return false;
    const std::string title = desk.WindowTitle(window, kTitleBufferChars);
    if (title.empty()) return false;
    if (IsExcludedClass(desk.WindowClassName(window, kClassBufferChars))) return false;
    if (Contains(title, "Microsoft Store")) return false;
    Rect r;
    if (!desk.WindowRect(window, r)) return false;
    // Both limits are strict: 451 by 401 passes, 450 by 401 does not.
    return r.right - r.left > kMinCandidateWidth && r.bottom - r.top > kMinCandidateHeight;
}

// The top-level window that contains the screen point: climb from the window
// under it until a window has no parent or its parent is the desktop.
WindowId TopLevelAt(WindowPort& desk, Point screenPoint) {
    WindowId window = desk.WindowFromPoint(screenPoint);
    const WindowId desktopWindow = desk.DesktopWindow();
    while (window != 0) {
        const WindowId parent = desk.ParentWindow(window);
        if (parent == 0 || parent == desktopWindow) break;
        window = parent;
    }
    // 0 when there was no window at the point, which equals no real candidate.
    return window;
}

}  // namespace

WindowId FindDescendantByTitle(WindowPort& desk, WindowId window, const std::vector<std::string>& mustContain,
                               const std::vector<std::string>& mustNotContain, bool caseSensitive) {
    // Title and search texts go through the same fold, so the caller may write the texts in either
    // case when case does not count.
    auto fold = [caseSensitive](const std::string& s) { return caseSensitive ? s : Lower(s); };
    for (WindowId child : desk.DescendantWindows(window)) {
        const std::string title = fold(desk.WindowTitle(child, kDescendantTitleBufferChars));
        if (title.empty()) continue;
        // An empty mustContain holds for every title, so the first titled descendant free of the
        // unwanted texts is returned.
        const bool hasAll = std::all_of(mustContain.begin(), mustContain.end(),
                                        [&](const std::string& t) { return Contains(title, fold(t)); });
        const bool hasNone = std::none_of(mustNotContain.begin(), mustNotContain.end(),
                                          [&](const std::string& t) { return Contains(title, fold(t)); });
        if (hasAll && hasNone) return child;
    }
    return 0;
}

WindowId WindowFinder::Find(std::optional<Point> anchor) {
    WindowPort& desk = windows_;
    window_ = 0;

    const WindowId desktopWindow = desk.DesktopWindow();
    const WindowId confirmed = confirmed_;
    if (confirmed != 0 && desk.IsWindow(confirmed) && desk.IsWindowVisible(confirmed) &&
        !desk.IsMinimised(confirmed) && confirmed != desktopWindow) {
        window_ = confirmed;
        return window_;
    }

    for (WindowId candidate : desk.TopLevelWindows()) {
        if (!IsCandidate(desk, candidate)) continue;
        if (candidate == ownMainWindow_ || candidate == desktopWindow) continue;
        window_ = candidate;
        if (anchor) {
            if (confirmed_ == 0 && TopLevelAt(desk, WindowToScreen(desk, candidate, *anchor)) == candidate) {
                confirmed_ = candidate;
            }
            if (confirmed_ != candidate) {
                confirmed_ = 0;
                window_ = 0;
                return 0;
            }
        }
        break;
    }
    return window_;
}

}  // namespace tw
