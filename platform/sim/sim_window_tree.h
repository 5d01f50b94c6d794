// The simulated windows: their hierarchy, stacking order, state, and how they
// compose the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

// Draws a window's content into a canvas of the window's size (window pixels,
// origin at the outer rectangle's top-left corner), already filled with the
// window's fill colour. Called on every capture that shows the window; it
// must not change the desktop.
using SimPainter = std::function<void(Canvas& canvas)>;

enum class SimInputKind { Move, Button, Key };

// Input as a window receives it.
struct SimWindowInput {
    SimInputKind kind = SimInputKind::Move;
    MouseButton button = MouseButton::Left;  // logical button (swapping applied)
    int key = 0;                             // virtual key of a Key event
    bool down = false;
    Point point;                             // cursor in window pixels
    uint32_t tick = 0;
};
using SimInputHandler = std::function<void(const SimWindowInput& input)>;

struct SimWindowSetup {
    std::string className;
    std::string title;
    // Outer rectangle, right/bottom exclusive: screen pixels for a top-level
    // window, pixels of the parent's outer rectangle for a child.
    Rect rect;
    WindowId parent = 0;  // 0: a top-level window
    bool visible = true;
    bool minimised = false;
    bool topmost = false;          // stays above the other top-level windows
    bool activateOnClick = true;   // a button press on it makes it the foreground
    bool own = false;              // one of the program's own windows (a dialog, a menu)
    uint32_t fill = 0xFFFFFF;      // 0x00RRGGBB behind the painter
    SimPainter painter;
    SimInputHandler onInput;
};

// Where the window system puts a minimised top-level window.
constexpr Rect kSimMinimisedRect{-32000, -32000, -31840, -31972};

class SimWindowTree {
public:
    struct Window {
        SimWindowSetup setup;                 // rect: the restored rectangle
        std::vector<WindowId> children;     // topmost first
        std::vector<std::pair<Rect, uint32_t>> outlines;  // drawn over the window, inclusive rects
    };

    // 0 when the parent does not exist. New windows go on top of their
    // siblings (below topmost top-level windows unless topmost themselves).
    WindowId Add(const SimWindowSetup& setup);
    // Destroys a window with all its descendants; returns them, deepest last.
    std::vector<WindowId> Remove(WindowId window);

    bool Exists(WindowId window) const { return windows_.count(window) > 0; }
    Window* Find(WindowId window);
    const Window* Find(WindowId window) const;

    const std::vector<WindowId>& TopLevel() const { return topLevel_; }
    // Children at every depth, each before its own children, siblings topmost first.
    std::vector<WindowId> Descendants(WindowId window) const;
    std::vector<WindowId> AllWindows() const;
    WindowId Root(WindowId window) const;

    // Outer rectangle in screen pixels (minimised top-level windows report kSimMinimisedRect).
    bool ScreenRect(WindowId window, Rect& out) const;
    // The window and all its ancestors are visible.
    bool IsVisible(WindowId window) const;
    // Visible and neither it nor an ancestor is minimised: it is on the screen.
    bool IsShown(WindowId window) const;

    // Restacks a window on top of (or below) its siblings, keeping the topmost band.
    void Raise(WindowId window);
    void Lower(WindowId window);

    // The deepest shown window containing the screen point, 0 for none.
    WindowId HitTest(Point screen) const;
    // The topmost shown top-level window, 0 for none.
    WindowId TopmostShown() const;

    // Draws the shown windows, bottom to top, onto `target`, whose pixel (0, 0)
    // is the screen point `origin`; nothing is drawn outside `clip` (target pixels).
    void Compose(Canvas& target, Point origin, const Rect& clip) const;

private:
    std::vector<WindowId>& Siblings(WindowId window);
    void Restack(WindowId window, bool top);
    void ComposeWindow(WindowId window, Canvas& target, Point origin, const Rect& clip) const;
    WindowId HitTestIn(const std::vector<WindowId>& windows, Point screen) const;

    std::map<WindowId, Window> windows_;
    std::vector<WindowId> topLevel_;  // topmost first
    // Window handles are multiples of 4 far from small numbers, like real ones.
    WindowId nextId_ = 0x00020004;
};

}  // namespace tw
