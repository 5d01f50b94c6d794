// Finding the display scale the game is shown at. While the game area has
// not been found (in the search rounds planned for it), the anchor templates
// (the side-bar marks and the frame corner) are also looked for in 100 %
// pictures of the searched rectangle resampled from each display scale a
// browser uses; the grid phase is then fitted so that the 100 % pictures lie
// on the page's own pixels. Main thread only.
#pragma once

#include <span>

#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/display_scale.h"

namespace tw {

// The scales tried, in order: the ones display settings offer.
inline constexpr double kDisplayScales[] = {1.25, 1.5, 1.75, 2.0};

// Looks for an anchor template in the inclusive rectangle `rect` (capture
// pixels) of a capture taken at native scale, at each of `scales`. True with
// the scale and its grid phase when one is found; `scale` is untouched
// otherwise.
bool DetectDisplayScale(const Frame& captured, const Rect& rect, DisplayScale& scale,
                        std::span<const double> scales = kDisplayScales);

}  // namespace tw
