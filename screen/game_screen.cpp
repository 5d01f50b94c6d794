#include "screen/game_screen.h"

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

bool GameScreen::FindGameWindow() { return finder_.Find(locator_.Anchor()) != 0; }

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
    frame_ = CaptureFrame(windows_, bitmaps_, window);
    const AreaFound found = locator_.Search(frame_, search);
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
