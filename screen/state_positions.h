// The positions of the screen state string. A position is also the row of
// the region table that holds where its element is, and the action code that
// presses it: 12..17 press the screen element of that position, 22 shoots at
// the aim point. Written here once; screen/screen_elements.cpp says what lies
// at each.
#pragma once

#include <cstddef>

namespace tw {

constexpr std::size_t kStatePositions = 23;

namespace pos {
constexpr int OkButton = 12;
constexpr int PlayButton = 13;
constexpr int FirstButton = 12;
constexpr int LastButton = 17;
constexpr int ResultsPanel = 18;
constexpr int RustMarker = 19;
constexpr int FallbackColour = 20;
constexpr int Shoot = 22;
}  // namespace pos

}  // namespace tw
