// Reading the final score and the tokens won off the game's results panel,
// at fixed offsets from its Points label.
#include "screen/text_recog.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/outline.h"
#include "screen/template_match.h"
#include "screen/resources.h"

namespace tw {
namespace {

constexpr int32_t kDigitStyle = 2002;
constexpr ColourRef kInk = 0x000000;
constexpr ColourRef kPaper = 0xFFFFFF;
constexpr int kInkTolerance = 25;
constexpr int32_t kGap = 1;

struct Offsets {
    int32_t left, top, right, bottom;
};
// Added to the label position by At. With kScore, a label at (200, 300) gives the rectangle (252,
// 337) to (305, 351).
constexpr Offsets kTokens{52, 98, 106, 111};
constexpr Offsets kTokensSecond{49, 67, 106, 80};
constexpr Offsets kScore{52, 37, 105, 51};

Rect At(Point label, Offsets o) { return {label.x + o.left, label.y + o.top, label.x + o.right, label.y + o.bottom}; }

int32_t ReadNumber(TextRecog& recogniser, WindowId window, const Rect& r) {
    OutlineRegion(window, r);
    // Attach comes before ReadText because it gives the recogniser the window and digit style to
    // work with.
    recogniser.Attach(window, kDigitStyle);
    const std::string text =
        recogniser.ReadText(r.left, r.top, r.right, r.bottom, kInk, kPaper, false, kInkTolerance, kGap, true);
    return TextRecog::ToNumber(text);
}

}  // namespace

int32_t GameScreen::ReadTokensWon() {
    Point label;
    if (!FindTemplate(window_, res::kPointsLabel, regions_.rows[pos::ResultsPanel], label)) return 0;
    int32_t tokens = ReadNumber(*recogniser_, window_, At(label, kTokens));
    // 0 stands both for a number read as zero and for no number, so either one leads to the second
    // rectangle.
    if (tokens == 0) tokens = ReadNumber(*recogniser_, window_, At(label, kTokensSecond));
    return tokens;
}

int32_t GameScreen::ReadFinalScore() {
    Point label;
    // Without the label there is no anchor for the rectangle, so the method returns before
    // anything is outlined or read.
    if (!FindTemplate(window_, res::kPointsLabel, regions_.rows[pos::ResultsPanel], label)) return 0;
    return ReadNumber(*recogniser_, window_, At(label, kScore));
}

}  // namespace tw
