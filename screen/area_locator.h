// Game-area location: where inside the game window the game is. One step
// searches one part of the window (six steps cover it once) until a template
// of the game's side bar or frame is found (other display scales are tried in
// every other round, from the second on); from then on only a small square
// around the last match is searched. The browser's page zoom is to be reset
// once per newly taken window so that the page shows at the scale all
// offsets assume: the locator says when (ZoomResetDue), the control loop
// sends the keys (SendZoomReset). Part of GameScreen; main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "platform/clock_port.h"
#include "platform/input_port.h"
#include "platform/window_port.h"
#include "screen/capture.h"
#include "screen/colour_drift.h"
#include "screen/display_scale.h"

namespace tw {

// Where the next search looks (game-window pixels at 100 %, inclusive) and
// the width of the window it was planned for.
struct AreaSearch {
    Rect rect;
    int32_t windowWidth = 0;
    bool aroundLastMatch = false;  // locked: the square around the last match
    // Unlocked at 100 %: whether the other display scales are tried too. They
    // are every other round of six steps, from the second on, so that a game
    // shown at 100 % is found at the same step and cost as ever.
    bool otherScales = false;
};

// What a search found.
struct AreaFound {
    bool located = false;
    bool frameCorner = false;  // by the game's frame, not only its side bar
    bool leftThird = false;    // by a side bar in the window's left third
};

class AreaLocator {
public:
    // The templates come from `templates`, which must outlive the locator.
    AreaLocator(WindowPort& windows, ClockPort& clock, TemplateSet& templates)
        : windows_(windows), clock_(clock), templates_(templates) {}

    // Notes a moved, resized or different game window, notes the browser's
    // zoom reset due when it is and plans the next search (at the display
    // scale known for the window).
    AreaSearch NextSearch(WindowId window);
    // The display scale the game was found at in this window; native until
    // then, and again for a new or resized window.
    const DisplayScale& Scale() const { return scale_; }
    void SetScale(const DisplayScale& scale) { scale_ = scale; }
    // The colour drift the game's pixels show in this window (identity until
    // it is estimated, and again for a new or resized window): every capture
    // is corrected for it before it is searched or read.
    const ColourDrift& Drift() const { return drift_; }
    // After a search that found the game in `frame` (already corrected for
    // Drift()): estimates what drift is left from the anchor template
    // against the pixels it matched, adds it to Drift() and returns it, for
    // the caller to undo on the frame.
    ColourDrift EstimateDrift(const Frame& frame);
    // A search planned in capture pixels, in 100 % pixels of the scale.
    AreaSearch AtScale(const AreaSearch& search) const;
    // Searches the frame (a capture of the window NextSearch was given).
    AreaFound Search(const Frame& frame, const AreaSearch& search);
    // No game window: nothing located.
    void Lose();

    bool IsLocated() const { return anchor_.has_value(); }
    // The side-bar mark or frame corner found last; none while nothing is.
    std::optional<Point> Anchor() const { return anchor_; }
    // Where the last template was found (a side-bar mark that was then
    // rejected included); the locked search looks around it.
    Point LastMatch() const { return lastMatch_; }
    // The template the game was last found by (0 before it ever was).
    int AnchorTemplate() const { return anchorTemplate_; }
    // 1..6 while scanning the window, 7 while locked on the last match.
    int32_t SearchPhase() const { return searchPhase_; }
    // A newly taken window whose zoom reset has not been sent yet.
    bool IsZoomResetPending() const { return zoomResetPending_ || zoomResetDue_; }
    // The browser showing the game has been in front for long enough since
    // it was taken: its zoom reset is to be sent now, then ZoomResetSent.
    bool IsZoomResetDue() const { return zoomResetDue_; }
    void ZoomResetSent() { zoomResetDue_ = false; }

private:
    WindowPort& windows_;
    ClockPort& clock_;
    TemplateSet& templates_;

    std::optional<Point> anchor_;
    Rect previousWindowRect_{};
    WindowId previousWindow_ = 0;
    bool changeTimeTaken_ = false;
    uint32_t windowChangeTime_ = 0;
    bool zoomResetPending_ = false;
    bool zoomResetDue_ = false;
    int32_t searchPhase_ = 0;
    int32_t unlockedSteps_ = 0;  // since the window was taken or the lock lost
    Point lastMatch_{0, 0};
    int anchorTemplate_ = 0;  // the template the game was last found by
    DisplayScale scale_;
    ColourDrift drift_;
    bool driftKnown_ = false;
};

// Ctrl+0, the browsers' shortcut for 100 % page zoom, to the foreground
// window.
void SendZoomReset(InputPort& input);

// Whether a side-bar mark found at `mark` has the game's surroundings: a dark
// band to its right and an orange patch above or below.
bool HasSideBarSurroundings(const Frame& frame, Point mark);
// The part of the window HasSideBarSurroundings reads for any mark inside
// `marks` (inclusive rectangles, game-window pixels).
Rect SurroundingsReach(const Rect& marks);
// The part of the window a Search of `search` reads: the rectangle and the
// surroundings of a mark found in it.
Rect SearchReach(const Rect& search);

}  // namespace tw
