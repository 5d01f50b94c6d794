// The screen reader: finds the window that shows the game, locates the game
// area inside it, reads the board from one capture per cycle and performs the
// action lists on it. Behind this face it is made of four parts, each with its
// own state: the window finder (which window), the area locator (where in
// it), the board reader (what it shows, kept in the Reading) and the counter
// reader (the results panel's numbers). Main thread only.
//
// One cycle, as the control loop runs it:
//   const Reading& reading = screen.ReadScreen();   // locate + capture a Frame + read it
//   statistics.UpdateGameStatistics(reading);       // the panel's numbers are in the reading
//   ActionList actions = engine.Decide(reading.state, reading.board);
//   screen.ExecuteActions(actions, engine.AimPoint(), pace, keepGoing);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "platform/desktop.h"
#include "platform/mouse_input.h"
#include "screen/actions.h"
#include "screen/area_locator.h"
#include "screen/board_reader.h"
#include "screen/capture.h"
#include "screen/counter_reader.h"
#include "screen/reading.h"
#include "screen/scale_detection.h"
#include "screen/window_finder.h"

namespace tw {

// Why an action list stopped before a press (None: every press was made).
enum class PressRefusal {
    None,
    Stopped,        // the caller no longer wants to go on
    NotInFront,     // the game window is not the foreground window
    WindowMoved,    // its rectangle is no longer the one the capture saw
    Covered,        // another window lies under the click point
    ButtonHeld,     // the player holds the mouse button
    CursorMoved,    // the cursor is no longer on the click point (the player's hand)
};
// A few words for the log.
const char* PressRefusalText(PressRefusal refusal);

class GameScreen {
public:
    // Uses the windows, bitmaps, input and clock ports; the program's path is
    // taken once from the shell port (for glyph learning).
    explicit GameScreen(const Desktop& desktop);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // ---- Queries ---------------------------------------------------------------
    bool IsWindowFound() const { return finder_.Window() != 0; }
    bool IsAreaLocated() const { return IsWindowFound() && locator_.IsLocated(); }
    bool IsAreaInForeground() const;
    void BringToFront() const;
    // Where the game is now (a reading holds where it was for its cycle).
    GameLocation Where() const;

    // The browser showing the game was taken and has been in front for long
    // enough: its page zoom is to be reset now (SendZoomReset, then
    // ZoomResetSent). The reader only says so; the control loop acts.
    bool IsZoomResetDue() const;
    void ZoomResetSent() { locator_.ZoomResetSent(); }

    // Records the assistant's own main window so that it is never taken for
    // the game window.
    void SetOwnMainWindow(WindowId window) { finder_.SetOwnMainWindow(window); }
    // Seeds the clicking hand's random generator (once, by the program).
    void SeedClicks(uint32_t seed) { mouse_.Seed(seed); }

    // ---- Window discovery and game-area location ------------------------------
    bool FindGameWindow();
    // One location step: finds the window, captures the part of it this step
    // reads into a new frame and searches one part of it. With `forReading`
    // the frame also holds what a read cycle on the located game reads;
    // without, only what the search needs: a check that the game is still
    // there, which leaves the last reading as it was.
    bool LocateGameArea(bool forReading = true);
    void Calibrate();

    // ---- One read cycle ----------------------------------------------------------
    // Locates the game area and reads the frame the location took. The reading
    // stays valid (and is refreshed in place) for the life of the screen
    // reader.
    const Reading& ReadScreen();
    // The cycle while the area is not located, saying whether it now is. A
    // search step that finds the game has taken the game's pixels too, so
    // its reading is the one a locked cycle right after it would give: the
    // window is confirmed at the found anchor as that cycle would, without
    // capturing and searching a second time.
    const Reading& SearchAndRead(bool& located);
    const Reading& LastReading() const { return reader_.Current(); }

    // ---- Action execution ----------------------------------------------------------
    // Clicks the reading's regions (buttons) or the aim point (shot), waiting
    // `paceMs` between two actions while dispatching messages; stops as soon
    // as `keepGoing` says no or the game is no longer in front. Just before
    // each press (the cursor already on the point) it checks again that the
    // caller goes on, the player holds no button, the game window is in
    // front, has the rectangle the capture saw and is the window under the
    // point; otherwise that press and
    // the rest of the list are left out, and the answer says why.
    PressRefusal ExecuteActions(const ActionList& actions, Point aim, uint32_t paceMs,
                                const std::function<bool()>& keepGoing);
    // What stands in the way of a press at `screen` on the game window now.
    PressRefusal CheckPress(Point screen) const;
    // Whether a shown top-level window other than the game's and other than
    // `ignored` (the program's own) lies above the game window over the part
    // of it a cycle reads: a notification over the shooter, say.
    bool IsReadRegionCovered(const std::vector<WindowId>& ignored) const;
    // Where the clicks on a button found at `button` (100 % pixels,
    // inclusive) go: the button itself, or at another display scale, where
    // it is placed to within about a pixel, a little inside its edges.
    static Rect ButtonClickArea(const Rect& button, const DisplayScale& scale);
    // True while clicks are held back: kFruitlessClickLimit button clicks,
    // or clicks while the results panel is shown, left the screen as it was
    // (an OK button that is not found and a fallback click that lands on the
    // panel would otherwise be repeated without end). Clicking goes on as
    // soon as the screen changes.
    bool IsClickingHeld() const { return clickingHeld_; }
    static constexpr int kFruitlessClickLimit = 2;

    // The templates every search of the location and the reading uses, read
    // once from the bitmap port (a look in front of it included).
    TemplateSet& Templates() { return templates_; }

    WindowId GameWindow() const { return finder_.Window(); }
    std::optional<Point> Anchor() const { return locator_.Anchor(); }
    // The capture the last location took (a reading holds the one it read).
    const Frame& LastFrame() const { return frame_; }
    // A capture of only `part` of the game window (100 % pixels, inclusive),
    // to watch a region between two read cycles; the last reading stays as
    // it was. Valid until the next call.
    const Frame& WatchPart(const Rect& part);
    // The part of the game window (game-window pixels, inclusive) that one
    // cycle reads, the counters included, for a game anchored anywhere in
    // `anchors`.
    static Rect ReadReach(const Rect& anchors);

private:
    // ---- Counter reading on the results panel, part of the read cycle --------------
    int32_t ReadTokensWon();
    int32_t ReadFinalScore();
    // What the cycle adds to the board reader's reading: where the game is
    // and, while the panel shows, its numbers.
    const Reading& Finish(Reading& reading);
    // The board reader's part of a cycle whose location said `located`.
    void ReadLocated(bool located);

    WindowPort& windows_;
    BitmapPort& bitmaps_;
    TemplateSet templates_;
    MouseInput mouse_;
    WindowFinder finder_;
    AreaLocator locator_;
    BoardReader reader_;
    CounterReader counter_;
    ScaleDetector scaleDetector_;
    Frame frame_;
    Frame watch_;
    // The results panel's numbers at another display scale: the panel
    // resampled on the grid phase fitted at its Points label, once per
    // location (digits one pixel wide are read right only on their own
    // grid, which a factor off by a few parts in ten thousand misses that
    // far from the anchor).
    const Frame& CounterFrame();
    Frame counterFrame_;
    uint64_t locations_ = 0;
    uint64_t counterFrameOf_ = 0;
    // The numbers of the panel shown now, read the first time a reading
    // showed it; forgotten by a reading without it while the game is in
    // front (as the statistics count one panel).
    std::optional<ResultsNumbers> shownResults_;
    // The no-click-loop rule: the screen the last clicks were made at (state
    // string and playfield pixels) and how many of them changed nothing.
    uint64_t clickedScreen_ = 0;
    int fruitlessClicks_ = 0;
    bool clickingHeld_ = false;
    // False when the frame does not hold the playfield (a location-only
    // capture): such a cycle neither counts nor clears a fruitless click.
    bool ScreenKey(uint64_t& key) const;
    // Counts the clicks about to be made at the current screen; false when
    // they are to be held back.
    bool MayClickHere();
    // A game just found by `used` (100 % pixels of the scale it was found
    // at): measures its display scale and, when it is another, finds the
    // game again at the measured one (keeping the first finding if that
    // fails).
    void MeasureScale(WindowId window, const AreaSearch& used, AreaFound& found);
};

}  // namespace tw
