// The control loop: monitoring, Show Hint, Play Hint and AutoPlay, driven
// entirely by window timers on the user-interface thread. The main window
// forwards its button clicks and timer messages here; the same logic runs on
// the simulated desktop in virtual time.
//
// Each step hands values on: the screen reader's Reading to the statistics,
// the hint view and Engine::Decide; the action list, the engine's aim point,
// the pace and the AutoPlay-running flag (owned here, the executor's "keep
// going" check) to GameScreen::ExecuteActions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/event_log.h"
#include "app/game_statistics.h"
#include "app/text_slots.h"
#include "platform/desktop.h"
#include "screen/actions.h"
#include "screen/reading.h"
#include "ui/hint_sink.h"
#include "ui/settings.h"

namespace tw {

class Engine;
class GameScreen;

namespace timer {
constexpr unsigned Tray = 103;
constexpr unsigned Monitor = 104;
constexpr unsigned AutoPlayStep = 105;
constexpr unsigned PlayTimeLimit = 106;
constexpr unsigned PlayClock = 107;
constexpr unsigned ClockStart = 108;
constexpr unsigned Foreground = 109;
constexpr unsigned HintPoll = 110;
constexpr unsigned AutoPlayPoll = 112;
}  // namespace timer

// Status texts of slot 0.
namespace status {
constexpr const char* GameNotFound = "Game Not Found";
constexpr const char* Searching = "Searching for game area";
constexpr const char* SearchingZoomPending = "searching for game area";
constexpr const char* Monitoring = "Monitoring game...";
constexpr const char* Playing = "Playing...";
constexpr const char* Thinking = "Thinking...";
constexpr const char* ClicksHeld = "Clicks change nothing here: waiting for the game";
}  // namespace status

class ControlLoop : public TimerTarget {
public:
    // Uses the desktop's windows, input and clock. `settings` are the main
    // window's (AutoPlay changes AlwaysPlayAgain as the play time demands).
    // `now` gives the current local time in whole seconds (the play clock).
    ControlLoop(const Desktop& desktop, GameScreen& screen, Engine& engine, HintSink& hints, TextSlots& slots,
                GameStatistics& statistics, Settings& settings, std::function<int64_t()> now);

    // The window whose timers these are (0 on the simulated desktop) and the
    // AutoPlay button, over which the hold check leaves the decision to the
    // button's own click.
    void SetWindows(WindowId timerWindow, WindowId autoPlayButton) {
        timerWindow_ = timerWindow;
        autoPlayButton_ = autoPlayButton;
    }

    // Where decisions are written (the log is not owned and outlives the
    // loop); without one nothing is written.
    void SetLog(EventLog& log) { log_ = &log; }

    // Start-up: the monitor timer (500 ms) and the clock start timer (60 s).
    void Start();

    // Shows `text` on the status line and keeps it there for a few seconds
    // before the status texts take the line back: a message the user must
    // get to read (a look whose files were skipped).
    void ShowNotice(const std::string& text);

    // Buttons.
    void ToggleAutoPlay();
    void PlayHint();
    void ShowHint();

    void OnTimer(unsigned id) override;
    WindowId TimerWindow() const override { return timerWindow_; }

    // AutoPlay (or a Play Hint) is running; the executor acts only while it is.
    bool IsAutoPlayRunning() const { return autoPlayRunning_; }
    bool IsReady() const { return ready_; }
    bool IsPlayHint() const { return playHint_; }

private:
    void OnMonitorTimer();
    // Statistics, the hint view and (with AlwaysHint) a hint for one reading.
    void ShowMonitorReading(const Reading& reading);
    void OnHintPollTimer();
    // Hands a hint asked for (Show Hint) to the hint view.
    void ShowAskedHint(const ActionList& actions, Point aim);
    void OnAutoPlayStepTimer();
    void RunAutoPlayStep();
    void OnAutoPlayPollTimer();
    void OnForegroundTimer();
    void OnPlayTimeLimitTimer();
    void ArmPlayTimeLimit();
    void HoldCheck();
    uint32_t StepPeriod() const;
    bool BugReportOpen() const;
    void Execute(const ActionList& actions);
    // Writes a status text unless a notice still holds the line.
    void SetStatus(const char* text);
    // Switches AutoPlay (or the Play Hint that is armed) on or off and logs
    // it with `reason`.
    void SwitchAutoPlay(const std::string& reason);
    void Note(const std::string& text);
    // Logs what changed since the last call: game window, game area,
    // counted results. Only compares when nothing changed.
    void NoteChanges();

    WindowPort& windows_;
    InputPort& input_;
    ClockPort& clock_;
    GameScreen& screen_;
    Engine& engine_;
    HintSink& hints_;
    TextSlots& slots_;
    GameStatistics& statistics_;
    Settings& settings_;
    std::function<int64_t()> now_;
    WindowId timerWindow_ = 0;
    WindowId autoPlayButton_ = 0;

    bool autoPlayRunning_ = false;
    bool ready_ = true;
    bool playHint_ = false;
    uint32_t playHintStart_ = 0;
    bool foregroundGrace_ = false;
    Point holdLastPosition_{0, 0};
    uint32_t holdLastMovement_ = 0;
    bool holdTickTaken_ = false;
    bool noticeShown_ = false;
    uint32_t noticeStart_ = 0;
    bool playTimeOver_ = false;

    // What the log has said last.
    EventLog* log_ = nullptr;
    WindowId loggedWindow_ = 0;
    bool loggedLocated_ = false;
    bool loggedClicksHeld_ = false;
    Point loggedAnchor_{0, 0};
    GameCounters loggedCounters_;
};

}  // namespace tw
