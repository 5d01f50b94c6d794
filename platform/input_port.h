// Port: synthetic mouse and key input, the key state and the cursor; the
// player's own hand on the mouse told apart from the program's injected
// input; global hotkeys.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

// What the player's own mouse did, leaving out every event the program
// injected. The buttons are the physical ones (as vk::LButton / vk::RButton
// are): the program's own injected press or release never changes them, so
// a press the player began while the program was clicking is still seen as
// held. Moves count only when no program injected them.
struct PlayerMouse {
    // False where the port cannot tell the two apart; then the key state is
    // all there is.
    bool known = false;
    Point position{0, 0};  // where the player's last own move put the cursor
    uint32_t moves = 0;    // the player's own moves so far (wraps)
    uint32_t travel = 0;   // pixels those moves went, across and down added (wraps)
    bool leftDown = false;
    bool rightDown = false;
};

// Receives the hotkeys registered with InputPort::RegisterHotKey.
class HotKeyTarget {
public:
    virtual ~HotKeyTarget() = default;
    virtual void OnHotKey(int id) = 0;
    // The window the window system posts the key to (0 where not needed).
    virtual WindowId HotKeyWindow() const { return 0; }
};

class InputPort {
public:
    virtual ~InputPort() = default;

    // One absolute move to a position normalised over the virtual screen:
    // 0..65535 on each axis from its first to its last pixel.
    virtual void SendMouseMove(int32_t normalisedX, int32_t normalisedY) = 0;
    virtual void SendMouseButton(MouseButton button, bool down) = 0;
    virtual void SendKey(int virtualKey, bool down) = 0;
    // Asynchronous key state: true while the key (or mouse button) is down.
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual Point CursorPos() = 0;
    // The rectangle around every monitor, right and bottom exclusive. Left
    // and top are negative when a monitor lies left of or above the primary
    // one, whose top-left pixel is (0, 0).
    virtual Rect VirtualScreen() = 0;
    // Whether a screen pixel lies on a monitor: monitors of different sizes
    // leave parts of the virtual screen that none shows.
    virtual bool IsOnMonitor(Point screen) = 0;
    virtual bool MouseButtonsSwapped() = 0;

    virtual PlayerMouse PlayerMouseState() { return {}; }
    // Starts or ends watching the player's own mouse (PlayerMouseState knows
    // it only meanwhile). Watched only while the program plays: a system-wide
    // mouse hook sits in the way of every mouse event of every program.
    virtual void WatchPlayerMouse(bool on) { (void)on; }
    // A key (no modifiers) that reaches `target` whichever program has the
    // focus; false when the window system refuses it (another program holds
    // it). The key does not repeat while held.
    virtual bool RegisterHotKey(HotKeyTarget& target, int id, int virtualKey) {
        (void)target, (void)id, (void)virtualKey;
        return false;
    }
    virtual void UnregisterHotKey(HotKeyTarget& target, int id) { (void)target, (void)id; }
};

}  // namespace tw
