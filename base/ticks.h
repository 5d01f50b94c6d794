// Millisecond tick arithmetic. Ticks are unsigned 32-bit and wrap after ~49.7
// days, so elapsed time is always the unsigned difference.
#pragma once

#include <cstdint>

namespace tw {

inline uint32_t TicksSince(uint32_t now, uint32_t then) { return now - then; }

}  // namespace tw
