// Port: synthetic mouse and key input, the key state and the cursor.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

class InputPort {
public:
    virtual ~InputPort() = default;

    // One absolute move to a normalised position (0..65535 on each axis).
    virtual void SendMouseMove(int32_t normalisedX, int32_t normalisedY) = 0;
    virtual void SendMouseButton(MouseButton button, bool down) = 0;
    virtual void SendKey(int virtualKey, bool down) = 0;
    // Asynchronous key state: true while the key (or mouse button) is down.
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual Point CursorPos() = 0;
    virtual int32_t ScreenWidth() = 0;
    virtual int32_t ScreenHeight() = 0;
    virtual bool MouseButtonsSwapped() = 0;
};

}  // namespace tw
