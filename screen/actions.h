// The hand-over between deciding and doing: action codes. A code is a state
// position (screen/state_positions.h): FirstButton..LastButton press the
// screen element of that position, Shoot shoots at the aim point.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/state_positions.h"

namespace tw {

using ActionList = std::vector<int32_t>;

namespace action {
constexpr int32_t FirstButton = pos::FirstButton;
constexpr int32_t LastButton = pos::LastButton;
constexpr int32_t Shoot = pos::Shoot;
}  // namespace action

}  // namespace tw
