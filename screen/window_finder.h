// Window discovery: which top-level window shows the game. The topmost large,
// visible, ordinary top-level window that is not ours and not one of the
// known shell, desktop and tool windows; once the game area has been found in
// it and it is confirmed to be the window under the game area, it sticks.
// Part of GameScreen; main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "platform/window_port.h"

namespace tw {

class WindowFinder {
public:
    explicit WindowFinder(WindowPort& windows) : windows_(windows) {}

    // The assistant's own main window, never taken for the game window.
    void SetOwnMainWindow(WindowId window) { ownMainWindow_ = window; }

    // Looks for the game window; `anchor` is where the game area was last
    // found in it (capture pixels; none: not found), which confirms the
    // window once it lies under that point. Returns the window found, 0 for
    // none.
    WindowId Find(std::optional<Point> anchor);
    // The window of the last Find (0: none).
    WindowId Window() const { return window_; }
    // The window confirmed to be under the game area (0: none yet).
    WindowId Confirmed() const { return confirmed_; }

private:
    WindowPort& windows_;
    WindowId window_ = 0;
    WindowId confirmed_ = 0;
    WindowId ownMainWindow_ = 0;
};

// Descendant-title search: the first descendant whose title contains every
// text of `mustContain` and none of `mustNotContain`.
WindowId FindDescendantByTitle(WindowPort& windows, WindowId window, const std::vector<std::string>& mustContain,
                               const std::vector<std::string>& mustNotContain, bool caseSensitive);

}  // namespace tw
