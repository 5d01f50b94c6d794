// Plain geometry shared by every layer: game-window pixels, signed 32-bit.
#pragma once

#include <cstdint>

namespace tw {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

// Left, top, right, bottom. Whether right/bottom are inclusive depends on the
// caller's convention: board rectangles are inclusive on both edges, window
// rectangles reported by the window system are exclusive on right/bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

// Inside the program a place or an extent that may be missing is a
// std::optional (the game area's anchor, the bounds of matching pixels).
// These two values say "none" only where a record's layout carries it in
// the pair or the four numbers themselves: the aim point and the hint
// view's marker, NonBlackBounds' result.
constexpr Point kNoPoint{-1, -1};
constexpr Rect kNoRect{-1, -1, -1, -1};

}  // namespace tw
