// Port: synthetic mouse and key input, the key state and the cursor.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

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
};

}  // namespace tw
