// Port: the windows on the desktop, their state and the foreground.
//
// Window rectangles are what the window system reports: screen pixels,
// right and bottom exclusive (like a Win32 RECT). Nothing here throws;
// failures come back as return values.
#pragma once

#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

class WindowPort {
public:
    virtual ~WindowPort() = default;

    // Top-level windows in stacking order, topmost first.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // Every descendant of a window (children at every depth) in the window
    // system's enumeration order.
    virtual std::vector<WindowId> DescendantWindows(WindowId window) = 0;
    virtual WindowId DesktopWindow() = 0;
    virtual bool IsWindow(WindowId window) = 0;
    virtual bool IsWindowVisible(WindowId window) = 0;
    virtual bool IsMinimised(WindowId window) = 0;
    // Title and class name as read into a buffer of `bufferChars` characters
    // (so at most bufferChars - 1 come back).
    virtual std::string WindowTitle(WindowId window, int bufferChars) = 0;
    virtual std::string WindowClassName(WindowId window, int bufferChars) = 0;
    // Outer rectangle (frame included) in screen pixels; false for a window
    // that does not exist.
    virtual bool WindowRect(WindowId window, Rect& out) = 0;
    virtual WindowId ParentWindow(WindowId window) = 0;
    virtual WindowId WindowFromPoint(Point screenPoint) = 0;
    virtual WindowId ForegroundWindow() = 0;
    virtual bool SetForegroundWindow(WindowId window) = 0;
    // The shown top-level windows of this program (its main window, dialogs,
    // message boxes, open menus), topmost first; tooltips left out.
    virtual std::vector<WindowId> OwnShownWindows() { return {}; }
    // Whether a top-level window of exactly this class and title exists
    // (shown or not; Win32 compares letters regardless of case). Asking each window for its class and title is a trip
    // to the window system per window; a port may ask it once.
    virtual bool HasTopLevelWindow(const std::string& className, const std::string& title) {
        const int classChars = static_cast<int>(className.size()) + 2;
        const int titleChars = static_cast<int>(title.size()) + 2;
        for (WindowId window : TopLevelWindows()) {
            if (WindowClassName(window, classChars) == className && WindowTitle(window, titleChars) == title) return true;
        }
        return false;
    }
};

}  // namespace tw
