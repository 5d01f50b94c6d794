#include "screen/game_screen.h"

#include <utility>

#include "screen/resample.h"
#include "screen/scale_detection.h"

namespace tw {
namespace {

// Capture pixels around a side-bar mark found at 100 % that are searched for
// the mark at the other scales: the mark enlarged to 200 % and its phase.
constexpr int32_t kMarkRecheckReach = 40;

}  // namespace

GameScreen::GameScreen(const Desktop& desktop)
    : windows_(desktop.windows),
      bitmaps_(desktop.bitmaps),
      templates_(desktop.bitmaps),
      mouse_(desktop.windows, desktop.input, desktop.clock),
      finder_(desktop.windows),
      locator_(desktop.windows, desktop.input, desktop.clock, templates_),
      reader_(templates_),
      counter_(desktop.bitmaps, desktop.shell.ModulePath()),
      frame_(desktop.bitmaps),
      watch_(desktop.bitmaps) {}

bool GameScreen::IsAreaLocated() const {
    const Point anchor = locator_.Anchor();
    return IsWindowFound() && anchor.x != 0 && anchor.y != 0;
}

bool GameScreen::IsAreaInForeground() const { return IsAreaLocated() && windows_.ForegroundWindow() == GameWindow(); }

void GameScreen::BringToFront() const { windows_.SetForegroundWindow(GameWindow()); }

bool GameScreen::FindGameWindow() {
    // The finder looks at the screen, so the anchor goes in capture pixels.
    const Point anchor = locator_.Anchor();
    const bool none = anchor.x == 0 && anchor.y == 0;
    return finder_.Find(none ? anchor : locator_.Scale().ToCapture(anchor)) != 0;
}

bool GameScreen::LocateGameArea(bool forReading) {
    if (mouse_.IsMouseButtonDown()) return locator_.IsLocated();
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
    if (!found.located && otherScales) {
        DisplayScale detected;
        if (scaleDetector_.Detect(frame_, search.rect, detected)) {
            locator_.SetScale(detected);
            const Frame around = std::move(frame_);
            frame_ = ResamplePart(around, detected, WholePixelsIn(around.Part(), detected));
            found = locator_.Search(frame_, locator_.AtScale(search));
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
        const Point a = locator_.Anchor();
        const Rect around{a.x - kMarkRecheckReach, a.y - kMarkRecheckReach, a.x + kMarkRecheckReach,
                          a.y + kMarkRecheckReach};
        DisplayScale detected;
        if (DetectDisplayScale(whole, around, detected)) {
            Frame scaled = ResampleFrame(std::move(whole), detected);
            scaled.Recolour(locator_.Drift());
            locator_.SetScale(detected);
            const AreaFound again = locator_.Search(scaled, locator_.AtScale(search));
            if (again.located) {
                frame_ = std::move(scaled);
                found = again;
            } else {
                locator_.SetScale(DisplayScale{});
                found = locator_.Search(frame_, search);
            }
        }
    }
    // Newly found: the drift left on the game's pixels is measured on the
    // anchor once, then undone on this frame and every later capture.
    if (found.located && !search.aroundLastMatch) frame_.Recolour(locator_.EstimateDrift(frame_));
    reader_.NoteLocation(found.frameCorner, found.leftThird);
    if (found.located) {
        Calibrate();
        // Just found by a search of one part of the window: the game itself
        // is taken now.
        const Point anchor = locator_.Anchor();
        const Rect game = ReadReach(Rect{anchor.x, anchor.y, anchor.x, anchor.y});
        if (!frame_.Covers(game)) {
            frame_ = CaptureFrameAtScale(windows_, bitmaps_, window, game, locator_.Scale(), std::move(frame_));
            frame_.Recolour(locator_.Drift());
        }
    }
    return found.located;
}

Rect GameScreen::ReadReach(const Rect& anchors) {
    return Union(BoardReader::ReadReach(anchors), CounterReader::ReadReach(BoardReader::ResultsPanelReach(anchors)));
}

void GameScreen::Calibrate() { reader_.Calibrate(locator_.Anchor()); }

const Reading& GameScreen::ReadScreen() {
    reader_.StartCycle();
    if (!LocateGameArea()) return reader_.ReadNothing();
    if (mouse_.IsMouseButtonDown()) return reader_.ReadNothingNew();
    return reader_.Read(frame_, locator_.Anchor());
}

const Reading& GameScreen::SearchAndRead(bool& located) {
    reader_.StartCycle();
    located = LocateGameArea();
    if (located && !mouse_.IsMouseButtonDown() && !FindGameWindow()) {
        locator_.Lose();
        located = false;
    }
    if (!located) return reader_.ReadNothing();
    if (mouse_.IsMouseButtonDown()) return reader_.ReadNothingNew();
    return reader_.Read(frame_, locator_.Anchor());
}

const Frame& GameScreen::WatchPart(const Rect& part) {
    const WindowId window = GameWindow();
    if (window != 0 && IsAreaLocated()) {
        watch_ = CaptureFrameAtScale(windows_, bitmaps_, window, part, locator_.Scale(), std::move(watch_));
        watch_.Recolour(locator_.Drift());
    }
    return watch_;
}

int32_t GameScreen::ReadTokensWon() { return counter_.ReadTokensWon(frame_, Regions().rows[pos::ResultsPanel]); }

int32_t GameScreen::ReadFinalScore() { return counter_.ReadFinalScore(frame_, Regions().rows[pos::ResultsPanel]); }

}  // namespace tw
