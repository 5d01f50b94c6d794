#include "platform/desktop.h"

#include <cstdlib>

namespace tw {
namespace {
Desktop* g_desktop = nullptr;
}

Desktop& CurrentDesktop() {
    // Running without a desktop is a programming error at start-up, not a
    // state the program can recover from.
    if (g_desktop == nullptr) std::abort();
    return *g_desktop;
}

void SetCurrentDesktop(Desktop* desktop) { g_desktop = desktop; }

ScopedDesktop::ScopedDesktop(Desktop& desktop) : previous_(g_desktop) { g_desktop = &desktop; }
ScopedDesktop::~ScopedDesktop() { g_desktop = previous_; }

}  // namespace tw
