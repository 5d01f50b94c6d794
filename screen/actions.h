// The hand-over between deciding and doing: action codes. A code is a state
// position: 12..17 press the screen element of that position, 22 shoots at
// the aim point.
#pragma once

#include <cstdint>
#include <vector>

namespace tw {

using ActionList = std::vector<int32_t>;

namespace action {
constexpr int32_t FirstButton = 12;
constexpr int32_t LastButton = 17;
constexpr int32_t Shoot = 22;
}  // namespace action

}  // namespace tw
