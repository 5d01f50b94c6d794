// Performing an action list on the game window with synthetic clicks, one
// action every `paceMs`. Every action re-checks that the caller still wants
// to go on and that the game is still in front, because the pause between
// actions dispatches messages and the user may have stopped AutoPlay or
// switched windows meanwhile. Clicks that keep leaving the screen as it was
// are held back (MayClickHere).
#include "screen/game_screen.h"

#include <algorithm>

#include "screen/pixel_rows.h"

namespace tw {
namespace {

constexpr int32_t kShotHalfSize = 3;
constexpr uint32_t kShotPauseBeforeMs = 100;
constexpr uint32_t kButtonPauseBeforeMs = 0;
constexpr uint32_t kPauseAfterMs = 20;
// At another display scale a button is found on the resampled picture, to
// within about a pixel, and its capture span rounds outwards: its clicks
// keep this many 100 % pixels inside its edges, so that none lands beside it.
constexpr int32_t kScaledButtonInset = 2;

// Deeper than any window tree a browser builds: a guard against a cycle of
// owners.
constexpr int kMaxWindowDepth = 64;
constexpr int32_t kCursorSlack = 2;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

const char* PressRefusalText(PressRefusal refusal) {
    switch (refusal) {
        case PressRefusal::None: return "none";
        case PressRefusal::Stopped: return "play stopped";
        case PressRefusal::NotInFront: return "the game window is not in front";
        case PressRefusal::WindowMoved: return "the game window moved or changed size since the capture";
        case PressRefusal::Covered: return "another window is under the click point";
        case PressRefusal::ButtonHeld: return "the player holds the mouse button";
        case PressRefusal::CursorMoved: return "the cursor left the click point";
    }
    return "?";
}

PressRefusal GameScreen::CheckPress(Point screen) const {
    const WindowId window = GameWindow();
    // A press the player began while the cursor travelled: the hand is back.
    if (mouse_.IsMouseButtonDown()) return PressRefusal::ButtonHeld;
    // A press goes where the cursor is, and the player may have moved it
    // (a pixel of the move's rounding allowed).
    if (mouse_.HasCursorLeft(screen, kCursorSlack)) return PressRefusal::CursorMoved;
    Rect now;
    if (!windows_.WindowRect(window, now) || now != frame_.ScreenRect()) return PressRefusal::WindowMoved;
    if (windows_.ForegroundWindow() != window) return PressRefusal::NotInFront;
    WindowId under = windows_.WindowFromPoint(screen);
    const WindowId desktop = windows_.DesktopWindow();
    for (int depth = 0; depth < kMaxWindowDepth && under != 0 && under != window && under != desktop; ++depth) {
        under = windows_.ParentWindow(under);
    }
    return under == window ? PressRefusal::None : PressRefusal::Covered;
}

bool GameScreen::IsReadRegionCovered(const std::vector<WindowId>& ignored) const {
    const WindowId game = GameWindow();
    Rect window;
    if (!IsAreaLocated() || !windows_.WindowRect(game, window)) return false;
    const Point anchor = *Anchor();
    const Rect reach = locator_.Scale().ToCapture(ReadReach(Rect{anchor.x, anchor.y, anchor.x, anchor.y}));
    // Inclusive game-window pixels to an exclusive screen rectangle.
    const Rect read{window.left + reach.left, window.top + reach.top, window.left + reach.right + 1,
                    window.top + reach.bottom + 1};
    for (WindowId above : windows_.TopLevelWindows()) {
        if (above == game) return false;
        if (std::find(ignored.begin(), ignored.end(), above) != ignored.end()) continue;
        if (!windows_.IsWindowVisible(above) || windows_.IsMinimised(above)) continue;
        Rect r;
        if (windows_.WindowRect(above, r) && Overlaps(r, read)) return true;
    }
    return false;
}

Rect GameScreen::ButtonClickArea(const Rect& button, const DisplayScale& scale) {
    if (scale.IsNative() || button.right - button.left <= 2 * kScaledButtonInset ||
        button.bottom - button.top <= 2 * kScaledButtonInset) {
        return button;
    }
    return Rect{button.left + kScaledButtonInset, button.top + kScaledButtonInset, button.right - kScaledButtonInset,
                button.bottom - kScaledButtonInset};
}

bool GameScreen::ScreenKey(uint64_t& key) const {
    const Reading& reading = LastReading();
    PixelRows rows;
    if (!frame_.RowsIn(reading.playfield, rows)) return false;
    const uint64_t state = Fingerprint(kFingerprintStart, reinterpret_cast<const uint8_t*>(reading.state.data()),
                                       reading.state.size());
    key = Fingerprint(state, rows);
    return true;
}

bool GameScreen::MayClickHere() {
    uint64_t key = 0;
    if (!ScreenKey(key)) return !clickingHeld_;
    if (key == clickedScreen_) {
        // The clicks made at this screen left it as it was.
        fruitlessClicks_ = std::min(fruitlessClicks_ + 1, kFruitlessClickLimit);
    } else {
        clickedScreen_ = key;
        fruitlessClicks_ = 0;
    }
    clickingHeld_ = fruitlessClicks_ >= kFruitlessClickLimit;
    return !clickingHeld_;
}

PressRefusal GameScreen::ExecuteActions(const ActionList& actions, Point aim, uint32_t paceMs,
                                        const std::function<bool()>& keepGoing) {
    // No press is made in these cases, and none is to be logged: the hold
    // rule sees the held button, the status line the held clicks.
    if (!IsAreaLocated()) return PressRefusal::Stopped;
    if (mouse_.IsMouseButtonDown()) return PressRefusal::Stopped;
    // Buttons, and any click while the results panel is up, are meant to
    // change the screen; a shot during a game may leave it as it was (a swap
    // for a ball of the same colour) and is not held back.
    const bool meantToChange =
        LastReading().state.size() > static_cast<std::size_t>(pos::ResultsPanel) &&
        (LastReading().state[pos::ResultsPanel] == 'X' ||
         std::any_of(actions.begin(), actions.end(), [](int32_t a) { return a != action::Shoot; }));
    if (actions.empty()) return PressRefusal::None;
    if (!meantToChange) {
        clickedScreen_ = 0;
        fruitlessClicks_ = 0;
        clickingHeld_ = false;
    } else if (!MayClickHere()) {
        return PressRefusal::Stopped;
    }
    const WindowId window = GameWindow();
    const RegionTable& regions = LastReading().regions;
    // The reading is in 100 % pixels; the clicks land on the screen's.
    const DisplayScale& scale = frame_.Scale();
    PressRefusal refusal = PressRefusal::None;
    auto mayPress = [&](Point screen) {
        refusal = keepGoing() ? CheckPress(screen) : PressRefusal::Stopped;
        return refusal == PressRefusal::None;
    };
    auto click = [&](const Rect& game, uint32_t pauseBeforeMs) {
        const Rect r = scale.ToCapture(game);
        if (mouse_.IsPointInWindow(window, r.left, r.top) && mouse_.IsPointInWindow(window, r.right, r.bottom)) {
            mouse_.ClickInRect(window, r.left, r.top, r.right, r.bottom, pauseBeforeMs, kPauseAfterMs, mayPress);
        }
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!keepGoing() || !IsAreaInForeground()) break;
        const int32_t code = actions[i];
        if (code == action::Shoot) {
            click(Rect{aim.x - kShotHalfSize, aim.y - kShotHalfSize, aim.x + kShotHalfSize, aim.y + kShotHalfSize},
                  kShotPauseBeforeMs);
        } else if (code >= action::FirstButton && code <= action::LastButton) {
            click(ButtonClickArea(regions.rows[code], scale), kButtonPauseBeforeMs);
        }
        if (refusal != PressRefusal::None) break;
        if (i + 1 < actions.size()) mouse_.WaitPumping(paceMs);
    }
    return refusal;
}

}  // namespace tw
