/*
 * Stores windows in a map by id and keeps the stacking in sibling lists, topLevel_ and each
 * window's children, with the top window first. Hit tests walk these lists forwards so the upper
 * window wins, while painting walks them backwards so it is drawn last. Child rectangles are
 * relative to the parent's top-left corner and become screen pixels by following the parent chain.
 * Changes to the stacking go through Restack, which keeps topmost windows ahead of the other
 * top-level ones.
 */
#include "platform/sim/sim_window_tree.h"

#include <algorithm>

namespace tw {
namespace {

// Windows larger than this (far beyond any screen) are not handed to painters.
constexpr int64_t kMaxPaintedPixels = int64_t{1} << 26;

// Right and bottom are exclusive, so two windows that touch do not both claim the pixels along the
// shared edge.
bool RectContains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void DrawOutline(Canvas& canvas, const Rect& r, uint32_t rgb) {
    // The connected line through the four corners, both edges inclusive; the
    // loops stay within the canvas whatever the rectangle.
    const int32_t x0 = std::max(std::min(r.left, r.right), 0);
    const int32_t x1 = std::min(std::max(r.left, r.right), canvas.Width() - 1);
    const int32_t y0 = std::max(std::min(r.top, r.bottom), 0);
    const int32_t y1 = std::min(std::max(r.top, r.bottom), canvas.Height() - 1);
    // The rows r.top and r.bottom are passed on unclamped; clamping them would show an edge that
    // really lies outside the window.
    for (int32_t x = x0; x <= x1; ++x) {
        canvas.SetPixel(x, r.top, rgb);
        canvas.SetPixel(x, r.bottom, rgb);
    }
    for (int32_t y = y0; y <= y1; ++y) {
        canvas.SetPixel(r.left, y, rgb);
        canvas.SetPixel(r.right, y, rgb);
    }
}

}  // namespace

WindowId SimWindowTree::Add(const SimWindowSetup& setup) {
    // An unknown parent is refused before an id is used up.
    if (setup.parent != 0 && !Exists(setup.parent)) return 0;
    const WindowId id = nextId_;
    nextId_ += 4;
    windows_[id].setup = setup;
    // The map entry must exist by now: Siblings looks up the parent through it and would otherwise
    // fall back to the top-level list. Raise then moves the window from the end of the list to its
    // proper place.
    Siblings(id).push_back(id);
    Raise(id);
    return id;
}

std::vector<WindowId> SimWindowTree::Remove(WindowId window) {
    if (!Exists(window)) return {};
    std::vector<WindowId> removed{window};
    // Descendants and the sibling list are both found through the map, so they are read before the
    // entries are erased.
    const std::vector<WindowId> below = Descendants(window);
    removed.insert(removed.end(), below.begin(), below.end());
    auto& siblings = Siblings(window);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    for (WindowId id : removed) windows_.erase(id);
    return removed;
}

SimWindowTree::Window* SimWindowTree::Find(WindowId window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimWindowTree::Window* SimWindowTree::Find(WindowId window) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// Depth first, each child directly followed by its own subtree, upper siblings first. If A holds B
// and C, and B holds D, the result for A is B, D, C.
std::vector<WindowId> SimWindowTree::Descendants(WindowId window) const {
    std::vector<WindowId> out;
    const Window* w = Find(window);
    if (w == nullptr) return out;
    for (WindowId child : w->children) {
        out.push_back(child);
        const std::vector<WindowId> below = Descendants(child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

std::vector<WindowId> SimWindowTree::AllWindows() const {
    std::vector<WindowId> out;
    for (WindowId top : topLevel_) {
        out.push_back(top);
        const std::vector<WindowId> below = Descendants(top);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

WindowId SimWindowTree::Root(WindowId window) const {
    const Window* w = Find(window);
    while (w != nullptr && w->setup.parent != 0) {
        window = w->setup.parent;
        w = Find(window);
    }
    // An unknown window, or a chain that breaks on the way up, gives 0.
    return w == nullptr ? 0 : window;
}

bool SimWindowTree::ScreenRect(WindowId window, Rect& out) const {
    const Window* w = Find(window);
    if (w == nullptr) return false;
    // Only a top-level window changes place when minimised; its children follow because their
    // position is added to the parent's. With a parent at left 100, a child spanning 10..30 lands
    // on 110..130.
    if (w->setup.parent == 0) {
        out = w->setup.minimised ? kSimMinimisedRect : w->setup.rect;
        return true;
    }
    Rect parent;
    if (!ScreenRect(w->setup.parent, parent)) return false;
    out = Rect{parent.left + w->setup.rect.left, parent.top + w->setup.rect.top,
               parent.left + w->setup.rect.right, parent.top + w->setup.rect.bottom};
    return true;
}

bool SimWindowTree::IsVisible(WindowId window) const {
    // The walk ends when Find has no window for parent 0. An unknown window skips the loop
    // altogether, which is why Exists decides the result. Minimised windows still count as visible
    // here, unlike in IsShown.
    for (const Window* w = Find(window); w != nullptr; w = Find(w->setup.parent))
        if (!w->setup.visible) return false;
    return Exists(window);
}

bool SimWindowTree::IsShown(WindowId window) const {
    for (const Window* w = Find(window); w != nullptr; w = Find(w->setup.parent))
        if (!w->setup.visible || w->setup.minimised) return false;
    return Exists(window);
}

std::vector<WindowId>& SimWindowTree::Siblings(WindowId window) {
    const Window* w = Find(window);
    if (w == nullptr || w->setup.parent == 0) return topLevel_;
    return Find(w->setup.parent)->children;
}

void SimWindowTree::Restack(WindowId window, bool top) {
    Window* w = Find(window);
    if (w == nullptr) return;
    auto& siblings = Siblings(window);
    // Taken out first, so that the search for the end of the topmost band does not meet the window
    // itself and the iterators found below stay valid for the insert.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    if (w->setup.parent != 0) {
        siblings.insert(top ? siblings.begin() : siblings.end(), window);
        return;
    }
    // Top-level windows: the topmost band comes first and keeps its place.
    const auto bandEnd = std::find_if(siblings.begin(), siblings.end(), [&](WindowId id) {
        return !Find(id)->setup.topmost;
    });
    // With T1, T2 topmost above A, B: raising B gives T1, T2, B, A, and lowering T1 gives T2, T1,
    // A, B.
    auto at = w->setup.topmost ? (top ? siblings.begin() : bandEnd) : (top ? bandEnd : siblings.end());
    siblings.insert(at, window);
}

void SimWindowTree::Raise(WindowId window) { Restack(window, true); }
void SimWindowTree::Lower(WindowId window) { Restack(window, false); }

WindowId SimWindowTree::HitTestIn(const std::vector<WindowId>& windows, Point screen) const {
    for (WindowId id : windows) {
        Rect r;
        if (!IsShown(id) || !ScreenRect(id, r) || !RectContains(r, screen)) continue;
        // Children are searched only at points inside their parent, so a part that sticks out
        // cannot be hit. Once a window contains the point, the siblings beneath it are not tried.
        const WindowId deeper = HitTestIn(Find(id)->children, screen);
        return deeper != 0 ? deeper : id;
    }
    return 0;
}

WindowId SimWindowTree::HitTest(Point screen) const { return HitTestIn(topLevel_, screen); }

WindowId SimWindowTree::TopmostShown() const {
    for (WindowId id : topLevel_)
        if (IsShown(id)) return id;
    return 0;
}

// Pixel (0, 0) of the target shows the screen pixel at origin, and clip is in target pixels.
void SimWindowTree::Compose(Canvas& target, Point origin, const Rect& clip) const {
    for (auto it = topLevel_.rbegin(); it != topLevel_.rend(); ++it)
        if (IsShown(*it)) ComposeWindow(*it, target, origin, clip);
}

void SimWindowTree::ComposeWindow(WindowId window, Canvas& target, Point origin,
                                  const Rect& clip) const {
    // The window must exist; callers make sure by testing IsShown first.
    const Window& w = *Find(window);
    Rect screen;
    ScreenRect(window, screen);
    const Rect local{screen.left - origin.x, screen.top - origin.y, screen.right - origin.x,
                     screen.bottom - origin.y};
    const Rect inside = Intersect(clip, local);
    if (inside.left >= inside.right || inside.top >= inside.bottom) return;
    // Computed in 64 bits, as 65536 by 65536 pixels would overflow 32. A window of 8192 by 8192 is
    // exactly at the limit and still painted.
    const int64_t area = int64_t{screen.right - screen.left} * (screen.bottom - screen.top);
    if (area > kMaxPaintedPixels) {
        // Too big to paint as a whole: show its fill colour only.
        target.FillRect(inside, w.setup.fill);
        return;
    }
    // The canvas has the window's full size even when little of it is captured, because painters
    // draw in window pixels from its top-left corner.
    Canvas content(screen.right - screen.left, screen.bottom - screen.top, w.setup.fill);
    if (w.setup.painter) w.setup.painter(content);
    target.Draw(content, local.left, local.top, inside);
    // Children are clipped to their parent, and drawn bottom to top.
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
        if (IsShown(*it)) ComposeWindow(*it, target, origin, inside);
    if (w.outlines.empty()) return;
    // Outlines go straight onto the window's screen area, over its children.
    Canvas overlay(content.Width(), content.Height());
    // The mask records which pixels an outline touched. The overlay alone could not tell a black
    // outline from an untouched pixel.
    Canvas mask(content.Width(), content.Height());
    for (const auto& [rect, rgb] : w.outlines) {
        DrawOutline(overlay, rect, rgb);
        DrawOutline(mask, rect, 1);
    }
    for (int32_t y = 0; y < overlay.Height(); ++y)
        for (int32_t x = 0; x < overlay.Width(); ++x) {
            const int32_t tx = local.left + x;
            const int32_t ty = local.top + y;
            // Limiting to inside keeps outlines within the capture and within every parent's area.
            if (mask.Pixel(x, y) != 0 && tx >= inside.left && tx < inside.right &&
                ty >= inside.top && ty < inside.bottom)
                target.SetPixel(tx, ty, overlay.Pixel(x, y));
        }
}

}  // namespace tw
