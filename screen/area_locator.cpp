#include "screen/area_locator.h"

#include <string>

#include "screen/colour_scan.h"
#include "screen/cximage.h"
#include "screen/region_picture.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"
#include "screen/template_match.h"
#include "screen/window_finder.h"

namespace tw {
namespace {

constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int kLockedPhase = 7;
constexpr int32_t kStepsPerRound = 6;
constexpr int32_t kLockedHalfSize = 25;
constexpr int kStripHalfWidth = 30;

bool IsBrowserWindow(WindowPort& windows, WindowId window) {
    const std::string className = windows.WindowClassName(window, 100);
    auto has = [&](const char* part) { return className.find(part) != std::string::npos; };
    if (has("IEFrame") || has("Chrome_WidgetWin_1") || has("MozillaWindowClass")) return true;
    // ApplicationFrameWindow is the host frame of many Windows apps, so the class alone does not
    // prove a browser; a descendant titled Microsoft Edge must be there too.
    return has("ApplicationFrameWindow") && FindDescendantByTitle(windows, window, {"Microsoft Edge"}, {}, false) != 0;
}

Rect SearchRect(int32_t phase, int32_t w, int32_t h, Point lastMatch) {
    switch (phase) {
        case 1: return {0, 0, w / 2, h / 2};
        case 2: return {w / 2, 0, w, h / 2};
        case 3: return {0, h / 2, w / 2, h};
        case 4: return {w / 2, h / 2, w, h};
        // The quarters meet at the middle lines; these 60-pixel strips cover both sides of them,
        // for a mark that straddles a border. At a width of 1000, phase 5 spans x 470 to 530.
        case 5: return {w / 2 - kStripHalfWidth, 0, w / 2 + kStripHalfWidth, h};
        case 6: return {0, h / 2 - kStripHalfWidth, w, h / 2 + kStripHalfWidth};
        default:
            return {lastMatch.x - kLockedHalfSize, lastMatch.y - kLockedHalfSize, lastMatch.x + kLockedHalfSize,
                    lastMatch.y + kLockedHalfSize};
    }
}

// The game's surroundings of a side-bar mark at p.
Rect DarkBand(Point p) { return {p.x + 35, p.y - 8, p.x + 140, p.y + 10}; }
Rect PatchBelow(Point p) { return {p.x + 20, p.y + 12, p.x + 30, p.y + 28}; }
Rect PatchAbove(Point p) { return {p.x + 20, p.y - 23, p.x + 30, p.y - 7}; }
Rect Surroundings(Point p) { return Union(DarkBand(p), Union(PatchBelow(p), PatchAbove(p))); }

}  // namespace

// Ctrl+0: the browsers' shortcut for 100 % page zoom.
void SendZoomReset(InputPort& input) {
    // Control goes down first and up last so that the 0 arrives as a shortcut, not as typed text.
    input.SendKey(vk::Control, true);
    input.SendKey(vk::Num0, true);
    input.SendKey(vk::Num0, false);
    input.SendKey(vk::Control, false);
}

bool HasSideBarSurroundings(const Frame& frame, Point p) {
    const Rect band = DarkBand(p);
    // The two dark shades are counted separately and not summed: 30 pixels of each fail, 50 of one
    // pass.
    const bool darkBand = CountColour(frame, 0x212121, band, 5) >= 50 || CountColour(frame, 0x000000, band, 5) >= 50;
    if (!darkBand) return false;
    return CountColour(frame, 0x0096FF, PatchBelow(p), 35) >= 10 ||
           CountColour(frame, 0x0096FF, PatchAbove(p), 35) >= 10;
}

Rect SurroundingsReach(const Rect& marks) {
    // The surroundings move with the mark, so the corners of `marks` give the
    // extremes.
    return Union(Surroundings({marks.left, marks.top}), Surroundings({marks.right, marks.bottom}));
}

Rect SearchReach(const Rect& search) { return Union(search, SurroundingsReach(search)); }

ColourDrift AreaLocator::EstimateDrift(const Frame& frame) {
    driftKnown_ = true;
    if (!anchor_ || anchorTemplate_ == 0) return ColourDrift{};
    // Smoothed, a side-bar mark's thin stroke spreads beyond the template,
    // and its mean with it; only the frame's wood keeps its mean.
    const bool smoothed = !frame.Scale().IsNative();
    if (smoothed && anchorTemplate_ != res::kFrameCorner) return ColourDrift{};
    const CxImage& templ = templates_.Picture(anchorTemplate_);
    if (templ.Width() == 0 || templ.Height() == 0) return ColourDrift{};
    // The match's centre is the template's centre, halves rounded down.
    const Point topLeft{anchor_->x - templ.Width() / 2, anchor_->y - templ.Height() / 2};
    PixelRows seen;
    if (!frame.RowsIn(Rect{topLeft.x, topLeft.y, topLeft.x + templ.Width() - 1, topLeft.y + templ.Height() - 1}, seen)) {
        return ColourDrift{};
    }
    const ColourDrift more = ColourDrift::Estimate(seen, templ, smoothed);
    drift_ = drift_.Then(more);
    return more;
}

void AreaLocator::Lose() { anchor_.reset(); }

AreaSearch AreaLocator::NextSearch(WindowId window) {
    Rect rect{};
    windows_.WindowRect(window, rect);
    if (rect.right - rect.left != previousWindowRect_.right - previousWindowRect_.left ||
        rect.bottom - rect.top != previousWindowRect_.bottom - previousWindowRect_.top) {
        anchor_.reset();
        scale_ = DisplayScale{};
        drift_ = ColourDrift{};
        driftKnown_ = false;
        unlockedSteps_ = 0;
    }
    previousWindowRect_ = rect;

    const uint32_t now = clock_.TickCount();
    if (!changeTimeTaken_) {
        changeTimeTaken_ = true;
        windowChangeTime_ = now;
    }
    if (window != previousWindow_) {
        anchor_.reset();
        scale_ = DisplayScale{};
        drift_ = ColourDrift{};
        driftKnown_ = false;
        unlockedSteps_ = 0;
        zoomResetDue_ = false;
        if (window != 0) {
            zoomResetPending_ = true;
            windowChangeTime_ = now;
        }
    }

    if (zoomResetPending_ && windows_.ForegroundWindow() == window && now - windowChangeTime_ >= kZoomResetDelayMs) {
        zoomResetPending_ = false;
        zoomResetDue_ = IsBrowserWindow(windows_, window);
    }

    previousWindow_ = window;

    searchPhase_ += 1;
    if (searchPhase_ >= 7) searchPhase_ = 1;
    bool otherScales = false;
    if (anchor_) {
        searchPhase_ = kLockedPhase;
        unlockedSteps_ = 0;
    } else {
        otherScales = scale_.IsNative() && (unlockedSteps_ / kStepsPerRound) % 2 == 1;
        ++unlockedSteps_;
    }

    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    AreaSearch search = AtScale(AreaSearch{SearchRect(searchPhase_, w, h, lastMatch_), w, searchPhase_ == kLockedPhase});
    search.otherScales = otherScales;
    return search;
}

AreaSearch AreaLocator::AtScale(const AreaSearch& search) const {
    // The square around the last match is already in 100 % pixels.
    if (scale_.IsNative() || search.aroundLastMatch) return search;
    const Point topLeft = scale_.FromCapture(Point{search.rect.left, search.rect.top});
    const Point bottomRight = scale_.FromCapture(Point{search.rect.right, search.rect.bottom});
    return AreaSearch{Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                      scale_.Length(search.windowWidth, scale_.originX), false};
}

AreaFound AreaLocator::Search(const Frame& frame, const AreaSearch& search) {
    AreaFound found;
    const RegionPicture searched(frame, search.rect);
    for (const ElementTemplate& markTemplate : TemplatesOf(element::SideBarMark)) {
        const int mark = markTemplate.resource;
        Point p;
        if (!searched.FindTemplate(templates_.Picture(mark), mark, markTemplate.tolerance, p)) continue;
        lastMatch_ = p;
        if (HasSideBarSurroundings(frame, p)) {
            found.leftThird = p.x < search.windowWidth / 3;
            found.located = true;
            anchor_ = p;
            anchorTemplate_ = mark;
            return found;
        }
        break;
    }

    Point corner;
    // Until the window's drift is known, the corner is compared with one
    // tolerated; at 100 % the tolerance covers it.
    if (searched.FindTemplate(templates_.Picture(res::kFrameCorner), res::kFrameCorner,
                              TemplateTolerance(res::kFrameCorner), corner, driftKnown_ ? 0 : kMaxColourShift)) {
        lastMatch_ = corner;
        anchorTemplate_ = res::kFrameCorner;
        found.located = true;
        found.frameCorner = true;
        anchor_ = corner;
        return found;
    }

    anchor_.reset();
    return found;
}

}  // namespace tw
