// Performing an action list on the game window with synthetic clicks, one
// action every `paceMs`. Every action re-checks that the caller still wants
// to go on and that the game is still in front, because the pause between
// actions dispatches messages and the user may have stopped AutoPlay or
// switched windows meanwhile.
#include "screen/game_screen.h"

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

void GameScreen::ExecuteActions(const ActionList& actions, Point aim, uint32_t paceMs,
                                const std::function<bool()>& keepGoing) {
    if (!IsAreaLocated()) return;
    if (mouse_.IsMouseButtonDown()) return;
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
