#include "screen/scale_detection.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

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
// The grid phase among `trials` (a callable handing each trial scale to its
// argument) at which `templ` matches best in the box around `at` whose
// margin is `margin` template pixels: `best` unless one matched, and the
// best mean difference in `mean` (1e9 when none did).
template <typename Trials>
DisplayScale BestPhase(const Frame& captured, const CxImage& templ, Point at, double factor, int32_t margin,
                       DisplayScale best, double& mean, Trials trials) {
    mean = 1e9;
    const auto reach = static_cast<int32_t>(std::ceil((templ.Width() / 2 + margin) * factor));
    const auto reachY = static_cast<int32_t>(std::ceil((templ.Height() / 2 + margin) * factor));
    const Rect box{at.x - reach, at.y - reachY, at.x + reach, at.y + reachY};
    trials([&](const DisplayScale& trial) {
        Point origin;
        const Frame region = ResampleRegion(captured, trial, box, origin);
        Candidate c;
        if (BestMatch(region, templ, mean, c) && c.mean < mean) {
            mean = c.mean;
            best = trial;
        }
    });
    return best;
}

DisplayScale FitPhase(const Frame& captured, double factor, const CxImage& templ, Point at, double& mean) {
    return BestPhase(captured, templ, at, factor, kFitMargin, DisplayScale{factor, 0.0, 0.0}, mean, [&](auto try_) {
        for (double oy = 0; oy < factor; oy += kPhaseStep) {
            for (double ox = 0; ox < factor; ox += kPhaseStep) try_(DisplayScale{factor, ox, oy});
        }
    });
}

// The playfield's edges as seen from the anchor's centre, in 100 % pixels:
// the frame's wood ends and the field begins (its first pixels are 27 and
// -291 from the anchor, its last 425).
constexpr double kFieldLeft = 26.5;
constexpr double kFieldRight = 425.5;
// The rows the side edges are read on: below the results and lobby panels,
// above a side bar at the anchor, clear of the ring's balls at both ends.
constexpr int32_t kEdgeRows[] = {-48, -44, -40, -36, -32, -28, -24, -20};
// The columns the top edge is read on: between the left edge and the ring.
constexpr int32_t kEdgeColumns[] = {36, 38, 40, 42, 44, 46, 48, 50, 52};
// Where the wood of the left frame bar and the field beside it are sampled
// on a row (100 % pixels from the anchor's centre).
constexpr int32_t kWoodFrom = -15, kWoodTo = 12;
constexpr int32_t kFieldFrom = 36, kFieldTo = 52;
// How far inside the field each edge is looked for from, and how far out:
// with the first guess up to 8 % off, the start is still on the field and
// the edge still inside.
constexpr double kLeftStart = 33, kLeftEnd = 20;
constexpr double kRightStart = 383, kRightEnd = 470;
constexpr double kTopStart = -262, kTopEnd = -345;
// So the guess may be this far below or above the scale measured: the
// starts must lie on the field (right of the ring's last ball at 340, left
// of the right edge; below the top edge) and the ends beyond the edges.
constexpr double kLeastOfGuess = 0.905, kMostOfGuess = 1.12;
// An edge is where a pixel's colour has moved this far from the field's
// towards the wood's: below half way, since next to the field the wood is
// shaded darker on one side and lighter on the other.
constexpr double kEdgeLevel = 0.3;
// Read so, both edges lie a little inside the field (the more so the more
// the page is smoothed, but in proportion to its scale): at any scale the
// field's width reads as this many 100 % pixels, not 399 (measured on the
// practice board from 80 to 300 %).
constexpr double kFieldWidthRead = 398.86;
// What the factor so read may be off by (a share of it).
constexpr double kListedReach = 0.0006;
// Wood and field must differ by this much (length of the colour difference)
// for an edge to be read.
constexpr double kLeastContrast = 40;
// Rows that agree on the factor: within this share of it.
constexpr double kRowAgreement = 0.006;
constexpr std::size_t kLeastRows = 4;
// The phase is fitted around the one the edges give, in these steps.
constexpr double kFineStep = 0.125;
constexpr int kFineSteps = 4;

struct Colour {
    double b = 0, g = 0, r = 0;
};

// The native capture's pixels, by window pixel.
class Pixels {
public:
    explicit Pixels(const Frame& frame) : part_(frame.Part()) { ok_ = frame.RowsIn(part_, rows_); }
    bool Ok() const { return ok_; }
    bool Has(int32_t x, int32_t y) const {
        return x >= part_.left && x <= part_.right && y >= part_.top && y <= part_.bottom &&
               y - part_.top < rows_.Height() && x - part_.left < rows_.Width();
    }
    Colour At(int32_t x, int32_t y) const {
        const uint8_t* p = rows_.Row(y - part_.top) + 3 * static_cast<std::size_t>(x - part_.left);
        return Colour{double(p[0]), double(p[1]), double(p[2])};
    }
    // The mean over [from, to] along a row (horizontal) or a column.
    bool Mean(bool horizontal, int32_t line, int32_t from, int32_t to, Colour& out) const {
        Colour sum;
        int32_t n = 0;
        for (int32_t i = from; i <= to; ++i) {
            const int32_t x = horizontal ? i : line, y = horizontal ? line : i;
            if (!Has(x, y)) return false;
            const Colour c = At(x, y);
            sum.b += c.b, sum.g += c.g, sum.r += c.r;
            ++n;
        }
        if (n == 0) return false;
        out = Colour{sum.b / n, sum.g / n, sum.r / n};
        return true;
    }

private:
    Rect part_;
    PixelRows rows_;
    bool ok_ = false;
};

// Along one row or column: how far each pixel's colour lies from the
// field's towards the wood's (0 the field, 1 the wood).
class EdgeProfile {
public:
    EdgeProfile(const Pixels& pixels, bool horizontal, int32_t line, const Colour& field, const Colour& wood)
        : pixels_(pixels), horizontal_(horizontal), line_(line), field_(field) {
        d_ = Colour{wood.b - field.b, wood.g - field.g, wood.r - field.r};
        norm_ = d_.b * d_.b + d_.g * d_.g + d_.r * d_.r;
    }
    bool Contrasted() const { return norm_ >= kLeastContrast * kLeastContrast; }
    bool Level(int32_t i, double& t) const {
        const int32_t x = horizontal_ ? i : line_, y = horizontal_ ? line_ : i;
        if (!pixels_.Has(x, y)) return false;
        const Colour c = pixels_.At(x, y);
        t = ((c.b - field_.b) * d_.b + (c.g - field_.g) * d_.g + (c.r - field_.r) * d_.r) / norm_;
        return true;
    }
    // Walking from `start` (on the field) by `step` (+1 or -1) at most to
    // `end`: where the level first reaches kEdgeLevel, between two pixel
    // centres, in capture coordinates.
    bool Edge(int32_t start, int32_t end, int32_t step, double& at) const {
        double previous = 0;
        if (!Level(start, previous) || previous >= kEdgeLevel) return false;
        for (int32_t i = start + step; step > 0 ? i <= end : i >= end; i += step) {
            double t = 0;
            if (!Level(i, t)) return false;
            if (t >= kEdgeLevel) {
                // Wood from here on, not a speck of it (the shaded wood
                // next to the field may dip a little).
                double next = 0;
                if (!Level(i + step, next) || next < kEdgeLevel / 2) return false;
                const double share = (kEdgeLevel - previous) / (t - previous);
                at = (i - step) + 0.5 + step * share;
                return true;
            }
            previous = t;
        }
        return false;
    }

private:
    const Pixels& pixels_;
    bool horizontal_;
    int32_t line_;
    Colour field_;
    Colour d_;
    double norm_ = 0;
};

int32_t Near(double v) { return static_cast<int32_t>(std::lround(v)); }

// The median of the values and the mean of those that agree with it.
bool Agreed(std::vector<double> values, double spread, double& out) {
    if (values.size() < kLeastRows) return false;
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    double sum = 0;
    std::size_t n = 0;
    for (const double v : values) {
        if (std::fabs(v - median) <= spread) {
            sum += v;
            ++n;
        }
    }
    if (n < kLeastRows) return false;
    out = sum / static_cast<double>(n);
    return true;
}

double Wrap(double value, double period) {
    const double r = std::fmod(value, period);
    return r < 0 ? r + period : r;
}

}  // namespace

Rect ScaleMeasurementReach(const DisplayScale& guess, Point anchor) {
    const double cx = guess.originX + (anchor.x + 0.5) * guess.factor;
    const double cy = guess.originY + (anchor.y + 0.5) * guess.factor;
    const double f = guess.factor;
    // Down to below the anchor, for the phase fitted on its template.
    const double below = kTemplateHalf + kFitMargin + 2;
    return Rect{Near(cx + kWoodFrom * f) - 2, Near(cy + kTopEnd * f) - 2, Near(cx + kRightEnd * f) + 2,
                Near(cy + below * f) + 2};
}

bool MeasureDisplayScale(const Frame& captured, TemplateSet& templates, const DisplayScale& guess, Point anchor,
                         int anchorTemplate, DisplayScale& measured) {
    const Pixels pixels(captured);
    if (!pixels.Ok() || !captured.Scale().IsNative()) return false;
    const double f0 = guess.factor;
    const double cx = guess.originX + (anchor.x + 0.5) * f0;
    const double cy = guess.originY + (anchor.y + 0.5) * f0;
    std::vector<double> widths, lefts;
    Colour field, wood;
    bool sampled = false;
    for (const int32_t dy : kEdgeRows) {
        const int32_t y = Near(cy + dy * f0);
        Colour f, w;
        if (!pixels.Mean(true, y, Near(cx + kFieldFrom * f0), Near(cx + kFieldTo * f0), f) ||
            !pixels.Mean(true, y, Near(cx + kWoodFrom * f0), Near(cx + kWoodTo * f0), w)) {
            continue;
        }
        const EdgeProfile profile(pixels, true, y, f, w);
        if (!profile.Contrasted()) continue;
        double left = 0, right = 0;
        if (!profile.Edge(Near(cx + kLeftStart * f0), Near(cx + kLeftEnd * f0), -1, left) ||
            !profile.Edge(Near(cx + kRightStart * f0), Near(cx + kRightEnd * f0), 1, right)) {
            continue;
        }
        widths.push_back(right - left);
        lefts.push_back(left);
        if (!sampled) {
            field = f;
            wood = w;
            sampled = true;
        }
    }
    double width = 0, left = 0;
    const double fieldWidth = kFieldRight - kFieldLeft;
    if (!Agreed(widths, kRowAgreement * fieldWidth * f0, width) || !Agreed(lefts, 1.5, left)) return false;
    double factor = width / kFieldWidthRead;
    if (factor < f0 * kLeastOfGuess || factor > f0 * kMostOfGuess) return false;
    // Within what the edges can tell of a scale browsers use, it is that one.
    for (const double listed : kDisplayScales) {
        if (std::fabs(factor / listed - 1.0) <= kListedReach) factor = listed;
    }
    if (std::fabs(factor - 1.0) <= kListedReach) factor = 1.0;
    // Below 100 % the page is not read (kDisplayScales).
    if (factor < 1.0) return false;

    // The top edge, on columns between the left edge and the ring, against
    // the wood and field the rows saw.
    std::vector<double> tops;
    for (const int32_t dx : kEdgeColumns) {
        const EdgeProfile profile(pixels, false, Near(cx + dx * f0), field, wood);
        double top = 0;
        if (profile.Edge(Near(cy + kTopStart * f0), Near(cy + kTopEnd * f0), -1, top)) tops.push_back(top);
    }
    double top = 0;
    if (!Agreed(tops, 1.5, top)) return false;

    // The edges lie on the page's pixel boundaries: the 100 % grid starts
    // where they do, a whole number of pixels before; then fitted on the
    // anchor where the guess saw it.
    const DisplayScale edges{factor, Wrap(left, factor), Wrap(top, factor)};
    measured =
        FitGridPhase(captured, templates, edges, anchorTemplate, Point{Near(cx), Near(cy)}, kFineStep, kFineSteps);
    measured.originX = Wrap(measured.originX, factor);
    measured.originY = Wrap(measured.originY, factor);
    // 100 % on the page's own pixels is exactly today's pixels.
    auto onGrid = [](double origin) { return origin <= kFineStep || origin >= 1.0 - kFineStep; };
    if (factor == 1.0 && onGrid(measured.originX) && onGrid(measured.originY)) measured = DisplayScale{};
    return true;
}

DisplayScale FitGridPhase(const Frame& captured, TemplateSet& templates, const DisplayScale& start, int templateId,
                          Point at, double step, int steps) {
    const CxImage& templ = templates.Picture(templateId);
    if (templ.Width() == 0 || templ.Height() == 0) return start;
    double mean = 0;
    return BestPhase(captured, templ, at, start.factor, kFitMargin + 1, start, mean, [&](auto try_) {
        for (int j = -steps; j <= steps; ++j) {
            for (int i = -steps; i <= steps; ++i) {
                try_(DisplayScale{start.factor, start.originX + i * step, start.originY + j * step});
            }
        }
    });
}

Rect ScaleDetectionReach(const Rect& rect) {
    const double largest = kLargestDisplayScale;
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
        fingerprint = Fingerprint(fingerprint, RowsOf(templates_.Picture(number)));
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
    if (DetectDisplayScale(captured, templates_, rect, scale)) return true;
    inVain_[next_] = InVain{rect, fingerprint};
    next_ = (next_ + 1) % kRemembered;
    if (used_ < kRemembered) ++used_;
    return false;
}

bool DetectDisplayScale(const Frame& captured, TemplateSet& templates, const Rect& rect, DisplayScale& scale,
                        std::span<const double> scales) {
    const int anchors[] = {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC, res::kFrameCorner};
    const CxImage* pictures[4];
    for (int i = 0; i < 4; ++i) pictures[i] = &templates.Picture(anchors[i]);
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
            if (!BestMatch(region, *pictures[i], limit * kUnfittedSlack, c)) continue;
            const Point at = DisplayScale{factor, 0.0, 0.0}.ToCapture(
                Point{origin.x + c.centre.x, origin.y + c.centre.y});
            double mean = 0;
            const DisplayScale fitted = FitPhase(captured, factor, *pictures[i], at, mean);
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
