#include "screen/outline.h"

namespace tw {

void OutlineRect(DrawTarget& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const Pen& pen) {
    const Pen previous = target.SelectPen(pen);
    const Point corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    target.Polyline(corners);
    target.SelectPen(previous);
}

void OutlineRegion(WindowId window, const Rect& rect) {
    CurrentDesktop().OutlineOnWindow(window, rect, kOutlinePen.colour);
}

}  // namespace tw
