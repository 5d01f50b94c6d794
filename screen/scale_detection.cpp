#include "screen/scale_detection.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "screen/colour_drift.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"
#include "screen/capture.h"
#include "screen/template_match.h"

namespace tw {
namespace {

// The grid phase is searched in steps of a quarter capture pixel: the page
// starts on a whole capture pixel, so at scales in quarters this finds it
// exactly, and elsewhere within an eighth of a pixel.
constexpr double kPhaseStep = 0.25;
// Before the phase is fitted the template is blurred by up to half a pixel
// more; the search then accepts this much more difference.
constexpr double kUnfittedSlack = 1.6;
// Capture pixels around the template kept when the phase is fitted.
constexpr int32_t kFitMargin = 3;
// Half the largest anchor template (the side-bar marks are 25 pixels tall).
constexpr int32_t kTemplateHalf = 13;
// How far the side-bar surroundings lie from a mark, in 100 % pixels
// (screen/area_locator.cpp): right, and up or down.
constexpr int32_t kSurroundingsRight = 140;
constexpr int32_t kSurroundingsUpDown = 28;

struct Candidate {
    double mean = 0;
    Point centre;  // 100 % pixels of the grid tried
};

// The colour drift is not known before the game is found: the anchors are
// compared with it tolerated.
bool BestMatch(const Frame& frame, const CxImage& templ, double limit, Candidate& out) {
    if (!frame.HasPicture()) return false;
    PixelRows rows;
    if (frame.RowsIn(frame.Part(), rows)) {
        return MatchTemplateSmoothedIn(rows, RowsOf(templ), limit, out.centre, &out.mean, kMaxColourShift);
    }
    CxImage area;
    frame.CutPicture(frame.Part(), area);
    return MatchTemplateSmoothedIn(RowsOf(area), RowsOf(templ), limit, out.centre, &out.mean, kMaxColourShift);
}

// The phase at which the template found near capture point `at` matches best.
DisplayScale FitPhase(const Frame& captured, double factor, const CxImage& templ, Point at, double& mean) {
    DisplayScale best{factor, 0.0, 0.0};
    mean = 1e9;
    const auto reach = static_cast<int32_t>(std::ceil((templ.Width() / 2 + kFitMargin) * factor));
    const auto reachY = static_cast<int32_t>(std::ceil((templ.Height() / 2 + kFitMargin) * factor));
    const Rect box{at.x - reach, at.y - reachY, at.x + reach, at.y + reachY};
    for (double oy = 0; oy < factor; oy += kPhaseStep) {
        for (double ox = 0; ox < factor; ox += kPhaseStep) {
            const DisplayScale trial{factor, ox, oy};
            Point origin;
            const Frame region = ResampleRegion(captured, trial, box, origin);
            Candidate c;
            if (BestMatch(region, templ, mean, c) && c.mean < mean) {
                mean = c.mean;
                best = trial;
            }
        }
    }
    return best;
}

}  // namespace

Rect ScaleDetectionReach(const Rect& rect) {
    const double largest = kDisplayScales[std::size(kDisplayScales) - 1];
    // A match centred on the rectangle's edge, its phase fitted around it.
    const auto fit = static_cast<int32_t>(std::ceil((kTemplateHalf + kFitMargin) * largest)) + 1;
    const auto right = static_cast<int32_t>(std::ceil((kSurroundingsRight + kTemplateHalf) * largest)) + 1;
    const auto upDown = static_cast<int32_t>(std::ceil((kSurroundingsUpDown + kTemplateHalf) * largest)) + 1;
    return Rect{rect.left - fit, rect.top - std::max(fit, upDown), rect.right + std::max(fit, right),
                rect.bottom + std::max(fit, upDown)};
}

bool ScaleDetector::Detect(const Frame& captured, const Rect& rect, DisplayScale& scale) {
    // The key: the templates searched for (a look learned meanwhile changes
    // them), the rectangle, the captured part and every pixel of it, read
    // where they lie.
    uint64_t fingerprint = kFingerprintStart;
    for (const int number : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC, res::kFrameCorner}) {
        CxImage templ;
        templ.FromBitmapResource(captured.Bitmaps(), number);
        fingerprint = Fingerprint(fingerprint, RowsOf(templ));
    }
    const Rect& part = captured.Part();
    const int32_t corners[] = {rect.left, rect.top, rect.right, rect.bottom, part.left, part.top, part.right, part.bottom};
    fingerprint = Fingerprint(fingerprint, reinterpret_cast<const uint8_t*>(corners), sizeof corners);
    PixelRows pixels;
    if (captured.RowsIn(part, pixels)) fingerprint = Fingerprint(fingerprint, pixels);
    for (std::size_t i = 0; i < used_; ++i) {
        if (inVain_[i].fingerprint == fingerprint && inVain_[i].rect == rect) return false;
    }
    ++examinations_;
    if (DetectDisplayScale(captured, rect, scale)) return true;
    inVain_[next_] = InVain{rect, fingerprint};
    next_ = (next_ + 1) % kRemembered;
    if (used_ < kRemembered) ++used_;
    return false;
}

bool DetectDisplayScale(const Frame& captured, const Rect& rect, DisplayScale& scale, std::span<const double> scales) {
    BitmapPort& bitmaps = captured.Bitmaps();
    const int anchors[] = {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC, res::kFrameCorner};
    CxImage templates[4];
    for (int i = 0; i < 4; ++i) templates[i].FromBitmapResource(bitmaps, anchors[i]);
    // Every scale is tried. For the frame corner the closest fit wins: at a
    // wrong scale the wood may still pass somewhere, but less closely. A
    // side-bar mark is a plain stroke on a plain band: enlarged from a scale
    // below the game's it still fits, often more closely than at the game's
    // own, while shrunk from one above it never passes; so for the marks the
    // largest scale that passes wins. The corner, where both are seen,
    // decides.
    double cornerRatio = 1.0;
    bool corner = false;
    DisplayScale markScale;
    double markRatio = 1.0;
    bool mark = false;
    for (const double factor : scales) {
        Point origin;
        const Frame region = ResampleRegion(captured, DisplayScale{factor, 0.0, 0.0}, rect, origin);
        for (int i = 0; i < 4; ++i) {
            const double limit = SmoothedMeanLimit(anchors[i]);
            Candidate c;
            if (!BestMatch(region, templates[i], limit * kUnfittedSlack, c)) continue;
            const Point at = DisplayScale{factor, 0.0, 0.0}.ToCapture(
                Point{origin.x + c.centre.x, origin.y + c.centre.y});
            double mean = 0;
            const DisplayScale fitted = FitPhase(captured, factor, templates[i], at, mean);
            const double ratio = mean / limit;
            if (ratio > 1.0) continue;
            if (anchors[i] == res::kFrameCorner) {
                if (ratio <= cornerRatio) {
                    cornerRatio = ratio;
                    scale = fitted;
                    corner = true;
                }
            } else if (!mark || factor > markScale.factor || (factor == markScale.factor && ratio <= markRatio)) {
                markRatio = ratio;
                markScale = fitted;
                mark = true;
            }
        }
    }
    if (!corner && mark) scale = markScale;
    return corner || mark;
}

}  // namespace tw
