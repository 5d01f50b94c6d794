#include "screen/screen_elements.h"

#include <array>

#include "screen/resources.h"

namespace tw {
namespace {

// The smoothed limits were measured on the practice board at 110 to 200 %:
// the frame corner and the marker lose at most about 7 to smoothing, the
// buttons about 24, the thin black letters of the panel headings about 40.
// The nearest other element scores about 13 for the frame corner (other
// wood), 27 for a side-bar mark, 35 for OK (the PLAY button), 52 for PLAY
// (the OK button) and 59 for a heading (the playing screen). The buttons'
// bright variants and PLAY are searched closely: within what undoing a colour
// drift leaves (a level or two; up to the shift where it clamped black or
// white).
constexpr ElementTemplate kTemplates[] = {
    {res::kFrameCorner, element::FrameCorner, "frame corner", 25, 9.0, true},
    {res::kSideBarMarkA, element::SideBarMark, "side-bar mark, short", 35, 20.0, true},
    {res::kSideBarMarkB, element::SideBarMark, "side-bar mark, narrow", 35, 20.0, true},
    {res::kSideBarMarkC, element::SideBarMark, "side-bar mark, fading", 35, 20.0, true},
    {res::kPointsLabel, pos::ResultsPanel, "Points label", 25, 49.0, true},
    {res::kLaLetters, pos::ResultsPanel, "LA heading", 25, 49.0, true},
    {res::kPlaOnYellow, pos::ResultsPanel, "Pla heading", 25, 49.0, true},
    {res::kOkButtonA, pos::OkButton, "OK button", 25, 29.0, true},
    {res::kOkButtonB, pos::OkButton, "OK button, bright", 8, 29.0, true},
    {res::kPlayButtonA, pos::PlayButton, "PLAY button", 8, 36.0, true},
    {res::kPlayButtonB, pos::PlayButton, "PLAY button, bright", 8, 36.0, true},
    {res::kRustMarker, pos::RustMarker, "marker", 25, 9.0, true},
};

constexpr ScreenElement Button(int id, const char* name, Offsets region) {
    ScreenElement e;
    e.id = id;
    e.name = name;
    e.hasRegion = true;
    e.region = region;
    return e;
}

constexpr std::array<ScreenElement, element::Count> MakeTable() {
    std::array<ScreenElement, element::Count> table{};
    ScreenElement ok = Button(pos::OkButton, "OK button", {42, -222, 382, 8});
    ok.reportedIn = pos::OkButton;
    ok.foundRegion = {-17, -11, 17, 11};
    ok.seenOrder = 2;
    ok.namesAScreen = true;
    ok.hintMarker = {60, 60};
    table[pos::OkButton] = ok;

    ScreenElement play = Button(pos::PlayButton, "PLAY button", {99, -88, 371, 30});
    play.reportedIn = pos::PlayButton;
    play.foundRegion = {-24, -10, 74, 10};
    play.seenOrder = 3;
    play.namesAScreen = true;
    table[pos::PlayButton] = play;

    // The game's other buttons: regions a decision may press, never searched.
    table[14] = Button(14, "game button 14", {33, 9, 110, 34});
    table[15] = Button(15, "game button 15", {-35, -8, 31, 11});
    table[16] = Button(16, "game button 16", {113, 333, 195, 357});
    table[17] = Button(17, "game button 17", {45, 30, 125, 58});

    ScreenElement panel = Button(pos::ResultsPanel, "results panel", {116, -217, 342, -136});
    panel.fallback = element::SideBarMark;
    panel.seenOrder = 1;
    panel.namesAScreen = true;
    panel.hintMarker = {60, 60};
    table[pos::ResultsPanel] = panel;

    ScreenElement marker = Button(pos::RustMarker, "marker lamp", {249, 20, 287, 50});
    marker.seenOrder = 4;
    table[pos::RustMarker] = marker;

    // Either of two ball colours in the zone shows a game on.
    ScreenElement zone = Button(pos::FallbackColour, "colour zone", {39, -113, 371, 19});
    zone.colours[0] = 3;
    zone.colours[1] = 6;
    zone.colourTolerance = 15;
    table[pos::FallbackColour] = zone;

    ScreenElement corner;
    corner.id = element::FrameCorner;
    corner.name = "frame corner";
    table[element::FrameCorner] = corner;

    // Found beside the frame, a mark stands for the results panel: the panel
    // is then taken to lie beside it.
    ScreenElement mark = Button(element::SideBarMark, "side-bar mark", {-82, -66, 216, 86});
    mark.reportedIn = pos::ResultsPanel;
    mark.foundRegion = {30, -12, 152, 15};
    table[element::SideBarMark] = mark;
    return table;
}

constexpr std::array<ScreenElement, element::Count> kElements = MakeTable();

}  // namespace

std::span<const ScreenElement> ScreenElements() { return kElements; }

const ScreenElement* ElementById(int id) {
    if (id < 0 || id >= element::Count || kElements[static_cast<std::size_t>(id)].id != id) return nullptr;
    return &kElements[static_cast<std::size_t>(id)];
}

std::span<const ElementTemplate> ElementTemplates() { return kTemplates; }

const ElementTemplate* TemplateOf(int resource) {
    for (const ElementTemplate& t : kTemplates) {
        if (t.resource == resource) return &t;
    }
    return nullptr;
}

std::span<const ElementTemplate> TemplatesOf(int id) {
    const ElementTemplate* first = nullptr;
    std::size_t count = 0;
    for (const ElementTemplate& t : kTemplates) {
        if (t.element != id) continue;
        if (first == nullptr) first = &t;
        ++count;
    }
    return first == nullptr ? std::span<const ElementTemplate>{} : std::span<const ElementTemplate>(first, count);
}

bool IsSearched(const ScreenElement& element) {
    return element.id >= 0 && element.hasRegion && element.id < static_cast<int>(kStatePositions) &&
           (element.colours[0] != 0 || !TemplatesOf(element.id).empty());
}

int32_t TemplateTolerance(int resource) {
    const ElementTemplate* t = TemplateOf(resource);
    return t != nullptr ? t->tolerance : 25;
}

double SmoothedMeanLimit(int resource) {
    const ElementTemplate* t = TemplateOf(resource);
    return t != nullptr ? t->smoothedLimit : 49.0;
}

}  // namespace tw
