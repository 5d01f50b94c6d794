// Finding the display scale the game is shown at. While the game area has
// not been found (in the search rounds planned for it), the anchor templates
// (the side-bar marks and the frame corner) are also looked for in 100 %
// pictures of the searched rectangle resampled from each display scale a
// browser uses; the grid phase is then fitted so that the 100 % pictures lie
// on the page's own pixels. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/display_scale.h"

namespace tw {

// The first guesses, in order: the scales display settings offer most, then
// the larger settings and the common ones with the browser's default zoom at
// 110 %, then the ones that leave no scale from 1.0 to 3.0 more than about
// 5 % from a guess. The game is found at the nearest guess; its scale is
// then measured (MeasureDisplayScale). A page zoomed out below 100 % is not
// looked for: its results panel's digits, thinner than a pixel, cannot be
// read, and a game played there would be counted wrong.
inline constexpr double kDisplayScales[] = {1.25, 1.5, 1.75, 2.0, 1.1, 1.375, 1.65, 2.2,
                                            2.25, 2.5, 3.0,  1.875, 2.75, 1.05};
// The largest guess: how far a game found at one may reach.
inline constexpr double kLargestDisplayScale = 3.0;

// Looks for an anchor template (as `templates` holds it) in the inclusive
// rectangle `rect` (capture pixels) of a capture taken at native scale, at
// each of `scales`. True with the scale and its grid phase when one is
// found; `scale` is untouched otherwise.
bool DetectDisplayScale(const Frame& captured, TemplateSet& templates, const Rect& rect, DisplayScale& scale,
                        std::span<const double> scales = kDisplayScales);

// The capture pixels DetectDisplayScale(captured, rect, ...) and a search of
// `rect` at the scale it finds look at: `rect` with the anchor templates and
// the side-bar surroundings around it, enlarged to the largest scale. A
// capture of this part gives the same answers as one of the whole window.
Rect ScaleDetectionReach(const Rect& rect);

// The capture pixels MeasureDisplayScale reads for a game found at `anchor`
// (100 % pixels) at the first guess `guess`.
Rect ScaleMeasurementReach(const DisplayScale& guess, Point anchor);

// Measures the display scale of a game found at `anchor` (100 % pixels) at
// the first guess `guess` (at most about 8 % off), from a capture at native
// scale that holds ScaleMeasurementReach(guess, anchor): the factor from the
// playfield's width (its left and right edges against the frame's wood, 399
// pixels apart at 100 %, on rows below the panels and above a side bar), to
// about 0.2 %; the grid phase from its left and top edges, then fitted on the
// template `anchorTemplate` the game was found by (its picture in
// `templates`). False, `measured` untouched, when the edges are not where a
// game has them.
bool MeasureDisplayScale(const Frame& captured, TemplateSet& templates, const DisplayScale& guess, Point anchor,
                         int anchorTemplate, DisplayScale& measured);

// The grid phase, within `steps` steps of `step` capture pixels either way
// of `start`'s, at which template `templateId` (its picture in `templates`)
// matches best around capture
// point `at` of `captured` (a capture at native scale): the phase at that
// place, whatever small error the factor has elsewhere. The phase may end up
// outside [0, factor): the 100 % pixels keep their numbers. `start` when
// the template is found nowhere.
DisplayScale FitGridPhase(const Frame& captured, TemplateSet& templates, const DisplayScale& start, int templateId,
                          Point at, double step, int steps);

// Detection as the unlocked search runs it, round after round, on a page
// that is often not changing (a game still loading, another site): the same
// pixels, rectangle and templates give the same answer, so a picture already
// examined in vain is not examined again. Remembers the last few fruitless
// examinations by fingerprint; owned by the screen reader, main thread only.
class ScaleDetector {
public:
    // Searches the anchor templates as `templates` holds them; the set must
    // outlive the detector.
    explicit ScaleDetector(TemplateSet& templates) : templates_(templates) {}

    // As DetectDisplayScale at the display scales a browser uses; `captured`
    // must hold ScaleDetectionReach(rect) (it may hold more: the same
    // capture serves the 100 % search).
    bool Detect(const Frame& captured, const Rect& rect, DisplayScale& scale);
    // How many times the pictures were examined (not answered from memory).
    int Examinations() const { return examinations_; }

private:
    TemplateSet& templates_;
    struct InVain {
        Rect rect;
        uint64_t fingerprint = 0;
    };
    static constexpr std::size_t kRemembered = 8;  // more than the search has rectangles
    InVain inVain_[kRemembered];
    std::size_t used_ = 0;
    std::size_t next_ = 0;
    int examinations_ = 0;
};

}  // namespace tw
