// The practice board: a look-alike of the game in a browser-like page, for
// testing the assistant without the real site. It draws its page into a
// canvas and takes clicks in page pixels; every click is logged with what it
// hit.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/geometry.h"
#include "tools/artwork/colours.h"
#include "tools/artwork/noise.h"
#include "tools/practice_board/board_game.h"
#include "tools/practice_board/board_options.h"
#include "tools/practice_board/click_record.h"

namespace tw::board {

// A template the current screen shows, with the centre a search reports
// for it (page pixels) and the colour tolerance the assistant searches with.
struct ShownTemplate {
    int number = 0;
    Point centre;
    int tolerance = 0;
};

class PracticeBoard {
public:
    explicit PracticeBoard(const PracticeBoardOptions& options = {});

    const PracticeBoardOptions& Options() const { return options_; }
    // Changes what is drawn (and the ring's behaviour for the marker lamp);
    // the game's rules and state stay. A changed seed has no effect.
    void SetOptions(const PracticeBoardOptions& options);

    // The game's anchor point in page pixels.
    Point AnchorPoint() const { return anchor_; }
    // Page pixels of a point given relative to the anchor, and back.
    Point ToPage(Point game) const { return Point{anchor_.x + game.x, anchor_.y + game.y}; }
    Point ToGame(Point page) const { return Point{page.x - anchor_.x, page.y - anchor_.y}; }

    // The board's clock (milliseconds, any origin), told by its host before
    // a click and before the page is shown: with a show delay the page shows
    // the changes that are due by then (and the animation's frame).
    void SetTime(uint32_t nowMs);
    // Changes made but not shown yet.
    bool ChangesPending() const { return !pending_.empty(); }

    // The page as it looks now, at 100 %.
    const Canvas& Picture();
    // The page as the browser shows it: Picture() at the display scale,
    // smoothed (the same pixels at scale 1).
    const Canvas& Shown();
    // The shown rectangle (right and bottom exclusive) that the last Shown()
    // which met a changed page brought up to date: the whole page the first
    // time, empty when the page had not changed.
    Rect LastShownChange() const { return shownChange_; }
    // The page pixel under a shown pixel, and the shown pixel at the centre of
    // a page pixel.
    Point ShownToPage(Point shown) const;
    Point PageToShown(Point page) const;

    // A primary-button click at a page point.
    ClickRecord Click(Point page);
    const std::vector<ClickRecord>& ClickLog() const { return log_; }
    // Called with every click as it is logged.
    void SetClickListener(std::function<void(const ClickRecord&)> listener) { listener_ = std::move(listener); }

    // The player waited too long: like the game's shot clock, the shooter's
    // ball is spent (a shot into nothing) and the next one comes up. False
    // when no game is being played.
    bool LoseTurn();

    // The game as it stands (clicks act on it at once); the page may show it
    // later (ShownGame).
    const BoardGame& Game() const { return game_; }
    const BoardGame& ShownGame() const { return pending_.empty() ? game_ : shownGame_; }
    // Changes the game directly (test setup); the picture follows.
    void ChangeGame(const std::function<void(BoardGame&)>& change);

    // The 23-character screen state a detecting read of the current screen
    // should produce: 'X' at 12 (OK button), 13 (PLAY button), 18 (results
    // panel, or a side-bar mark beside the frame), 19 (lit rust marker) and 20
    // (ball colour 3 or 6 within 15 per channel in the colour zone), '.'
    // elsewhere.
    std::string ExpectedStateString();
    // Templates the current screen shows.
    std::vector<ShownTemplate> ShownTemplates() const;

    // Page points of the things a player clicks.
    Point SlotPoint(int slot) const;
    Point ShooterPoint() const;
    Point OkButtonPoint() const;
    Point PlayButtonPoint() const;

private:
    ClickTarget HitTest(Point game, int& slot) const;
    // The game changed at `now_`: shown at once, or queued for later.
    void Changed(bool shot, Point aimGame);
    // Draws the front change's animation over the picture of the shown game.
    Canvas RenderLive() const;
    uint32_t AnimationFrame() const;

    struct PendingChange {
        uint32_t madeMs = 0;
        uint32_t dueMs = 0;
        BoardGame after;
        bool shot = false;
        Point aim;  // game pixels
    };

    PracticeBoardOptions options_;
    Point anchor_;
    BoardGame game_;
    Canvas picture_;
    Canvas shown_;
    Canvas shownPage_;  // the page shown_ shows
    Rect shownChange_{};
    bool dirty_ = true;
    bool shownDirty_ = true;
    std::vector<ClickRecord> log_;
    uint32_t now_ = 0;
    BoardGame shownGame_;  // what the page shows while changes are pending
    std::deque<PendingChange> pending_;
    art::Prng delays_;
    uint32_t drawnFrame_ = 0;
    std::function<void(const ClickRecord&)> listener_;
};

// Ends the board's first game at once, showing its results panel
// (Phase::Results), and then goes on to the lobby (Phase::Lobby); a board
// starts on the playing screen (Phase::Playing: nothing to do).
void GoToPhase(PracticeBoard& board, Phase phase);

}  // namespace tw::board
