#include "platform/desktop.h"

#include <cstdlib>

namespace tw {
namespace {
AllPorts* g_desktop = nullptr;
}

AllPorts& CurrentDesktop() {
    // Running without a desktop is a programming error at start-up, not a
    // state the program can recover from.
    if (g_desktop == nullptr) std::abort();
    return *g_desktop;
}

void SetCurrentDesktop(AllPorts* desktop) { g_desktop = desktop; }

ScopedDesktop::ScopedDesktop(AllPorts& desktop) : previous_(g_desktop) { g_desktop = &desktop; }
ScopedDesktop::~ScopedDesktop() { g_desktop = previous_; }

}  // namespace tw
