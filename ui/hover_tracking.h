// Mouse-hover tracking of a bitmap button, as decisions on plain facts so the
// rules hold the same on every window system.
//
// A button lights up when the mouse enters it while the application is active;
// it then holds the mouse capture so that it still hears the mouse once it has
// left, and lets go of the capture at that point. A drag that starts outside
// and enters the button with the left button held does not light it.
#pragma once

namespace tw {

struct HoverFacts {
    bool leftButtonHeld = false;   // from the mouse message's key flags
    bool hovering = false;         // the button's hover flag
    bool holdsCapture = false;     // this button has the mouse capture
    bool appActive = false;        // the application has an active window
    bool hasOwner = false;         // the button has an owner or parent window
    bool pointerOnButton = false;  // window under the pointer is this button, or there is none
};

struct HoverSteps {
    bool hovering = false;  // new value of the hover flag
    bool capture = false;   // take the mouse capture
    bool release = false;   // give the mouse capture back
    bool redraw = false;    // repaint the button (its face may have changed)
    friend constexpr bool operator==(const HoverSteps&, const HoverSteps&) = default;
};

// A mouse move reached the button.
constexpr HoverSteps HoverOnMouseMove(const HoverFacts& f) {
    HoverSteps s;
    s.hovering = f.hovering;
    if (f.leftButtonHeld && !f.hovering) return s;
    if (!f.holdsCapture && f.appActive && f.hasOwner) {
        s.hovering = true;
        s.capture = true;
        s.redraw = true;
        return s;
    }
    if (f.pointerOnButton) return s;
    if (f.hovering) {
        s.hovering = false;
        s.redraw = true;
    }
    s.release = !f.leftButtonHeld;
    return s;
}

// The button lost the capture (a click ended, a menu or another window took
// it). The flag stays until the next mouse move decides; the capture goes back
// only if this button still holds it.
constexpr HoverSteps HoverOnCaptureChanged(bool hovering, bool holdsCapture) {
    HoverSteps s;
    s.hovering = hovering;
    if (hovering) {
        s.release = holdsCapture;
        s.redraw = true;
    }
    return s;
}

}  // namespace tw
