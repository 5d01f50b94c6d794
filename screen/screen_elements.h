// Every screen element the reader looks for, described once: where it lies
// relative to the game area's anchor, the templates that show it with the
// tolerance each is searched with (at 100 %) and the mean difference it may
// have on a frame resampled from another display scale, where it is taken to
// be once found, whether a look may replace its pictures, its name and where
// the hint view marks it. The reader, the area locator, the look learner,
// What Tarnwick sees and the hint view all read this table; a new element is
// one row here and its template (tools/artwork).
//
// An element's id is its state position (screen/state_positions.h), so that
// its row of the region table and its action code are the same number; the
// two elements the locator anchors on, which the state string does not name,
// come after the state positions.
#pragma once

#include <cstdint>
#include <span>

#include "base/geometry.h"
#include "screen/state_positions.h"

namespace tw {

namespace element {
constexpr int FrameCorner = static_cast<int>(kStatePositions);  // the anchor of the game area
constexpr int SideBarMark = FrameCorner + 1;                     // the results panel's side bar
constexpr int Count = SideBarMark + 1;
}  // namespace element

// A rectangle relative to a point (both edges inclusive).
struct Offsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    Rect At(Point p) const { return {p.x + left, p.y + top, p.x + right, p.y + bottom}; }
};

// One template of an element.
struct ElementTemplate {
    int resource = 0;          // the picture's resource number (res/artwork_ids.h)
    int element = 0;           // the element it shows
    const char* name = "";     // "OK button, bright"
    int32_t tolerance = 0;     // per channel, on a frame at 100 %
    double smoothedLimit = 0;  // the mean channel difference accepted on a resampled frame
    bool learnable = false;    // a look may replace it
};

struct ScreenElement {
    int id = -1;            // its state position, or one of element::
    const char* name = "";  // "OK button"
    // Searched for, relative to the anchor; an element with no region has
    // none of its own (the frame corner is searched where the locator looks).
    bool hasRegion = false;
    Offsets region;
    // Once found at a point: the region then reported, relative to that
    // point, in the row `reportedIn` of the region table (-1: the region
    // stays the searched one).
    int reportedIn = -1;
    Offsets foundRegion;
    // Searched when none of its own templates is found: another element,
    // whose match stands for this one (-1: none).
    int fallback = -1;
    // Read by counting colours instead of templates: ball colour indices
    // (screen/ball_colours.h; 0 ends the list) and their tolerance.
    int colours[2] = {0, 0};
    int32_t colourTolerance = 0;
    // What Tarnwick sees: listed among the elements on screen in this order
    // (0: not listed), and whether the game is then said to show it (a
    // screen of its own, not a lamp).
    int seenOrder = 0;
    bool namesAScreen = false;
    // Where the hint view marks it (the hint picture's pixels).
    Point hintMarker{60, 80};
};

// The table, indexed by element id; rows without an element have an id of -1.
std::span<const ScreenElement> ScreenElements();
// The element with this id, or null.
const ScreenElement* ElementById(int id);
// Every template, in the order looks list their files.
std::span<const ElementTemplate> ElementTemplates();
// The template of this resource number, or null.
const ElementTemplate* TemplateOf(int resource);
// The templates of one element, in search order (the first found wins).
std::span<const ElementTemplate> TemplatesOf(int id);
// Whether the reader looks for the element in its region every full cycle.
bool IsSearched(const ScreenElement& element);

// The tolerance and the smoothed limit of a template; for an unknown
// resource 25 and 49.
int32_t TemplateTolerance(int resource);
double SmoothedMeanLimit(int resource);

}  // namespace tw
