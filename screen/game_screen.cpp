#include "screen/game_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/scale_detection.h"
#include "screen/template_match.h"

namespace tw {
namespace {

// Capture pixels around a side-bar mark found at 100 % that are searched for
// the mark at the other scales: the mark enlarged to 200 % and its phase.
constexpr int32_t kMarkRecheckReach = 40;
// 100 % pixels around where a game found at its first guess lies at the
// measured scale that are searched for it again.
constexpr int32_t kMeasuredReach = 25;
// A measured factor this close to the one the game was found at (a share of
// it: what the measurement itself may be off by) leaves the scale as it is,
// a scale a browser uses with its phase fitted. A game found by the exact
// 100 % search stays at 100 % unless the measurement is clearly another
// scale: with a look of other colours and grain the edges read up to a few
// parts in a thousand off.
constexpr double kSameFactor = 0.0006;
constexpr double kSameAsNative = 0.01;
// The Points label is searched as the counter reader does; its grid phase
// is fitted within a quarter capture pixel either way in sixteenths, on
// capture pixels this far (100 % pixels) around the panel.
constexpr int32_t kLabelTolerance = 8;
constexpr double kLabelFitStep = 0.0625;
constexpr int kLabelFitSteps = 4;
constexpr int32_t kLabelFitReach = 12;

bool SameScale(const DisplayScale& measured, const DisplayScale& guess) {
    return std::fabs(measured.factor / guess.factor - 1.0) <= (guess.IsNative() ? kSameAsNative : kSameFactor);
}

}  // namespace

GameScreen::GameScreen(const Desktop& desktop)
    : windows_(desktop.windows),
      bitmaps_(desktop.bitmaps),
      templates_(desktop.bitmaps),
      mouse_(desktop.windows, desktop.input, desktop.clock),
      finder_(desktop.windows),
      locator_(desktop.windows, desktop.clock, templates_),
      reader_(templates_),
      counter_(desktop.bitmaps, templates_, desktop.shell.ModulePath()),
      scaleDetector_(templates_),
      frame_(desktop.bitmaps),
      watch_(desktop.bitmaps),
      counterFrame_(desktop.bitmaps) {}

bool GameScreen::IsAreaInForeground() const { return IsAreaLocated() && windows_.ForegroundWindow() == GameWindow(); }

GameLocation GameScreen::Where() const {
    GameLocation where;
    where.window = GameWindow();
    where.confirmedWindow = finder_.Confirmed();
    if (where.window != 0) where.anchor = locator_.Anchor();
    where.scale = locator_.Scale();
    where.searchPhase = locator_.SearchPhase();
    where.zoomResetPending = locator_.IsZoomResetPending();
    return where;
}

bool GameScreen::IsZoomResetDue() const {
    // The keys go to whichever window is in front: only to the game's.
    return locator_.IsZoomResetDue() && IsWindowFound() && windows_.ForegroundWindow() == GameWindow();
}

void GameScreen::BringToFront() const { windows_.SetForegroundWindow(GameWindow()); }

bool GameScreen::FindGameWindow() {
    // The finder looks at the screen, so the anchor goes in capture pixels.
    std::optional<Point> anchor = locator_.Anchor();
    if (anchor) anchor = locator_.Scale().ToCapture(*anchor);
    return finder_.Find(anchor) != 0;
}

bool GameScreen::LocateGameArea(bool forReading) {
    if (mouse_.IsMouseButtonDown()) return locator_.IsLocated();
    ++locations_;
    if (!FindGameWindow()) {
        locator_.Lose();
        return false;
    }
    const WindowId window = GameWindow();
    const AreaSearch search = locator_.NextSearch(window);
    // Only what this cycle reads is captured: while locked, what a game
    // anchored anywhere in the search square shows; while searching, the
    // phase's part of the window. The old capture goes before the new one is
    // taken, into the memory the old one was read into.
    Rect part = SearchReach(search.rect);
    if (forReading && locator_.IsLocated()) part = Union(part, ReadReach(search.rect));
    // Other scales only in the rounds planned for them, and only when 100 %
    // finds nothing. Where the game lies at another scale is not known yet,
    // so such a round's capture holds the phase's rectangle and all that a
    // game anchored in it shows around its anchor at the largest scale: one
    // capture for both searches.
    const bool otherScales = forReading && locator_.Scale().IsNative() && search.otherScales;
    if (otherScales) part = Union(part, ScaleDetectionReach(search.rect));
    // At another display scale the parts are in 100 % pixels: the capture
    // pixels under them are taken and resampled.
    frame_ = CaptureFrameAtScale(windows_, bitmaps_, window, part, locator_.Scale(), std::move(frame_));
    frame_.Recolour(locator_.Drift());
    AreaFound found = locator_.Search(frame_, search);
    // A check leaves the last reading as it was.
    if (!forReading) return found.located;
    AreaSearch used = search;  // the search that found the game
    if (!found.located && otherScales) {
        DisplayScale detected;
        if (scaleDetector_.Detect(frame_, search.rect, detected)) {
            locator_.SetScale(detected);
            const Frame around = std::move(frame_);
            frame_ = ResamplePart(around, detected, WholePixelsIn(around.Part(), detected));
            used = locator_.AtScale(search);
            found = locator_.Search(frame_, used);
            if (!found.located) locator_.SetScale(DisplayScale{});
        }
    }
    // A side bar shown at a larger scale passes the 100 % search too (its
    // mark is a plain stroke, its surroundings plain patches), and the game
    // would then be read at the wrong place. Shrunk from a scale above the
    // game's a mark never fits, so a game truly at 100 % keeps its location;
    // this costs one look around a newly found mark.
    if (found.located && !found.frameCorner && !search.aroundLastMatch && locator_.Scale().IsNative()) {
        Frame whole = CaptureFrame(windows_, bitmaps_, window);
        const Point a = *locator_.Anchor();
        const Rect around{a.x - kMarkRecheckReach, a.y - kMarkRecheckReach, a.x + kMarkRecheckReach,
                          a.y + kMarkRecheckReach};
        DisplayScale detected;
        if (DetectDisplayScale(whole, templates_, around, detected)) {
            Frame scaled = ResampleFrame(std::move(whole), detected);
            scaled.Recolour(locator_.Drift());
            locator_.SetScale(detected);
            const AreaSearch atScale = locator_.AtScale(search);
            const AreaFound again = locator_.Search(scaled, atScale);
            if (again.located) {
                frame_ = std::move(scaled);
                found = again;
                used = atScale;
            } else {
                locator_.SetScale(DisplayScale{});
                found = locator_.Search(frame_, search);
            }
        }
    }
    // Newly found: the scale it was found at is a first guess (or the one
    // remembered for the window); it is measured on the game itself.
    if (found.located && !search.aroundLastMatch) MeasureScale(window, used, found);
    // Newly found: the drift left on the game's pixels is measured on the
    // anchor once, then undone on this frame and every later capture.
    if (found.located && !search.aroundLastMatch) frame_.Recolour(locator_.EstimateDrift(frame_));
    reader_.NoteLocation(found.frameCorner, found.leftThird);
    if (found.located) {
        Calibrate();
        // Just found by a search of one part of the window: the game itself
        // is taken now.
        const Point anchor = *locator_.Anchor();
        const Rect game = ReadReach(Rect{anchor.x, anchor.y, anchor.x, anchor.y});
        if (!frame_.Covers(game)) {
            frame_ = CaptureFrameAtScale(windows_, bitmaps_, window, game, locator_.Scale(), std::move(frame_));
            frame_.Recolour(locator_.Drift());
        }
    }
    return found.located;
}

void GameScreen::MeasureScale(WindowId window, const AreaSearch& used, AreaFound& found) {
    const DisplayScale guess = locator_.Scale();
    const Point anchor = *locator_.Anchor();
    const Frame native = CaptureFrame(windows_, bitmaps_, window, ScaleMeasurementReach(guess, anchor));
    DisplayScale measured;
    if (!MeasureDisplayScale(native, templates_, guess, anchor, locator_.AnchorTemplate(), measured)) return;
    if (SameScale(measured, guess)) return;
    Rect windowRect{};
    windows_.WindowRect(window, windowRect);
    const Point near = measured.FromCapture(guess.ToCapture(anchor));
    const AreaSearch again{Rect{near.x - kMeasuredReach, near.y - kMeasuredReach, near.x + kMeasuredReach,
                                near.y + kMeasuredReach},
                           measured.Length(windowRect.right - windowRect.left, measured.originX), false};
    locator_.SetScale(measured);
    Frame scaled = CaptureFrameAtScale(windows_, bitmaps_, window, SearchReach(again.rect), measured, Frame(bitmaps_));
    scaled.Recolour(locator_.Drift());
    const AreaFound refound = locator_.Search(scaled, again);
    if (refound.located) {
        frame_ = std::move(scaled);
        found = refound;
        return;
    }
    locator_.SetScale(guess);
    found = locator_.Search(frame_, used);
}

Rect GameScreen::ReadReach(const Rect& anchors) {
    return Union(BoardReader::ReadReach(anchors), CounterReader::ReadReach(BoardReader::ResultsPanelReach(anchors)));
}

void GameScreen::Calibrate() {
    if (const std::optional<Point> anchor = locator_.Anchor()) reader_.Calibrate(*anchor);
}

const Reading& GameScreen::ReadScreen() {
    reader_.StartCycle();
    const bool located = LocateGameArea();
    ReadLocated(located);
    return Finish(reader_.Amend());
}

void GameScreen::ReadLocated(bool located) {
    const std::optional<Point> anchor = locator_.Anchor();
    if (!located || !anchor) {
        reader_.ReadNothing();
    } else if (mouse_.IsMouseButtonDown()) {
        reader_.ReadNothingNew();
    } else {
        reader_.Read(frame_, *anchor);
    }
}

const Reading& GameScreen::SearchAndRead(bool& located) {
    reader_.StartCycle();
    located = LocateGameArea();
    if (located && !mouse_.IsMouseButtonDown() && !FindGameWindow()) {
        locator_.Lose();
        located = false;
    }
    ReadLocated(located);
    return Finish(reader_.Amend());
}

const Reading& GameScreen::Finish(Reading& reading) {
    reading.where = Where();
    reading.inForeground = IsAreaInForeground();
    reading.frame = &frame_;
    if (reading.state[pos::ResultsPanel] == 'X') {
        // Tokens first: each number's rectangle is outlined as it is read.
        if (!shownResults_) {
            ResultsNumbers numbers;
            numbers.tokensWon = ReadTokensWon();
            numbers.finalScore = ReadFinalScore();
            shownResults_ = numbers;
        }
    } else if (reading.inForeground) {
        shownResults_.reset();
    }
    reading.results = reading.state[pos::ResultsPanel] == 'X' ? shownResults_ : std::nullopt;
    return reading;
}

const Frame& GameScreen::WatchPart(const Rect& part) {
    const WindowId window = GameWindow();
    if (window != 0 && IsAreaLocated()) {
        watch_ = CaptureFrameAtScale(windows_, bitmaps_, window, part, locator_.Scale(), std::move(watch_));
        watch_.Recolour(locator_.Drift());
    }
    return watch_;
}

const Frame& GameScreen::CounterFrame() {
    const DisplayScale& scale = locator_.Scale();
    const WindowId window = GameWindow();
    if (scale.IsNative() || window == 0 || !frame_.HasPicture()) return frame_;
    if (counterFrameOf_ == locations_) return counterFrame_.HasPicture() ? counterFrame_ : frame_;
    counterFrameOf_ = locations_;
    counterFrame_ = Frame(bitmaps_);
    const Rect panel = LastReading().regions.rows[pos::ResultsPanel];
    Point label;
    if (!FindTemplate(frame_, templates_, res::kPointsLabel, panel, kLabelTolerance, label)) return frame_;
    const Rect reach = CounterReader::ReadReach(panel);
    const Rect under = scale.ToCapture(reach);
    const auto margin = static_cast<int32_t>(std::ceil(kLabelFitReach * scale.factor)) + 2;
    const Frame native = CaptureFrame(windows_, bitmaps_, window,
                                      Rect{under.left - margin, under.top - margin, under.right + margin,
                                           under.bottom + margin});
    const DisplayScale fitted = FitGridPhase(native, templates_, scale, res::kPointsLabel, scale.ToCapture(label),
                                             kLabelFitStep, kLabelFitSteps);
    counterFrame_ = ResamplePart(native, fitted, reach);
    counterFrame_.Recolour(locator_.Drift());
    return counterFrame_.HasPicture() ? counterFrame_ : frame_;
}

int32_t GameScreen::ReadTokensWon() { return counter_.ReadTokensWon(CounterFrame(), LastReading().regions.rows[pos::ResultsPanel]); }

int32_t GameScreen::ReadFinalScore() { return counter_.ReadFinalScore(CounterFrame(), LastReading().regions.rows[pos::ResultsPanel]); }

}  // namespace tw
