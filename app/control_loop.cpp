#include "app/control_loop.h"

#include "base/program_constants.h"
#include "engine/aim_geometry.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/mouse_input.h"
#include "screen/game_screen.h"
#include "ui/settings.h"

namespace tw {
namespace {

constexpr uint32_t kMonitorPeriodMs = 500;
constexpr uint32_t kClockStartDelayMs = 60000;
constexpr uint32_t kFirstStepDelayMs = 500;
constexpr uint32_t kPollPeriodMs = 20;
constexpr uint32_t kPlayClockPeriodMs = 1000;
constexpr uint32_t kForegroundPeriodMs = 500;
constexpr uint32_t kForegroundGraceMs = 3000;
constexpr uint32_t kPlayHintGiveUpMs = 3000;
constexpr uint32_t kHoldToStopMs = 3000;
constexpr float kHoldStrideLimit = 15.0f;
constexpr int32_t kCursorLiftOnStart = 25;
constexpr int kNoLimitPlayTime = 6;

bool AimIsValid() {
    const Point aim = AimPoint();
    return aim.x >= 0 && aim.y >= 0;
}

}  // namespace

ControlLoop::ControlLoop(GameScreen& screen, Engine& engine, HintSink& hints, TextSlots& slots,
                         GameStatistics& statistics, std::function<int64_t()> now)
    : screen_(screen), engine_(engine), hints_(hints), slots_(slots), statistics_(statistics), now_(std::move(now)) {}

void ControlLoop::Start() {
    Desktop& desk = CurrentDesktop();
    desk.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
    desk.SetTimer(*this, timer::ClockStart, kClockStartDelayMs);
}

uint32_t ControlLoop::StepPeriod() const { return static_cast<uint32_t>(ProcessSettings().playSpeed) * kPlayPaceMs; }

bool ControlLoop::BugReportOpen() const {
    Desktop& desk = CurrentDesktop();
    for (WindowId window : desk.TopLevelWindows()) {
        if (desk.WindowClassName(window, 100) == kBugReportWindowClass && desk.WindowTitle(window, 250) == kBugReportWindowTitle) {
            return true;
        }
    }
    return false;
}

void ControlLoop::OnTimer(unsigned id) {
    switch (id) {
        case timer::Monitor: OnMonitorTimer(); break;
        case timer::AutoPlayStep: OnAutoPlayStepTimer(); break;
        case timer::PlayTimeLimit: OnPlayTimeLimitTimer(); break;
        case timer::PlayClock: statistics_.UpdatePlayClock(now_()); break;
        case timer::ClockStart:
            CurrentDesktop().KillTimer(*this, timer::ClockStart);
            statistics_.EnableClock();
            break;
        case timer::Foreground: OnForegroundTimer(); break;
        case timer::HintPoll: OnHintPollTimer(); break;
        case timer::AutoPlayPoll: OnAutoPlayPollTimer(); break;
        default: break;
    }
}

// ---- Monitoring ---------------------------------------------------------------

void ControlLoop::OnMonitorTimer() {
    Desktop& desk = CurrentDesktop();
    desk.KillTimer(*this, timer::Monitor);
    if (!BugReportOpen()) {
        if (screen_.IsAreaLocated() || screen_.LocateGameArea()) {
            RunMonitorCycle();
        } else if (!screen_.IsWindowFound()) {
            slots_.SetText(slot::Status, status::GameNotFound);
        } else if (!screen_.IsAreaLocated()) {
            slots_.SetText(slot::Status,
                           Records().zoomResetPending ? status::SearchingZoomPending : status::Searching);
        }
    }
    desk.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
}

void ControlLoop::RunMonitorCycle() {
    if (!IsAutoPlayRunning()) {
        monitorState_ = screen_.ReadScreen();
        statistics_.UpdateGameStatistics(monitorState_);
        hints_.SetStateText(monitorState_);
        if (ProcessSettings().alwaysHint) hints_.ShowActions(engine_.Decide(monitorState_));
    }
    const char* text = IsEngineBusy() ? status::Thinking : IsAutoPlayRunning() ? status::Playing : status::Monitoring;
    slots_.SetText(slot::Status, text);
}

// ---- Show Hint --------------------------------------------------------------------

void ControlLoop::ShowHint() {
    if (!screen_.IsAreaLocated() || IsAutoPlayRunning() || !ready_) return;
    hintState_ = screen_.ReadScreen();
    hints_.SetStateText(hintState_);
    statistics_.UpdateGameStatistics(hintState_);
    const ActionList actions = engine_.Decide(hintState_);
    if (IsEngineBusy()) {
        CurrentDesktop().SetTimer(*this, timer::HintPoll, kPollPeriodMs);
    } else {
        hints_.ShowActions(actions);
    }
}

void ControlLoop::OnHintPollTimer() {
    if (IsEngineBusy()) return;
    CurrentDesktop().KillTimer(*this, timer::HintPoll);
    const ActionList shoot{action::Shoot};
    const StateString state = screen_.ReadScreen();
    if (AimIsValid()) {
        hints_.SetStateText(state);
        hints_.ShowActions(shoot);
    }
}

// ---- AutoPlay -------------------------------------------------------------------

void ControlLoop::ToggleAutoPlay() {
    Desktop& desk = CurrentDesktop();
    if (!IsAutoPlayRunning() && !screen_.LocateGameArea()) {
        // A Play Hint that did not start must not turn the next AutoPlay
        // press into one.
        playHint_ = false;
        return;
    }
    const bool running = !IsAutoPlayRunning();
    SetAutoPlayRunning(running);

    if (running && !playHint_) {
        // Out of the way of the game, but where the user expects it.
        const Point cursor = desk.CursorPos();
        MoveMouseAbsolute(cursor.x, cursor.y - kCursorLiftOnStart);
    }
    if (!running) playHint_ = false;

    if (running) {
        desk.SetTimer(*this, timer::AutoPlayStep, kFirstStepDelayMs);
        ArmPlayTimeLimit();
        statistics_.StartPlayClock(now_());
        desk.SetTimer(*this, timer::PlayClock, kPlayClockPeriodMs);
    } else {
        desk.KillTimer(*this, timer::AutoPlayStep);
        desk.KillTimer(*this, timer::PlayTimeLimit);
        desk.KillTimer(*this, timer::PlayClock);
    }

    PlayAgainUnderATimeLimit(ProcessSettings());

    if (running) {
        if (!screen_.IsAreaInForeground()) screen_.BringToFront();
        desk.SetTimer(*this, timer::Foreground, kForegroundPeriodMs);
    } else {
        desk.KillTimer(*this, timer::Foreground);
    }
    slots_.SetAutoPlayLook(running);
}

void ControlLoop::ArmPlayTimeLimit() {
    static constexpr uint32_t kLimitsMs[] = {3600000u, 7200000u, 14400000u, 28800000u, 57600000u, 86400000u};
    Desktop& desk = CurrentDesktop();
    const int playTime = ProcessSettings().playTime;
    if (playTime >= 0 && playTime <= 5) {
        desk.SetTimer(*this, timer::PlayTimeLimit, kLimitsMs[playTime]);
    } else if (playTime == kNoLimitPlayTime) {
        desk.KillTimer(*this, timer::PlayTimeLimit);
    }
}

void ControlLoop::OnPlayTimeLimitTimer() {
    CurrentDesktop().KillTimer(*this, timer::PlayTimeLimit);
    // Finish the current game, then stop at its results panel.
    ProcessSettings().alwaysPlayAgain = false;
}

void ControlLoop::PlayHint() {
    if (!screen_.IsAreaLocated() || IsAutoPlayRunning() || !ready_) return;
    playHintStart_ = CurrentDesktop().TickCount();
    playHint_ = true;
    ToggleAutoPlay();
}

void ControlLoop::OnAutoPlayStepTimer() {
    Desktop& desk = CurrentDesktop();
    desk.KillTimer(*this, timer::AutoPlayStep);
    if (ready_) RunAutoPlayStep();
    // Only a running AutoPlay is stopped here: a step that already ended it
    // (game over, Play Hint done) must not switch it back on.
    if (!screen_.IsWindowFound() && IsAutoPlayRunning()) ToggleAutoPlay();
    HoldCheck();
    if (IsAutoPlayRunning()) desk.SetTimer(*this, timer::AutoPlayStep, StepPeriod());
}

void ControlLoop::HoldCheck() {
    Desktop& desk = CurrentDesktop();
    if (!holdTickTaken_) {
        holdTickTaken_ = true;
        holdLastMovement_ = desk.TickCount();
    }
    if (IsMouseButtonDown() && IsAutoPlayRunning()) {
        const Point cursor = desk.CursorPos();
        if (Distance(cursor.x, cursor.y, holdLastPosition_.x, holdLastPosition_.y) > kHoldStrideLimit) {
            holdLastPosition_ = cursor;
            holdLastMovement_ = desk.TickCount();
        }
        if (desk.TickCount() - holdLastMovement_ >= kHoldToStopMs) {
            const WindowId under = desk.WindowFromPoint(desk.CursorPos());
            if (under != autoPlayButton_ || autoPlayButton_ == 0) ToggleAutoPlay();
        }
    } else {
        holdLastMovement_ = desk.TickCount();
    }
}

void ControlLoop::RunAutoPlayStep() {
    autoPlayState_ = screen_.ReadScreen();
    statistics_.UpdateGameStatistics(autoPlayState_);
    hints_.SetStateText(autoPlayState_);
    if (!ProcessSettings().alwaysPlayAgain && autoPlayState_[pos::ResultsPanel] == 'X') {
        ToggleAutoPlay();
        return;
    }
    ready_ = false;
    const ActionList actions = engine_.Decide(autoPlayState_);
    if (IsEngineBusy()) {
        CurrentDesktop().SetTimer(*this, timer::AutoPlayPoll, kPollPeriodMs);
        return;
    }
    ready_ = screen_.ExecuteActions(actions);
    if (playHint_) {
        if (!actions.empty()) {
            ToggleAutoPlay();
        } else if (CurrentDesktop().TickCount() - playHintStart_ >= kPlayHintGiveUpMs) {
            ToggleAutoPlay();
        }
    }
}

void ControlLoop::OnAutoPlayPollTimer() {
    Desktop& desk = CurrentDesktop();
    if (IsEngineBusy()) return;
    desk.KillTimer(*this, timer::AutoPlayPoll);
    const ActionList shoot{action::Shoot};
    screen_.ReadScreen();
    if (AimIsValid()) {
        if (IsAutoPlayRunning()) screen_.ExecuteActions(shoot);
        if (playHint_) ToggleAutoPlay();
    }
    ready_ = true;
    if (IsAutoPlayRunning()) desk.SetTimer(*this, timer::AutoPlayStep, StepPeriod());
}

void ControlLoop::OnForegroundTimer() {
    Desktop& desk = CurrentDesktop();
    desk.KillTimer(*this, timer::Foreground);
    if (screen_.IsAreaInForeground() || IsMouseButtonDown()) {
        desk.SetTimer(*this, timer::Foreground, kForegroundPeriodMs);
    } else if (!foregroundGrace_) {
        foregroundGrace_ = true;
        desk.SetTimer(*this, timer::Foreground, kForegroundGraceMs);
    } else {
        screen_.BringToFront();
        foregroundGrace_ = false;
        desk.SetTimer(*this, timer::Foreground, kForegroundPeriodMs);
    }
}

}  // namespace tw
