#include "screen/what_it_sees.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"
#include "screen/template_match.h"
#include "screen/template_pack.h"

namespace tw {
namespace {

const char* TemplateName(int number) {
    const ElementTemplate* t = TemplateOf(number);
    return t != nullptr ? t->name : "template";
}

class Painter {
public:
    explicit Painter(CxImage& picture) : picture_(picture) {}

    // (x, y) from the top.
    void Put(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= picture_.Width() || y >= picture_.Height()) return;
        uint8_t* at = picture_.RowFromTop(y) + static_cast<std::size_t>(x) * 3;
        at[0] = b;
        at[1] = g;
        at[2] = r;
    }
    // The rectangle's edges (both inclusive).
    void Outline(const Rect& rect, uint8_t r, uint8_t g, uint8_t b) {
        if (rect.right < rect.left || rect.bottom < rect.top) return;
        // Only the part near the picture is walked, however far out the rectangle reaches.
        const int32_t x0 = std::max(rect.left, -1), x1 = std::min(rect.right, picture_.Width());
        const int32_t y0 = std::max(rect.top, -1), y1 = std::min(rect.bottom, picture_.Height());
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
    CxImage& picture_;
};

}  // namespace

WhatItSees LookAtWhatItSees(GameScreen& screen, WindowPort& windows, BitmapPort& bitmaps) {
    WhatItSees seen;
    const Reading& reading = screen.LastReading();
    seen.windowFound = screen.IsWindowFound();
    seen.located = screen.IsAreaLocated();
    const GameLocation where = screen.Where();
    if (where.anchor) seen.anchor = *where.anchor;
    seen.searchPhase = where.searchPhase;
    seen.scalePercent = where.scale.Percent();
    seen.state = reading.state;
    seen.shooterColour = reading.shooterColour;
    seen.targets = reading.board.targets.size();
    seen.obstacles = reading.board.obstacles.size();

    if (!seen.windowFound) return seen;
    // At another display scale the 100 % picture, where the regions lie.
    const Frame frame = ResampleFrame(CaptureFrame(windows, bitmaps, where.window), where.scale);
    const CxImage* pixels = frame.Pixels();
    if (pixels == nullptr || pixels->Width() <= 0 || pixels->Height() <= 0) return seen;
    const Rect whole{0, 0, pixels->Width() - 1, pixels->Height() - 1};
    for (const int number : LookTemplateNumbers()) {
        SeenTemplate t;
        t.number = number;
        t.tolerance = TemplateTolerance(number);
        t.found = FindTemplate(frame, screen.Templates(), number, whole, t.tolerance, t.centre);
        seen.templates.push_back(t);
    }

    CxImage shown;
    if (!frame.CutPicture(whole, shown)) return seen;
    if (seen.located) {
        Painter paint(shown);
        for (const Rect& region : reading.regions.rows) {
            if (region.right > region.left && region.bottom > region.top) paint.Outline(region, 255, 230, 0);
        }
        paint.Outline(reading.playfield, 0, 230, 255);
        for (int32_t d = -6; d <= 6; ++d) {
            paint.Put(seen.anchor.x + d, seen.anchor.y, 255, 0, 0);
            paint.Put(seen.anchor.x, seen.anchor.y + d, 255, 0, 0);
        }
    }
    seen.picture = shown.ToBits();
    return seen;
}

namespace {

// The screen elements What Tarnwick sees names, in the order a player meets
// them.
std::vector<const ScreenElement*> NamedElements() {
    std::vector<const ScreenElement*> named;
    for (const ScreenElement& element : ScreenElements()) {
        if (element.seenOrder > 0) named.push_back(&element);
    }
    std::sort(named.begin(), named.end(),
              [](const ScreenElement* a, const ScreenElement* b) { return a->seenOrder < b->seenOrder; });
    return named;
}

bool Shows(const StateString& state, int position) {
    return static_cast<std::size_t>(position) < state.size() && state[static_cast<std::size_t>(position)] == 'X';
}

const char* ShooterColourName(int colour) {
    return colour > 0 && colour <= kBallColourCount ? BallColour(colour).name : nullptr;
}

}  // namespace

std::string SummariseWhatItSees(const WhatItSees& seen) {
    if (!seen.windowFound) return "No game is found: open the game in your browser.";
    if (!seen.located) {
        return "A browser window with the game is found, but not the game in it: show the whole game, at 100 % "
               "page zoom.";
    }
    char text[200];
    std::snprintf(text, sizeof text, "The game is found at %d, %d at %d %% display scale",
                  static_cast<int>(seen.anchor.x), static_cast<int>(seen.anchor.y), seen.scalePercent);
    std::string summary = text;
    const ScreenElement* shown = nullptr;
    for (const ScreenElement* element : NamedElements()) {
        if (element->namesAScreen && Shows(seen.state, element->id)) {
            shown = element;
            break;
        }
    }
    summary += shown != nullptr ? std::string("; it shows the ") + shown->name : std::string("; a game is on");
    if (const char* colour = ShooterColourName(seen.shooterColour)) {
        summary += std::string("; the shooter holds a ") + colour + " ball";
    } else {
        summary += "; no ball is read in the shooter";
    }
    std::snprintf(text, sizeof text, "; %zu targets.", seen.targets);
    return summary + text;
}

std::string DescribeWhatItSees(const WhatItSees& seen) {
    std::string text = SummariseWhatItSees(seen) + "\r\n\r\nThe details:\r\n";
    char line[200];
    text += seen.windowFound ? "Game window: found\r\n" : "Game window: none\r\n";
    if (seen.located) {
        std::snprintf(line, sizeof line,
                      "Game area: located, its frame corner at %d,%d of the game window at 100 %% (search step %d)\r\n"
                      "Display scale: %d %%\r\n",
                      static_cast<int>(seen.anchor.x), static_cast<int>(seen.anchor.y), seen.searchPhase,
                      seen.scalePercent);
    } else {
        std::snprintf(line, sizeof line, "Game area: not located (search step %d)\r\n", seen.searchPhase);
    }
    text += line;
    std::string elements;
    for (const ScreenElement* element : NamedElements()) {
        if (!Shows(seen.state, element->id)) continue;
        elements += (elements.empty() ? "the " : ", the ") + std::string(element->name);
    }
    text += "On screen: " + (elements.empty() ? std::string("none of the results panel, OK, PLAY, marker lamp")
                                              : elements) +
            "\r\n";
    const char* colour = ShooterColourName(seen.shooterColour);
    std::snprintf(line, sizeof line, "Shooter's ball: %s\r\nTargets (balls it can hit): %zu\r\n"
                                     "Obstacles (balls in the way): %zu\r\n",
                  colour != nullptr ? colour : "none read", seen.targets, seen.obstacles);
    text += line;
    if (seen.settleMs < 0) {
        text += "Last settle time: none yet\r\n";
    } else {
        std::snprintf(line, sizeof line, "Last settle time: %d ms from the click to a settled page\r\n",
                      static_cast<int>(seen.settleMs));
        text += line;
    }
    if (seen.templates.empty()) text += "Pictures searched for: no capture to search\r\n";
    for (const SeenTemplate& t : seen.templates) {
        if (t.found) {
            std::snprintf(line, sizeof line, "The %s: found at %d,%d (picture %d, tolerance %d)\r\n",
                          TemplateName(t.number), static_cast<int>(t.centre.x), static_cast<int>(t.centre.y),
                          t.number, t.tolerance);
        } else {
            std::snprintf(line, sizeof line, "The %s: not found (picture %d, tolerance %d)\r\n",
                          TemplateName(t.number), t.number, t.tolerance);
        }
        text += line;
    }
    // For us, reading a bug report: the reader's own code of what it saw.
    text += "Screen code: " + (seen.state.empty() ? std::string("(none)") : seen.state) + "\r\n";
    text += seen.picture.rows.empty() ? "Picture: none\r\n"
                                      : "Picture: seen.bmp (regions yellow, playfield cyan, anchor red)\r\n";
    return text;
}

}  // namespace tw
