// The hand-over between deciding and doing: action codes and the flag that
// allows the executor to act.
#pragma once

#include <cstdint>
#include <vector>

namespace tw {

// Codes 12..17 press the screen element of that state position; 22 shoots at
// the aim point.
using ActionList = std::vector<int32_t>;

namespace action {
constexpr int32_t FirstButton = 12;
constexpr int32_t LastButton = 17;
constexpr int32_t Shoot = 22;
}  // namespace action

// AutoPlay (or a Play Hint) is running; the executor acts only while it is
// set. Main thread only.
bool IsAutoPlayRunning();
void SetAutoPlayRunning(bool running);

}  // namespace tw
