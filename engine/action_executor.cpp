// Performing an action list on the game window with synthetic clicks, paced
// by PlaySpeed. Every action re-checks that AutoPlay still runs and the game
// is still in front, because the pause between actions dispatches messages
// and the user may have stopped AutoPlay or switched windows meanwhile.
#include "base/program_constants.h"
#include "engine/actions.h"
#include "engine/aim_geometry.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/mouse_input.h"
#include "screen/game_screen.h"
#include "ui/settings.h"

namespace tw {
namespace {

constexpr int32_t kShotHalfSize = 3;
constexpr uint32_t kShotPauseBeforeMs = 100;
constexpr uint32_t kButtonPauseBeforeMs = 0;
constexpr uint32_t kPauseAfterMs = 20;

bool g_autoPlayRunning = false;

}  // namespace

bool IsAutoPlayRunning() { return g_autoPlayRunning; }
void SetAutoPlayRunning(bool running) { g_autoPlayRunning = running; }

bool GameScreen::ExecuteActions(const ActionList& actions) {
    if (!IsAreaLocated()) return true;
    if (IsMouseButtonDown()) return true;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!IsAutoPlayRunning() || !IsAreaInForeground()) break;
        const int32_t code = actions[i];
        if (code == action::Shoot) {
            const Point aim = AimPoint();
            if (IsPointInWindow(window_, aim.x - kShotHalfSize, aim.y - kShotHalfSize) &&
                IsPointInWindow(window_, aim.x + kShotHalfSize, aim.y + kShotHalfSize)) {
                ClickInRect(window_, aim.x - kShotHalfSize, aim.y - kShotHalfSize, aim.x + kShotHalfSize,
                            aim.y + kShotHalfSize, kShotPauseBeforeMs, kPauseAfterMs);
            }
        } else if (code >= action::FirstButton && code <= action::LastButton) {
            const Rect r = regions_.rows[code];
            if (IsPointInWindow(window_, r.left, r.top) && IsPointInWindow(window_, r.right, r.bottom)) {
                ClickInRect(window_, r.left, r.top, r.right, r.bottom, kButtonPauseBeforeMs, kPauseAfterMs);
            }
        }
        if (i + 1 < actions.size()) WaitPumping(static_cast<uint32_t>(ProcessSettings().playSpeed) * kPlayPaceMs);
    }
    return true;
}

}  // namespace tw
