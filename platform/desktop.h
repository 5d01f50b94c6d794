// The seam between the assistant and the window system, as six small ports:
// windows (platform/window_port.h), bitmaps and captures (bitmap_port.h),
// input (input_port.h), time and timers (clock_port.h), private-profile files
// (profile_store.h) and shell services (shell_port.h). `platform/win32`
// implements them with the real API; `platform/sim` as a simulated desktop on
// a virtual clock for native tests.
#pragma once

#include "platform/bitmap_port.h"
#include "platform/clock_port.h"
#include "platform/input_port.h"
#include "platform/profile_store.h"
#include "platform/shell_port.h"
#include "platform/window_port.h"

namespace tw {

// The six ports of one desktop, handed to the objects that put the program
// together (the main window, the headless session, a test fixture), which
// give each part the ports it needs. The ports outlive every object made
// from them.
struct Desktop {
    WindowPort& windows;
    BitmapPort& bitmaps;
    InputPort& input;
    ClockPort& clock;
    ProfileStore& profiles;
    ShellPort& shell;
};

}  // namespace tw
