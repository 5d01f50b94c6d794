// The control loop: monitoring, Show Hint, Play Hint and AutoPlay, driven
// entirely by window timers on the user-interface thread. The main window
// forwards its button clicks and timer messages here; the same logic runs on
// the simulated desktop in virtual time.
//
// Each step hands values on: the screen reader's Reading to the statistics,
// the hint view and Engine::Decide; the action list, the engine's aim point,
// the pace and whether play goes on (the mode, owned here, with no window of
// the program's own open: the executor's "keep going" check) to
// GameScreen::ExecuteActions. The stop key reaches the loop as a hotkey, the
// player's own mouse through InputPort::PlayerMouseState.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/event_log.h"
#include "app/game_statistics.h"
#include "app/play_mode.h"
#include "app/settle_tracker.h"
#include "app/text_slots.h"
#include "platform/desktop.h"
#include "platform/mouse_input.h"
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
constexpr unsigned TickerWatch = 113;  // main window: the ticker download's outcome, for the log
constexpr unsigned StopWatch = 114;
constexpr unsigned SettleWatch = 118;
}  // namespace timer

// The hotkey that stops AutoPlay and Play Hint.
constexpr int kStopHotKeyId = 1;

// Status texts of slot 0.
namespace status {
constexpr const char* GameNotFound = "Game Not Found";
constexpr const char* Searching = "Searching for game area";
constexpr const char* SearchingZoomPending = "searching for game area";
constexpr const char* Monitoring = "Monitoring game...";
constexpr const char* Playing = "Playing...";
constexpr const char* Thinking = "Thinking...";
// Notices for a few seconds after AutoPlay was pressed without a game in
// view: what the player can do about it.
constexpr const char* OpenTheGameFirst = "Open the game in your browser first";
constexpr const char* ShowTheWholeGame = "Show the whole game in the browser first";
constexpr const char* ClicksHeld = "Clicks change nothing here: waiting for the game";
}  // namespace status

class ControlLoop : public TimerTarget, public HotKeyTarget {
public:
    // Uses the desktop's windows, input and clock. `settings` are the main
    // window's, only read (each time they matter, so Options take effect at
    // once; what a session has decided is kept in its PlaySession).
    // `now` gives the current local time in whole seconds (the play clock).
    ControlLoop(const Desktop& desktop, GameScreen& screen, Engine& engine, HintSink& hints, TextSlots& slots,
                GameStatistics& statistics, const Settings& settings, std::function<int64_t()> now);
    ~ControlLoop() override;
    ControlLoop(const ControlLoop&) = delete;
    ControlLoop& operator=(const ControlLoop&) = delete;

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

    // Start-up: the monitor timer (500 ms), the clock start timer (60 s) and
    // the stop key the settings name (Pause unless they name another); a key
    // that is unknown or cannot be registered is said once on the status
    // line and in the log.
    void Start();
    // The stop key in use, as the player would call it ("Pause"); empty when
    // none could be registered.
    const std::string& StopKeyName() const { return stopKeyName_; }

    // Shows `text` on the status line and keeps it there for a few seconds
    // before the status texts take the line back: a message the user must
    // get to read (a look whose files were skipped).
    void ShowNotice(const std::string& text);

    // Stops AutoPlay or a Play Hint when one runs (true then), saying why in
    // the log; nothing otherwise.
    bool Stop(const std::string& reason);

    // Buttons.
    void ToggleAutoPlay();
    void PlayHint();
    void ShowHint();

    void OnTimer(unsigned id) override;
    WindowId TimerWindow() const override { return timerWindow_; }
    void OnHotKey(int id) override;
    WindowId HotKeyWindow() const override { return timerWindow_; }

    // AutoPlay (or a Play Hint) is running; the executor acts only while it is.
    bool IsAutoPlayRunning() const { return IsPlaying(mode_); }
    bool IsReady() const { return ready_; }
    bool IsPlayHint() const { return mode_ == PlayMode::PlayHint; }
    PlayMode Mode() const { return mode_; }
    // AutoPlay runs but waits while a window of the program's own is open.
    bool IsPaused() const { return paused_; }
    // What the program is doing, in a few words.
    std::string Activity() const;
    const PlaySession& Session() const { return session_; }
    // From the last click AutoPlay waited on to the capture that showed its
    // effect settled (-1 before the first).
    int32_t LastSettleMs() const { return settle_.LastSettleMs(); }

private:
    void OnMonitorTimer();
    // Statistics, the hint view and (with AlwaysHint) a hint for one reading.
    void ShowMonitorReading(const Reading& reading);
    void OnHintPollTimer();
    // Hands a hint asked for (Show Hint) to the hint view.
    void ShowAskedHint(const ActionList& actions, Point aim);
    void OnAutoPlayStepTimer();
    // False when the page has not shown the last click's effect settled
    // yet: the step comes again kSettleAgreeMs later (kSettleUnchangedRetryMs
    // while the page has not changed at all).
    bool RunAutoPlayStep();
    // Whether `reading`, just read, shows a settled board to decide on.
    bool PageSettled(const Reading& reading);
    // Hands one capture's prints to the settle tracker and logs how its
    // wait ended.
    SettleVerdict WatchPage(const PagePrints& prints);
    // After a click AutoPlay made: the wait for its effect starts, and a
    // capture of the regions it concerns is taken kSettleAgreeMs before the
    // next step, so that a page that shows it in time costs no extra wait.
    void WatchClick(const ActionList& actions);
    void OnSettleWatchTimer();
    // One capture of only the regions the wait watches, handed to the
    // tracker: false while it still waits.
    bool WatchSettle();
    void OnAutoPlayPollTimer();
    void OnForegroundTimer();
    void OnPlayTimeLimitTimer();
    void ArmPlayTimeLimit();
    void HoldCheck();
    void RegisterStopKey();
    // The player's own mouse movement (button up) beyond a few pixels stops
    // AutoPlay; checked every tenth of a second while it runs.
    void OnStopWatchTimer();
    // Whether a dialog, message box or menu of the program is open (its main
    // window aside).
    bool OwnWindowOpen() const;
    // Whether this step must wait: a window of the program's own is open
    // (AutoPlay pauses), or another program's window lies over the game.
    bool StepWaits();
    void SetPaused(bool paused);
    void ReportActivity();
    // Logs a cause that kept a step or a press back, once until presses go
    // through again.
    void NoteHeldBack(const std::string& cause);
    uint32_t StepPeriod() const;
    bool BugReportOpen() const;
    // False when a press was left out (or play stopped): no click to wait for.
    bool Execute(const ActionList& actions);
    // Play Hint ends once its move was made, or after the give-up time
    // without one; otherwise it goes on to the next period.
    void EndPlayHint(bool moved);
    bool KeepPlaying() const;
    // Writes a status text unless a notice still holds the line.
    void SetStatus(const char* text);
    // Moves the mode by `event` (the table in app/play_mode.h) and does what
    // entering or leaving play takes; logs it with `reason`. A start is
    // refused while the game area cannot be located.
    void Apply(PlayEvent event, const std::string& reason);
    void StartPlaying();
    void StopPlaying();
    void Note(const std::string& text);
    // The browser's page zoom reset, when the screen reader says it is due:
    // Ctrl+0 to the game window in front, once per newly taken window.
    void ResetZoomWhenDue();
    // Logs what changed since the last call: game window, game area,
    // counted results. Only compares when nothing changed.
    void NoteChanges();

    WindowPort& windows_;
    InputPort& input_;
    ClockPort& clock_;
    // The hand on the mouse (whether a button is held; the cursor lifted out
    // of the way when AutoPlay starts); the clicks are the executor's.
    MouseInput mouse_;
    GameScreen& screen_;
    Engine& engine_;
    HintSink& hints_;
    TextSlots& slots_;
    GameStatistics& statistics_;
    const Settings& settings_;
    std::function<int64_t()> now_;
    WindowId timerWindow_ = 0;
    WindowId autoPlayButton_ = 0;

    PlayMode mode_ = PlayMode::Monitoring;
    PlaySession session_;
    // False while a step waits for the aim search (the poll timer runs).
    bool ready_ = true;
    bool paused_ = false;
    // Where the step's reading put the game, which the shot of a later poll
    // needs to be still true.
    std::optional<Point> stepAnchor_;
    uint32_t playStart_ = 0;
    Point mouseBase_{0, 0};
    uint32_t travelBase_ = 0;
    std::string stopKeyName_;
    std::string heldBackCause_;
    std::string activity_;
    uint32_t playHintStart_ = 0;
    bool foregroundGrace_ = false;
    Point holdLastPosition_{0, 0};
    uint32_t holdLastMovement_ = 0;
    bool holdTickTaken_ = false;
    // What the buttons were last told: is a game in view?
    bool gameInView_ = true;
    bool noticeShown_ = false;
    // The notice shown says how to bring the game into view: it gives way
    // as soon as the game is.
    bool noticeEndsWithGame_ = false;
    uint32_t noticeStart_ = 0;

    // The wait for a click's effect; the prints of the last read, the
    // "before" of the next click.
    SettleTracker settle_;
    PagePrints readPrints_;
    bool settleRetry_ = false;  // the last step waited: the next one watches first
    bool emptyShooterSeen_ = false;
    uint32_t emptyShooterSince_ = 0;
    // Said once a game (a button click starts the next).
    bool lateNoted_ = false;
    bool unchangedNoted_ = false;

    // What the log has said last.
    EventLog* log_ = nullptr;
    WindowId loggedWindow_ = 0;
    bool loggedClicksHeld_ = false;
    std::optional<Point> loggedAnchor_;  // none: the area was not located
    GameCounters loggedCounters_;
};

}  // namespace tw
