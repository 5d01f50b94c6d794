// Clicking on the game like a user: absolute cursor moves, a short press at a
// random point of a rectangle with the user's cursor put back afterwards, the
// primary-button test that keeps the program's hands off a busy mouse, and a
// wait that keeps the program's own windows responsive. Built only on the
// ports it is given; the object owns the random generator its clicks vary
// with. Main thread only.
//
// Points and rectangles are game-window pixels: relative to the top-left
// corner of the window's outer rectangle, frame included.
#pragma once

#include <cstdint>
#include <functional>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "base/random.h"
#include "platform/clock_port.h"
#include "platform/input_port.h"
#include "platform/window_port.h"

namespace tw {

// Adds the window's top-left screen position to a game-window point (the
// point unchanged for a window without a rectangle).
Point WindowToScreen(WindowPort& windows, WindowId window, Point point);

// Normalised absolute coordinate for screen pixel `pixel` on a virtual-screen
// axis that starts at `origin` (negative with a monitor left of or above the
// primary one) and is `extent` pixels long:
// (65535 / (extent - 1)) * (pixel - origin), truncated toward zero.
int32_t NormaliseAxis(int32_t pixel, int32_t origin, int32_t extent);

class MouseInput {
public:
    MouseInput(WindowPort& windows, InputPort& input, ClockPort& clock) : windows_(windows), input_(input), clock_(clock) {}

    // Click points and press durations follow this seed from now on.
    void Seed(uint32_t seed) { random_.Seed(seed); }

    // One absolute move event to the screen pixel (x, y), on whichever
    // monitor shows it.
    void MoveMouseAbsolute(int32_t x, int32_t y);

    // One logical-primary click at a random point of [left, right) x [top, bottom)
    // of the window; the cursor returns to where it was. False (and nothing sent)
    // for an empty rectangle, a window that no longer exists, or a rectangle
    // whose corners or click point lie on no monitor (the window system would
    // put the cursor on the nearest monitor's edge, on something else).
    // `mayPress`, when given, is asked with the click's screen point once the
    // cursor stands there, just before the press: false and the press is not
    // made (the cursor goes back all the same, and the answer is false).
    bool ClickInRect(WindowId window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     uint32_t pauseBeforeMs, uint32_t pauseAfterMs,
                     const std::function<bool(Point screen)>& mayPress = {});

    // Whether the user holds the logical primary mouse button down now: the
    // player's own physical button where the port tells it apart from
    // injected presses (a press the player began during one of the program's
    // clicks stays held, though the program's release cleared the key
    // state), or the asynchronous key state. Never asked during the
    // program's own press.
    bool IsMouseButtonDown() const;

    Point CursorPos() const { return input_.CursorPos(); }
    // The player's own hand on the mouse, where the port can tell it apart.
    PlayerMouse PlayerMouseState() const { return input_.PlayerMouseState(); }

    // Waits `ms` milliseconds while dispatching the calling thread's messages.
    void WaitPumping(uint32_t ms);

    // Whether a game-window point lies within the window's rectangle, both edges
    // counted as inside.
    bool IsPointInWindow(WindowId window, int32_t x, int32_t y) const;

private:
    WindowPort& windows_;
    InputPort& input_;
    ClockPort& clock_;
    Random random_;
};

}  // namespace tw
