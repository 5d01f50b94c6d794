// Choosing the window that shows the game: the topmost large, visible,
// ordinary top-level window that is not ours and not one of the known shell,
// desktop and tool windows; once the game area has been found in it and it is
// confirmed to be the window under the game area, it sticks.
#include <algorithm>
#include <cctype>
#include <string>

#include "base/program_constants.h"
#include "engine/mouse_input.h"
#include "screen/game_screen.h"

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
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsExcludedClass(const std::string& className) {
    for (const char* fragment : kExcludedClassFragments) {
        if (Contains(className, fragment)) return true;
    }
    return false;
}

bool IsCandidate(Desktop& desk, WindowId window) {
    if (!desk.IsWindowVisible(window) || desk.IsMinimised(window)) return false;
    const std::string title = desk.WindowTitle(window, kTitleBufferChars);
    if (title.empty()) return false;
    if (IsExcludedClass(desk.WindowClassName(window, kClassBufferChars))) return false;
    if (Contains(title, "Microsoft Store")) return false;
    Rect r;
    if (!desk.WindowRect(window, r)) return false;
    return r.right - r.left > kMinCandidateWidth && r.bottom - r.top > kMinCandidateHeight;
}

// The top-level window that contains the screen point: climb from the window
// under it until a window has no parent or its parent is the desktop.
WindowId TopLevelAt(Desktop& desk, Point screenPoint) {
    WindowId window = desk.WindowFromPoint(screenPoint);
    const WindowId desktopWindow = desk.DesktopWindow();
    while (window != 0) {
        const WindowId parent = desk.ParentWindow(window);
        if (parent == 0 || parent == desktopWindow) break;
        window = parent;
    }
    return window;
}

}  // namespace

void SetOwnMainWindow(WindowId window) { Reader().ownMainWindow = window; }

WindowId FindDescendantByTitle(WindowId window, const std::vector<std::string>& mustContain,
                               const std::vector<std::string>& mustNotContain, bool caseSensitive) {
    Desktop& desk = CurrentDesktop();
    auto fold = [caseSensitive](const std::string& s) { return caseSensitive ? s : Lower(s); };
    for (WindowId child : desk.DescendantWindows(window)) {
        const std::string title = fold(desk.WindowTitle(child, kDescendantTitleBufferChars));
        if (title.empty()) continue;
        const bool hasAll = std::all_of(mustContain.begin(), mustContain.end(),
                                        [&](const std::string& t) { return Contains(title, fold(t)); });
        const bool hasNone = std::none_of(mustNotContain.begin(), mustNotContain.end(),
                                          [&](const std::string& t) { return Contains(title, fold(t)); });
        if (hasAll && hasNone) return child;
    }
    return 0;
}

bool GameScreen::FindGameWindow() {
    Desktop& desk = CurrentDesktop();
    ReaderState& reader = Reader();
    window_ = 0;

    const WindowId desktopWindow = desk.DesktopWindow();
    const WindowId confirmed = reader.confirmedWindow;
    if (confirmed != 0 && desk.IsWindow(confirmed) && desk.IsWindowVisible(confirmed) &&
        !desk.IsMinimised(confirmed) && confirmed != desktopWindow) {
        window_ = confirmed;
        return true;
    }

    for (WindowId candidate : desk.TopLevelWindows()) {
        if (!IsCandidate(desk, candidate)) continue;
        if (candidate == reader.ownMainWindow || candidate == desktopWindow) continue;
        window_ = candidate;
        if (anchor_.x != 0 || anchor_.y != 0) {
            if (reader.confirmedWindow == 0 && TopLevelAt(desk, WindowToScreen(candidate, anchor_)) == candidate) {
                reader.confirmedWindow = candidate;
            }
            if (reader.confirmedWindow != candidate) {
                reader.confirmedWindow = 0;
                window_ = 0;
                return false;
            }
        }
        break;
    }
    return window_ != 0;
}

}  // namespace tw
