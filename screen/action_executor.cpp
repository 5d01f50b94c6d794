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

}  // namespace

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

void GameScreen::ExecuteActions(const ActionList& actions, Point aim, uint32_t paceMs,
                                const std::function<bool()>& keepGoing) {
    if (!IsAreaLocated()) return;
    if (mouse_.IsMouseButtonDown()) return;
    // Buttons, and any click while the results panel is up, are meant to
    // change the screen; a shot during a game may leave it as it was (a swap
    // for a ball of the same colour) and is not held back.
    const bool meantToChange =
        LastReading().state.size() > static_cast<std::size_t>(pos::ResultsPanel) &&
        (LastReading().state[pos::ResultsPanel] == 'X' ||
         std::any_of(actions.begin(), actions.end(), [](int32_t a) { return a != action::Shoot; }));
    if (actions.empty()) return;
    if (!meantToChange) {
        clickedScreen_ = 0;
        fruitlessClicks_ = 0;
        clickingHeld_ = false;
    } else if (!MayClickHere()) {
        return;
    }
    const WindowId window = GameWindow();
    const RegionTable& regions = LastReading().regions;
    // The reading is in 100 % pixels; the clicks land on the screen's.
    const DisplayScale& scale = frame_.Scale();
    auto click = [&](const Rect& game, uint32_t pauseBeforeMs) {
        const Rect r = scale.ToCapture(game);
        if (mouse_.IsPointInWindow(window, r.left, r.top) && mouse_.IsPointInWindow(window, r.right, r.bottom)) {
            mouse_.ClickInRect(window, r.left, r.top, r.right, r.bottom, pauseBeforeMs, kPauseAfterMs);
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
        if (i + 1 < actions.size()) mouse_.WaitPumping(paceMs);
    }
}

}  // namespace tw
