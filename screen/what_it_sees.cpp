#include "screen/what_it_sees.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "screen/capture.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/template_match.h"
#include "screen/template_pack.h"

namespace tw {
namespace {

// The tolerance each detector searches its template with.
int DetectorTolerance(int number) {
    if (number == res::kSideBarMarkA || number == res::kSideBarMarkB || number == res::kSideBarMarkC) return 35;
    if (number == res::kOkButtonB || number == res::kPlayButtonA || number == res::kPlayButtonB) return 0;
    return 25;
}

const char* TemplateName(int number) {
    if (number == res::kFrameCorner) return "frame corner";
    if (number == res::kPointsLabel) return "Points label";
    if (number == res::kLaLetters) return "LA heading";
    if (number == res::kPlaOnYellow) return "Pla heading";
    if (number == res::kOkButtonA) return "OK button";
    if (number == res::kOkButtonB) return "OK button, bright";
    if (number == res::kRustMarker) return "marker";
    if (number == res::kPlayButtonA) return "PLAY button";
    if (number == res::kPlayButtonB) return "PLAY button, bright";
    if (number == res::kSideBarMarkA) return "side-bar mark, short";
    if (number == res::kSideBarMarkB) return "side-bar mark, narrow";
    if (number == res::kSideBarMarkC) return "side-bar mark, fading";
    return "template";
}

class Painter {
public:
    explicit Painter(BitmapBits& bits)
        : bits_(bits), stride_((static_cast<std::size_t>(bits.width) * 3 + 3) & ~std::size_t{3}) {}

    // (x, y) from the top; blue, green, red bytes.
    void Put(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= bits_.width || y >= bits_.height) return;
        const std::size_t at = static_cast<std::size_t>(bits_.height - 1 - y) * stride_ + static_cast<std::size_t>(x) * 3;
        bits_.rows[at] = b;
        bits_.rows[at + 1] = g;
        bits_.rows[at + 2] = r;
    }
    // The rectangle's edges (both inclusive).
    void Outline(const Rect& rect, uint8_t r, uint8_t g, uint8_t b) {
        if (rect.right < rect.left || rect.bottom < rect.top) return;
        // Only the part near the picture is walked, however far out the rectangle reaches.
        const int32_t x0 = std::max(rect.left, -1), x1 = std::min(rect.right, bits_.width);
        const int32_t y0 = std::max(rect.top, -1), y1 = std::min(rect.bottom, bits_.height);
        for (int32_t x = x0; x <= x1; ++x) {
            Put(x, rect.top, r, g, b);
            Put(x, rect.bottom, r, g, b);
        }
        for (int32_t y = y0; y <= y1; ++y) {
            Put(rect.left, y, r, g, b);
            Put(rect.right, y, r, g, b);
        }
    }

private:
    BitmapBits& bits_;
    std::size_t stride_;
};

}  // namespace

WhatItSees LookAtWhatItSees(const GameScreen& screen, WindowPort& windows, BitmapPort& bitmaps) {
    WhatItSees seen;
    const Reading& reading = screen.LastReading();
    seen.windowFound = screen.IsWindowFound();
    seen.located = screen.IsAreaLocated();
    seen.anchor = screen.Anchor();
    seen.searchPhase = screen.Locator().SearchPhase();
    seen.scalePercent = screen.Locator().Scale().Percent();
    seen.state = reading.state;
    seen.shooterColour = reading.shooterColour;
    seen.targets = reading.board.targets.size();
    seen.obstacles = reading.board.obstacles.size();

    if (!seen.windowFound) return seen;
    // At another display scale the 100 % picture, where the regions lie.
    const Frame frame = ResampleFrame(CaptureFrame(windows, bitmaps, screen.GameWindow()), screen.Locator().Scale());
    const BitmapDimensions size = BitmapSize(bitmaps, frame.Picture());
    if (size.width <= 0 || size.height <= 0) return seen;
    const Rect whole{0, 0, size.width - 1, size.height - 1};
    for (const int number : LookTemplateNumbers()) {
        SeenTemplate t;
        t.number = number;
        t.tolerance = DetectorTolerance(number);
        t.found = FindTemplate(frame, number, whole, t.tolerance, t.centre);
        seen.templates.push_back(t);
    }

    BitmapBits bits;
    if (!bitmaps.ReadBitmap(frame.Picture(), bits) || bits.bitsPerPixel != 24) return seen;
    if (seen.located) {
        Painter paint(bits);
        for (const Rect& region : reading.regions.rows) {
            if (region.right > region.left && region.bottom > region.top) paint.Outline(region, 255, 230, 0);
        }
        paint.Outline(reading.playfield, 0, 230, 255);
        for (int32_t d = -6; d <= 6; ++d) {
            paint.Put(seen.anchor.x + d, seen.anchor.y, 255, 0, 0);
            paint.Put(seen.anchor.x, seen.anchor.y + d, 255, 0, 0);
        }
    }
    seen.picture = std::move(bits);
    return seen;
}

std::string DescribeWhatItSees(const WhatItSees& seen) {
    std::string text;
    char line[200];
    text += seen.windowFound ? "Game window: found\r\n" : "Game window: none\r\n";
    if (seen.located) {
        std::snprintf(line, sizeof line,
                      "Game area: located, anchor at %d,%d of the game window at 100 %% (search phase %d)\r\n"
                      "Display scale: %d %%\r\n",
                      static_cast<int>(seen.anchor.x), static_cast<int>(seen.anchor.y), seen.searchPhase,
                      seen.scalePercent);
    } else {
        std::snprintf(line, sizeof line, "Game area: not located (search phase %d)\r\n", seen.searchPhase);
    }
    text += line;
    text += "State: " + (seen.state.empty() ? std::string("(none)") : seen.state) + "\r\n";
    std::snprintf(line, sizeof line, "Shooter colour: %d\r\nTarget points: %zu\r\nObstacle points: %zu\r\n",
                  seen.shooterColour, seen.targets, seen.obstacles);
    text += line;
    if (seen.settleMs < 0) {
        text += "Last settle time: none yet\r\n";
    } else {
        std::snprintf(line, sizeof line, "Last settle time: %d ms from the click to a settled page\r\n",
                      static_cast<int>(seen.settleMs));
        text += line;
    }
    if (seen.templates.empty()) text += "Templates: no capture to search\r\n";
    for (const SeenTemplate& t : seen.templates) {
        if (t.found) {
            std::snprintf(line, sizeof line, "Template %d (%s, tolerance %d): found at %d,%d\r\n", t.number,
                          TemplateName(t.number), t.tolerance, static_cast<int>(t.centre.x),
                          static_cast<int>(t.centre.y));
        } else {
            std::snprintf(line, sizeof line, "Template %d (%s, tolerance %d): not found\r\n", t.number,
                          TemplateName(t.number), t.tolerance);
        }
        text += line;
    }
    text += seen.picture.rows.empty() ? "Picture: none\r\n"
                                      : "Picture: seen.bmp (regions yellow, playfield cyan, anchor red)\r\n";
    return text;
}

}  // namespace tw
