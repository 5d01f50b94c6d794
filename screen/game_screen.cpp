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
    frame_ = CaptureFrame(windows_, bitmaps_, window, part, std::move(frame_));
    const AreaFound found = locator_.Search(frame_, search);
    // A check leaves the last reading as it was.
    if (!forReading) return found.located;
    reader_.NoteLocation(found.frameCorner, found.leftThird);
    if (found.located) {
        Calibrate();
        // Just found by a search of one part of the window: the game itself
        // is taken now.
        const Point anchor = locator_.Anchor();
        const Rect game = ReadReach(Rect{anchor.x, anchor.y, anchor.x, anchor.y});
        if (!frame_.Covers(game)) {
            frame_ = CaptureFrame(windows_, bitmaps_, window, game, std::move(frame_));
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

int32_t GameScreen::ReadTokensWon() { return counter_.ReadTokensWon(frame_, Regions().rows[pos::ResultsPanel]); }

int32_t GameScreen::ReadFinalScore() { return counter_.ReadFinalScore(frame_, Regions().rows[pos::ResultsPanel]); }

}  // namespace tw
