#include "screen/game_screen.h"

#include <utility>

#include "screen/resample.h"
#include "screen/scale_detection.h"

namespace tw {

GameScreen::GameScreen(const Desktop& desktop)
    : windows_(desktop.windows),
      bitmaps_(desktop.bitmaps),
      mouse_(desktop.windows, desktop.input, desktop.clock),
      finder_(desktop.windows),
      locator_(desktop.windows, desktop.input, desktop.clock),
      reader_(desktop.bitmaps),
      counter_(desktop.bitmaps, desktop.shell.ModulePath()),
      frame_(desktop.bitmaps) {}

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

bool GameScreen::LocateGameArea() {
    if (mouse_.IsMouseButtonDown()) return locator_.IsLocated();
    if (!FindGameWindow()) {
        locator_.Lose();
        return false;
    }
    const WindowId window = GameWindow();
    const AreaSearch search = locator_.NextSearch(window);
    // The old capture goes before the new one is taken.
    frame_ = Frame(bitmaps_);
    Frame captured = CaptureFrame(windows_, bitmaps_, window);
    AreaFound found;
    if (!locator_.Scale().IsNative()) {
        frame_ = ResampleFrame(std::move(captured), locator_.Scale());
        found = locator_.Search(frame_, search);
    } else {
        // At 100 % exactly as ever; other scales only in the rounds planned
        // for them, and only when 100 % finds nothing.
        found = locator_.Search(captured, search);
        DisplayScale detected;
        if (!found.located && search.otherScales && DetectDisplayScale(captured, search.rect, detected)) {
            locator_.SetScale(detected);
            frame_ = ResampleFrame(std::move(captured), detected);
            found = locator_.Search(frame_, locator_.AtScale(search));
            if (!found.located) locator_.SetScale(DisplayScale{});
        } else {
            frame_ = std::move(captured);
        }
    }
    reader_.NoteLocation(found.frameCorner, found.leftThird);
    if (found.located) Calibrate();
    return found.located;
}

void GameScreen::Calibrate() { reader_.Calibrate(locator_.Anchor()); }

const Reading& GameScreen::ReadScreen() {
    reader_.StartCycle();
    if (!LocateGameArea()) return reader_.ReadNothing();
    if (mouse_.IsMouseButtonDown()) return reader_.ReadNothingNew();
    return reader_.Read(frame_, locator_.Anchor());
}

int32_t GameScreen::ReadTokensWon() { return counter_.ReadTokensWon(frame_, Regions().rows[pos::ResultsPanel]); }

int32_t GameScreen::ReadFinalScore() { return counter_.ReadFinalScore(frame_, Regions().rows[pos::ResultsPanel]); }

}  // namespace tw
