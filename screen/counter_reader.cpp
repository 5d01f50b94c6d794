#include "screen/counter_reader.h"

#include <utility>

#include "screen/capture.h"
#include "screen/resources.h"
#include "screen/template_match.h"

namespace tw {
namespace {

constexpr int32_t kDigitStyle = 2002;
constexpr ColourRef kInk = 0x000000;
constexpr ColourRef kPaper = 0xFFFFFF;
constexpr int kInkTolerance = 25;
constexpr int32_t kGap = 1;
// The Points label is searched closely: within what undoing a colour drift
// leaves (a level or two; up to the shift where it clamped black or white).
constexpr int32_t kLabelTolerance = 8;

struct Offsets {
    int32_t left, top, right, bottom;
};
// Distances from the label position: a label at (100, 200) puts this rectangle at (152, 298) to
// (206, 311).
constexpr Offsets kTokens{52, 98, 106, 111};
constexpr Offsets kTokensSecond{49, 67, 106, 80};
constexpr Offsets kScore{52, 37, 105, 51};

Rect At(Point label, Offsets o) { return {label.x + o.left, label.y + o.top, label.x + o.right, label.y + o.bottom}; }

// The numbers' rectangles for any label inside `labels`.
Rect Spread(const Rect& labels, Offsets o) {
    // The distances are fixed, so the rectangles of the two extreme corners enclose those of every
    // label between them.
    return Union(At({labels.left, labels.top}, o), At({labels.right, labels.bottom}, o));
}

}  // namespace

CounterReader::CounterReader(BitmapPort& bitmaps, TemplateSet& templates, std::string modulePath)
    : bitmaps_(bitmaps), templates_(templates), recogniser_(std::move(modulePath)) {}

Rect CounterReader::ReadReach(const Rect& resultsPanels) {
    // Starts from the panels themselves because the label search looks there.
    Rect reach = resultsPanels;
    for (const Offsets& o : {kTokens, kTokensSecond, kScore}) reach = Union(reach, Spread(resultsPanels, o));
    return reach;
}

int32_t CounterReader::ReadNumber(const Frame& frame, const Rect& r) {
    // The outline goes onto the screen: capture pixels.
    OutlineRegion(bitmaps_, frame.Window(), frame.Scale().ToCapture(r));
    recogniser_.Attach(frame, kDigitStyle);
    const std::string text =
        recogniser_.ReadText(r.left, r.top, r.right, r.bottom, kInk, kPaper, false, kInkTolerance, kGap, true);
    return TextRecog::ToNumber(text);
}

int32_t CounterReader::ReadTokensWon(const Frame& frame, const Rect& resultsPanel) {
    Point label;
    if (!FindTemplate(frame, templates_, res::kPointsLabel, resultsPanel, kLabelTolerance, label)) return 0;
    int32_t tokens = ReadNumber(frame, At(label, kTokens));
    if (tokens == 0) tokens = ReadNumber(frame, At(label, kTokensSecond));
    return tokens;
}

int32_t CounterReader::ReadFinalScore(const Frame& frame, const Rect& resultsPanel) {
    Point label;
    if (!FindTemplate(frame, templates_, res::kPointsLabel, resultsPanel, kLabelTolerance, label)) return 0;
    return ReadNumber(frame, At(label, kScore));
}

}  // namespace tw
