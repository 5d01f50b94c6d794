// The display scale the game is shown at: on a display scaled to 125 % a
// browser draws the page, and the game in it, 1.25 times larger and smoothed.
// Every reading works on a 100 % picture of the window (screen/resample.h);
// this is the mapping between its pixels ("game-window pixels at 100 %") and
// the capture's (game-window pixels as the screen shows them).
//
// 100 % pixel p covers the capture span [origin + p * factor,
// origin + (p + 1) * factor); the origin (0 <= origin < factor) puts the
// 100 % grid on the page's own pixel grid. A value type; any thread.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/geometry.h"

namespace tw {

struct DisplayScale {
    double factor = 1.0;
    double originX = 0.0;
    double originY = 0.0;

    // Exactly today's pixels: no resampling, no mapping.
    bool IsNative() const { return factor == 1.0 && originX == 0.0 && originY == 0.0; }
    int32_t Percent() const { return static_cast<int32_t>(std::lround(factor * 100.0)); }

    // The capture pixel under the centre of 100 % pixel `p`.
    Point ToCapture(Point p) const {
        return Point{static_cast<int32_t>(std::floor(originX + (p.x + 0.5) * factor)),
                     static_cast<int32_t>(std::floor(originY + (p.y + 0.5) * factor))};
    }
    // The inclusive capture rectangle that covers the inclusive 100 %
    // rectangle `r`.
    Rect ToCapture(const Rect& r) const {
        return Rect{static_cast<int32_t>(std::floor(originX + r.left * factor)),
                    static_cast<int32_t>(std::floor(originY + r.top * factor)),
                    static_cast<int32_t>(std::ceil(originX + (r.right + 1) * factor)) - 1,
                    static_cast<int32_t>(std::ceil(originY + (r.bottom + 1) * factor)) - 1};
    }
    // The 100 % pixel that capture pixel `p`'s centre lies in.
    Point FromCapture(Point p) const {
        return Point{static_cast<int32_t>(std::floor((p.x + 0.5 - originX) / factor)),
                     static_cast<int32_t>(std::floor((p.y + 0.5 - originY) / factor))};
    }
    // Number of whole 100 % pixels in `captureLength` capture pixels.
    int32_t Length(int32_t captureLength, double origin) const {
        return static_cast<int32_t>(std::floor((captureLength - origin) / factor));
    }

    friend bool operator==(const DisplayScale& a, const DisplayScale& b) {
        return a.factor == b.factor && a.originX == b.originX && a.originY == b.originY;
    }
};

}  // namespace tw
