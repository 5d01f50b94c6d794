#include "app/control_loop.h"

#include <cstdio>

#include "base/program_constants.h"
#include "engine/aim_geometry.h"
#include "engine/engine.h"
#include "platform/mouse_input.h"
#include "screen/game_screen.h"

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
// Long enough to read a sentence before the status line moves on.
constexpr uint32_t kNoticeMs = 6000;

bool IsValidAim(Point aim) { return aim.x >= 0 && aim.y >= 0; }

}  // namespace

ControlLoop::ControlLoop(const Desktop& desktop, GameScreen& screen, Engine& engine, HintSink& hints, TextSlots& slots,
                         GameStatistics& statistics, Settings& settings, std::function<int64_t()> now)
    : windows_(desktop.windows),
      input_(desktop.input),
      clock_(desktop.clock),
      screen_(screen),
      engine_(engine),
      hints_(hints),
      slots_(slots),
      statistics_(statistics),
      settings_(settings),
      now_(std::move(now)) {}

void ControlLoop::Start() {
    clock_.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
    clock_.SetTimer(*this, timer::ClockStart, kClockStartDelayMs);
}

// The step period, and the pause between two actions of one list.
uint32_t ControlLoop::StepPeriod() const { return static_cast<uint32_t>(settings_.playSpeed) * kPlayPaceMs; }

void ControlLoop::Execute(const ActionList& actions) {
    screen_.ExecuteActions(actions, engine_.AimPoint(), StepPeriod(), [this] { return autoPlayRunning_; });
}

bool ControlLoop::BugReportOpen() const {
    return windows_.HasTopLevelWindow(kBugReportWindowClass, kBugReportWindowTitle);
}

void ControlLoop::OnTimer(unsigned id) {
    switch (id) {
        case timer::Monitor: OnMonitorTimer(); break;
        case timer::AutoPlayStep: OnAutoPlayStepTimer(); break;
        case timer::PlayTimeLimit: OnPlayTimeLimitTimer(); break;
        case timer::PlayClock: statistics_.UpdatePlayClock(now_()); break;
        case timer::ClockStart:
            clock_.KillTimer(*this, timer::ClockStart);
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
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::Monitor);
    if (!BugReportOpen()) {
        bool located = screen_.IsAreaLocated();
        if (located) {
            if (!autoPlayRunning_) ShowMonitorReading(screen_.ReadScreen());
        } else if (autoPlayRunning_) {
            located = screen_.LocateGameArea();
        } else {
            // The search step that finds the game reads it at once, from the
            // capture it took, rather than locating a second time.
            const Reading& reading = screen_.SearchAndRead(located);
            if (located) ShowMonitorReading(reading);
        }
        if (located) {
            SetStatus(autoPlayRunning_ && screen_.IsClickingHeld() ? status::ClicksHeld
                      : engine_.IsBusy()                             ? status::Thinking
                      : autoPlayRunning_                             ? status::Playing
                                                                     : status::Monitoring);
        } else if (!screen_.IsWindowFound()) {
            SetStatus(status::GameNotFound);
        } else if (!screen_.IsAreaLocated()) {
            SetStatus(screen_.IsZoomResetPending() ? status::SearchingZoomPending : status::Searching);
        }
    }
    NoteChanges();
    desk.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
}

void ControlLoop::ShowMonitorReading(const Reading& reading) {
    statistics_.UpdateGameStatistics(reading);
    hints_.ShowReading(reading);
    if (settings_.alwaysHint) {
        const ActionList actions = engine_.Decide(reading);
        hints_.ShowActions(actions, engine_.AimPoint());
    }
}

void ControlLoop::ShowNotice(const std::string& text) {
    slots_.SetText(slot::Status, text);
    noticeStart_ = clock_.TickCount();
    noticeShown_ = true;
}

void ControlLoop::Note(const std::string& text) {
    if (log_ != nullptr) log_->Note(text);
}

void ControlLoop::NoteChanges() {
    if (log_ == nullptr) return;
    if (screen_.IsClickingHeld() != loggedClicksHeld_) {
        loggedClicksHeld_ = screen_.IsClickingHeld();
        Note(loggedClicksHeld_ ? "clicking stopped: two clicks in a row left the game's screen as it was"
                               : "clicking again: the game's screen changed");
    }
    const WindowId window = screen_.GameWindow();
    if (window != loggedWindow_) {
        if (window == 0) {
            Note("game window lost");
        } else {
            Note("game window found: \"" + windows_.WindowTitle(window, 256) + "\" [" +
                 windows_.WindowClassName(window, 256) + "]");
        }
        loggedWindow_ = window;
    }
    const bool located = screen_.IsAreaLocated();
    const Point anchor = screen_.Anchor();
    if (located != loggedLocated_ || (located && (anchor.x != loggedAnchor_.x || anchor.y != loggedAnchor_.y))) {
        char text[160];
        if (located) {
            std::snprintf(text, sizeof text,
                          "game area located: anchor at %d,%d of the game window (search phase %d, display scale %d %%)",
                          static_cast<int>(anchor.x), static_cast<int>(anchor.y),
                          static_cast<int>(screen_.Locator().SearchPhase()),
                          static_cast<int>(screen_.Locator().Scale().Percent()));
        } else {
            std::snprintf(text, sizeof text, "game area lost: searching (phase %d)",
                          static_cast<int>(screen_.Locator().SearchPhase()));
        }
        Note(text);
        loggedLocated_ = located;
        loggedAnchor_ = anchor;
    }
    const GameCounters& counters = statistics_.Counters();
    if (counters.games != loggedCounters_.games || counters.highScore != loggedCounters_.highScore ||
        counters.tokens != loggedCounters_.tokens) {
        char text[160];
        std::snprintf(text, sizeof text, "results read: Games %d, HiScore %d, Tokens %d",
                      static_cast<int>(counters.games), static_cast<int>(counters.highScore),
                      static_cast<int>(counters.tokens));
        Note(text);
        loggedCounters_ = counters;
    }
}

void ControlLoop::SetStatus(const char* text) {
    if (noticeShown_ && clock_.TickCount() - noticeStart_ < kNoticeMs) return;
    noticeShown_ = false;
    slots_.SetText(slot::Status, text);
}

// ---- Show Hint --------------------------------------------------------------------

void ControlLoop::ShowHint() {
    if (!screen_.IsAreaLocated() || autoPlayRunning_ || !ready_) return;
    const Reading& reading = screen_.ReadScreen();
    hints_.ShowReading(reading);
    statistics_.UpdateGameStatistics(reading);
    const ActionList actions = engine_.Decide(reading);
    if (engine_.IsBusy()) {
        clock_.SetTimer(*this, timer::HintPoll, kPollPeriodMs);
    } else {
        ShowAskedHint(actions, engine_.AimPoint());
    }
}

void ControlLoop::ShowAskedHint(const ActionList& actions, Point aim) {
    hints_.ShowActions(actions, aim);
    // Without AlwaysHint the next monitoring cycle repaints the view without
    // the marker, and it may be due a moment later: the cycle is put a whole
    // period after the hint, so that the player sees what was asked for.
    if (!settings_.alwaysHint) clock_.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
}

void ControlLoop::OnHintPollTimer() {
    if (engine_.IsBusy()) return;
    clock_.KillTimer(*this, timer::HintPoll);
    const ActionList shoot{action::Shoot};
    const Reading& reading = screen_.ReadScreen();
    const Point aim = engine_.AimPoint();
    if (IsValidAim(aim)) {
        hints_.ShowReading(reading);
        ShowAskedHint(shoot, aim);
    }
}

// ---- AutoPlay -------------------------------------------------------------------

void ControlLoop::ToggleAutoPlay() { SwitchAutoPlay("the AutoPlay button"); }

void ControlLoop::SwitchAutoPlay(const std::string& reason) {
    ClockPort& desk = clock_;
    const char* what = playHint_ ? "Play Hint" : "AutoPlay";
    if (!autoPlayRunning_ && !screen_.LocateGameArea()) {
        Note(std::string(what) + " not started (" + reason + "): the game area is not located");
        // A Play Hint that did not start must not turn the next AutoPlay
        // press into one.
        playHint_ = false;
        return;
    }
    const bool running = !autoPlayRunning_;
    autoPlayRunning_ = running;
    Note(std::string(what) + (running ? " started (" + reason + ")" : " stopped: " + reason));
    if (running) playTimeOver_ = false;

    if (running && !playHint_) {
        // Out of the way of the game, but where the user expects it.
        const Point cursor = input_.CursorPos();
        screen_.Mouse().MoveMouseAbsolute(cursor.x, cursor.y - kCursorLiftOnStart);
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

    PlayAgainUnderATimeLimit(settings_);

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
    ClockPort& desk = clock_;
    const int playTime = settings_.playTime;
    if (playTime >= 0 && playTime <= 5) {
        desk.SetTimer(*this, timer::PlayTimeLimit, kLimitsMs[playTime]);
    } else if (playTime == kNoLimitPlayTime) {
        desk.KillTimer(*this, timer::PlayTimeLimit);
    }
}

void ControlLoop::OnPlayTimeLimitTimer() {
    clock_.KillTimer(*this, timer::PlayTimeLimit);
    // Finish the current game, then stop at its results panel.
    settings_.alwaysPlayAgain = false;
    playTimeOver_ = true;
    Note("play time is over: AutoPlay stops at the next results panel");
}

void ControlLoop::PlayHint() {
    if (!screen_.IsAreaLocated() || autoPlayRunning_ || !ready_) return;
    playHintStart_ = clock_.TickCount();
    playHint_ = true;
    SwitchAutoPlay("the Play Hint button");
}

void ControlLoop::OnAutoPlayStepTimer() {
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::AutoPlayStep);
    if (ready_) RunAutoPlayStep();
    // Only a running AutoPlay is stopped here: a step that already ended it
    // (game over, Play Hint done) must not switch it back on.
    if (!screen_.IsWindowFound() && autoPlayRunning_) SwitchAutoPlay("the game window was lost");
    HoldCheck();
    NoteChanges();
    if (autoPlayRunning_) desk.SetTimer(*this, timer::AutoPlayStep, StepPeriod());
}

void ControlLoop::HoldCheck() {
    ClockPort& desk = clock_;
    if (!holdTickTaken_) {
        holdTickTaken_ = true;
        holdLastMovement_ = desk.TickCount();
    }
    if (screen_.Mouse().IsMouseButtonDown() && autoPlayRunning_) {
        const Point cursor = input_.CursorPos();
        if (Distance(cursor.x, cursor.y, holdLastPosition_.x, holdLastPosition_.y) > kHoldStrideLimit) {
            holdLastPosition_ = cursor;
            holdLastMovement_ = desk.TickCount();
        }
        if (desk.TickCount() - holdLastMovement_ >= kHoldToStopMs) {
            const WindowId under = windows_.WindowFromPoint(input_.CursorPos());
            if (under != autoPlayButton_ || autoPlayButton_ == 0) {
                SwitchAutoPlay("the mouse button was held down for 3 s");
            }
        }
    } else {
        holdLastMovement_ = desk.TickCount();
    }
}

void ControlLoop::RunAutoPlayStep() {
    const Reading& reading = screen_.ReadScreen();
    statistics_.UpdateGameStatistics(reading);
    hints_.ShowReading(reading);
    if (!settings_.alwaysPlayAgain && reading.state[pos::ResultsPanel] == 'X') {
        NoteChanges();  // the last game's result before the stop
        SwitchAutoPlay(playTimeOver_ ? "the play time is over and the game has ended"
                                     : "the game has ended and AlwaysPlayAgain is off");
        return;
    }
    ready_ = false;
    const ActionList actions = engine_.Decide(reading);
    if (engine_.IsBusy()) {
        clock_.SetTimer(*this, timer::AutoPlayPoll, kPollPeriodMs);
        return;
    }
    Execute(actions);
    ready_ = true;
    if (playHint_) {
        if (!actions.empty()) {
            SwitchAutoPlay("done");
        } else if (clock_.TickCount() - playHintStart_ >= kPlayHintGiveUpMs) {
            SwitchAutoPlay("nothing to do for 3 s");
        }
    }
}

void ControlLoop::OnAutoPlayPollTimer() {
    ClockPort& desk = clock_;
    if (engine_.IsBusy()) return;
    desk.KillTimer(*this, timer::AutoPlayPoll);
    const ActionList shoot{action::Shoot};
    // The step read the board before the aim search; the shot only needs the
    // game to be still where it was.
    screen_.LocateGameArea(false);
    if (IsValidAim(engine_.AimPoint())) {
        if (autoPlayRunning_) Execute(shoot);
        if (playHint_) SwitchAutoPlay("done");
    }
    ready_ = true;
    if (autoPlayRunning_) desk.SetTimer(*this, timer::AutoPlayStep, StepPeriod());
}

void ControlLoop::OnForegroundTimer() {
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::Foreground);
    if (screen_.IsAreaInForeground() || screen_.Mouse().IsMouseButtonDown()) {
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
