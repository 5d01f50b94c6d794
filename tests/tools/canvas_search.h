// Exhaustive searches over a canvas, for checking that the board shows each
// template at exactly one place.
#pragma once

#include <ostream>
#include <vector>

#include "base/canvas.h"
#include "base/geometry.h"
#include "tools/artwork/colours.h"

namespace tw {

// Readable points in test failures.
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

}  // namespace tw

namespace tw::test {

// Centres (top-left + half the size, rounded down) of every position in the
// canvas where `templ` matches within `tolerance` per channel, in search
// order (rows from the top, each from the left).
inline std::vector<Point> AllMatches(const Canvas& canvas, const Canvas& templ, int tolerance) {
    std::vector<Point> found;
    const int w = canvas.Width(), tw = templ.Width(), th = templ.Height();
    const art::Rgb* page = canvas.Pixels().data();
    const art::Rgb* t = templ.Pixels().data();
    auto near = [tolerance](art::Rgb a, art::Rgb b) { return art::ChannelDistance(a, b) <= tolerance; };
    for (int y = 0; y + th <= canvas.Height(); ++y)
        for (int x = 0; x + tw <= w; ++x) {
            if (!near(page[y * w + x], t[0])) continue;  // most positions end here
            bool match = true;
            for (int ty = 0; ty < th && match; ++ty) {
                const art::Rgb* row = page + (y + ty) * w + x;
                for (int tx = 0; tx < tw && match; ++tx) match = near(row[tx], t[ty * tw + tx]);
            }
            if (match) found.push_back(Point{x + tw / 2, y + th / 2});
        }
    return found;
}

// Number of pixels in the inclusive rectangle within `tolerance` of `colour`.
inline int CountNear(const Canvas& canvas, const Rect& r, art::Rgb colour, int tolerance) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (canvas.Contains(x, y) && art::ChannelDistance(canvas.Pixel(x, y), colour) <= tolerance) ++n;
    return n;
}

}  // namespace tw::test
