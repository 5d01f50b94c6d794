#include "app/control_loop.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/program_constants.h"
#include "engine/aim_geometry.h"
#include "engine/engine.h"
#include "platform/mouse_input.h"
#include "screen/game_screen.h"
#include "ui/stop_key.h"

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
constexpr uint32_t kStopWatchPeriodMs = 100;
// Farther than a hand resting on the mouse drifts, nearer than any real move.
constexpr float kMouseStopDistance = 6.0f;
// Long enough to read a sentence before the status line moves on.
constexpr uint32_t kNoticeMs = 6000;

// A negative coordinate stands for "no aim": (0, 0) passes, (-1, 40) does not.
bool IsValidAim(Point aim) { return aim.x >= 0 && aim.y >= 0; }

// A game being played whose shooter shows no ball: the page is between a
// shot and the next ball (the ball in flight), not a board to decide on. A
// decision on it would swap, for want of a colour.
bool ShooterEmpty(const Reading& reading) {
    if (!reading.gameAreaFound || reading.shooterColour != 0) return false;
    for (int p = pos::FirstButton; p <= pos::LastButton; ++p)
        if (reading.state[static_cast<std::size_t>(p)] == 'X') return false;
    return reading.state[pos::ResultsPanel] != 'X';
}

}  // namespace

ControlLoop::ControlLoop(const Desktop& desktop, GameScreen& screen, Engine& engine, HintSink& hints, TextSlots& slots,
                         GameStatistics& statistics, const Settings& settings, std::function<int64_t()> now)
    : windows_(desktop.windows),
      input_(desktop.input),
      clock_(desktop.clock),
      mouse_(desktop.windows, desktop.input, desktop.clock),
      screen_(screen),
      engine_(engine),
      hints_(hints),
      slots_(slots),
      statistics_(statistics),
      settings_(settings),
      now_(std::move(now)) {}

ControlLoop::~ControlLoop() {
    if (!stopKeyName_.empty()) input_.UnregisterHotKey(*this, kStopHotKeyId);
}

void ControlLoop::Start() {
    clock_.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
    clock_.SetTimer(*this, timer::ClockStart, kClockStartDelayMs);
    RegisterStopKey();
    ReportActivity();
}

void ControlLoop::RegisterStopKey() {
    if (!stopKeyName_.empty()) return;
    std::string name = StopKeyDisplayName(settings_.stopKey);
    std::string problem;
    if (name.empty()) {
        problem = "The stop key \"" + settings_.stopKey + "\" is not a key Tarnwick knows; " + kDefaultStopKey +
                  " stops AutoPlay";
        name = kDefaultStopKey;
    }
    if (input_.RegisterHotKey(*this, kStopHotKeyId, *StopKeyFromName(name))) {
        stopKeyName_ = name;
        Note("stop key: " + name);
    } else {
        problem = "The stop key " + name + " is in use by another program";
    }
    if (!problem.empty()) {
        Note(problem);
        ShowNotice(problem);
    }
}

void ControlLoop::OnHotKey(int id) {
    if (id == kStopHotKeyId) Stop("the stop key " + stopKeyName_);
}

bool ControlLoop::Stop(const std::string& reason) {
    if (!IsPlaying(mode_)) return false;
    Apply(PlayEvent::Stop, reason);
    return true;
}

std::string ControlLoop::Activity() const {
    switch (mode_) {
        case PlayMode::AutoPlay: return paused_ ? "AutoPlay paused" : "AutoPlay running";
        case PlayMode::PlayHint: return "Play Hint running";
        case PlayMode::Monitoring:
        case PlayMode::HintWait: break;
    }
    if (screen_.IsAreaLocated()) return status::Monitoring;
    return screen_.IsWindowFound() ? status::Searching : status::GameNotFound;
}

void ControlLoop::ReportActivity() {
    std::string now = Activity();
    if (now == activity_) return;
    activity_ = std::move(now);
    slots_.SetActivity(activity_);
}

// The step period, and the pause between two actions of one list.
uint32_t ControlLoop::StepPeriod() const { return static_cast<uint32_t>(settings_.playSpeed) * kPlayPaceMs; }

bool ControlLoop::KeepPlaying() const { return IsPlaying(mode_) && !OwnWindowOpen(); }

bool ControlLoop::Execute(const ActionList& actions) {
    const PressRefusal refusal =
        screen_.ExecuteActions(actions, engine_.AimPoint(), StepPeriod(), [this] { return KeepPlaying(); });
    if (refusal == PressRefusal::None) {
        heldBackCause_.clear();
    } else if (refusal != PressRefusal::Stopped) {
        NoteHeldBack(std::string("a press was left out: ") + PressRefusalText(refusal));
    }
    return refusal == PressRefusal::None;
}

void ControlLoop::NoteHeldBack(const std::string& cause) {
    if (cause == heldBackCause_) return;
    heldBackCause_ = cause;
    Note(cause);
}

namespace {

bool AnyBut(const std::vector<WindowId>& windows, WindowId main) {
    for (WindowId window : windows) {
        if (window != main) return true;
    }
    return false;
}

}  // namespace

bool ControlLoop::OwnWindowOpen() const { return AnyBut(windows_.OwnShownWindows(), timerWindow_); }

bool ControlLoop::StepWaits() {
    const std::vector<WindowId> own = windows_.OwnShownWindows();
    const bool open = AnyBut(own, timerWindow_);
    SetPaused(open);
    if (open) return true;
    if (screen_.IsReadRegionCovered(own)) {
        NoteHeldBack("a step waits: another window lies over the game");
        return true;
    }
    return false;
}

void ControlLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Note(paused ? "AutoPlay paused: a window of Tarnwick's is open" : "AutoPlay goes on: Tarnwick's window closed");
    ReportActivity();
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
        case timer::StopWatch: OnStopWatchTimer(); break;
        case timer::SettleWatch: OnSettleWatchTimer(); break;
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
            if (!IsPlaying(mode_)) ShowMonitorReading(screen_.ReadScreen());
        } else if (IsPlaying(mode_)) {
            located = screen_.LocateGameArea();
        } else {
            // The search step that finds the game reads it at once, from the
            // capture it took, rather than locating a second time.
            const Reading& reading = screen_.SearchAndRead(located);
            if (located) ShowMonitorReading(reading);
        }
        ResetZoomWhenDue();
        if (located != gameInView_) {
            gameInView_ = located;
            slots_.SetGameInView(located);
            // A notice that said how to bring the game into view has done its work.
            if (located && noticeEndsWithGame_) noticeShown_ = false;
        }
        if (located) {
            SetStatus(IsPlaying(mode_) && screen_.IsClickingHeld() ? status::ClicksHeld
                      : engine_.IsBusy()                             ? status::Thinking
                      : IsPlaying(mode_)                             ? status::Playing
                                                                     : status::Monitoring);
        } else if (!screen_.IsWindowFound()) {
            SetStatus(status::GameNotFound);
        } else if (!screen_.IsAreaLocated()) {
            SetStatus(screen_.Where().zoomResetPending ? status::SearchingZoomPending : status::Searching);
        }
    }
    NoteChanges();
    ReportActivity();
    desk.SetTimer(*this, timer::Monitor, kMonitorPeriodMs);
}

void ControlLoop::ShowMonitorReading(const Reading& reading) {
    statistics_.UpdateGameStatistics(reading);
    hints_.ShowReading(reading);
    if (settings_.alwaysHint && !ShooterEmpty(reading)) {
        const ActionList actions = engine_.Decide(reading.state, reading.board);
        hints_.ShowActions(actions, engine_.AimPoint());
    }
}

void ControlLoop::ResetZoomWhenDue() {
    if (!screen_.IsZoomResetDue()) return;
    SendZoomReset(input_);
    screen_.ZoomResetSent();
}

void ControlLoop::ShowNotice(const std::string& text) {
    slots_.SetText(slot::Status, text);
    noticeStart_ = clock_.TickCount();
    noticeShown_ = true;
    noticeEndsWithGame_ = false;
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
    const GameLocation where = screen_.Where();
    const std::optional<Point> anchor = where.IsLocated() ? where.anchor : std::nullopt;
    if (anchor != loggedAnchor_) {
        char text[160];
        if (anchor) {
            std::snprintf(text, sizeof text,
                          "game area located: anchor at %d,%d of the game window (search phase %d, display scale %d %%)",
                          static_cast<int>(anchor->x), static_cast<int>(anchor->y),
                          static_cast<int>(where.searchPhase), static_cast<int>(where.scale.Percent()));
        } else {
            std::snprintf(text, sizeof text, "game area lost: searching (phase %d)",
                          static_cast<int>(where.searchPhase));
        }
        Note(text);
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
    // A status text arriving during a notice is dropped, not queued. With a notice shown at tick
    // 10000, a text at 15999 is lost and one at 16000 is written; the monitor repeats its status
    // every cycle, so the line catches up.
    if (noticeShown_ && clock_.TickCount() - noticeStart_ < kNoticeMs) return;
    noticeShown_ = false;
    slots_.SetText(slot::Status, text);
}

// ---- Show Hint --------------------------------------------------------------------

void ControlLoop::ShowHint() {
    if (!screen_.IsAreaLocated() || IsPlaying(mode_) || !ready_) return;
    const Reading& reading = screen_.ReadScreen();
    hints_.ShowReading(reading);
    statistics_.UpdateGameStatistics(reading);
    if (ShooterEmpty(reading)) return;
    const ActionList actions = engine_.Decide(reading.state, reading.board);
    if (engine_.IsBusy()) {
        Apply(PlayEvent::HintAsked, "Show Hint");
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
    Apply(PlayEvent::HintShown, "the hint is shown");
    const ActionList shoot{action::Shoot};
    const Reading& reading = screen_.ReadScreen();
    const Point aim = engine_.AimPoint();
    if (IsValidAim(aim)) {
        hints_.ShowReading(reading);
        ShowAskedHint(shoot, aim);
    }
}

// ---- AutoPlay -------------------------------------------------------------------

void ControlLoop::ToggleAutoPlay() { Apply(PlayEvent::AutoPlayButton, "the AutoPlay button"); }

void ControlLoop::Apply(PlayEvent event, const std::string& reason) {
    const PlayMode before = mode_;
    const PlayMode after = NextPlayMode(before, event);
    if (after == before) return;
    const bool starting = IsPlaying(after) && !IsPlaying(before);
    const bool stopping = IsPlaying(before) && !IsPlaying(after);
    const char* what = (after == PlayMode::PlayHint || before == PlayMode::PlayHint) ? "Play Hint" : "AutoPlay";
    if (starting && !screen_.LocateGameArea()) {
        Note(std::string(what) + " not started (" + reason + "): the game area is not located");
        ShowNotice(screen_.IsWindowFound() ? status::ShowTheWholeGame : status::OpenTheGameFirst);
        noticeEndsWithGame_ = true;
        return;
    }
    // A hint still waited for is no longer shown once play begins.
    if (before == PlayMode::HintWait) clock_.KillTimer(*this, timer::HintPoll);
    mode_ = after;
    // A wait belongs to the AutoPlay run whose click it follows.
    if (starting || stopping) {
        settle_.Forget();
        settleRetry_ = false;
        emptyShooterSeen_ = false;
    }
    if (starting) {
        Note(std::string(what) + " started (" + reason + ")");
        StartPlaying();
    } else if (stopping) {
        Note(std::string(what) + " stopped: " + reason);
        StopPlaying();
    }
    ReportActivity();
}

void ControlLoop::StartPlaying() {
    ClockPort& desk = clock_;
    session_ = PlaySession{};
    paused_ = false;
    // A session starts with the whole grace before the game is brought back.
    foregroundGrace_ = false;
    heldBackCause_.clear();
    playStart_ = desk.TickCount();
    input_.WatchPlayerMouse(true);
    mouseBase_ = input_.PlayerMouseState().position;
    travelBase_ = input_.PlayerMouseState().travel;
    desk.SetTimer(*this, timer::StopWatch, kStopWatchPeriodMs);
    if (mode_ == PlayMode::AutoPlay) {
        // Out of the way of the game, but where the user expects it.
        const Point cursor = input_.CursorPos();
        mouse_.MoveMouseAbsolute(cursor.x, cursor.y - kCursorLiftOnStart);
    }
    desk.SetTimer(*this, timer::AutoPlayStep, kFirstStepDelayMs);
    ArmPlayTimeLimit();
    statistics_.StartPlayClock(now_());
    desk.SetTimer(*this, timer::PlayClock, kPlayClockPeriodMs);
    if (!screen_.IsAreaInForeground()) screen_.BringToFront();
    desk.SetTimer(*this, timer::Foreground, kForegroundPeriodMs);
    slots_.SetAutoPlayLook(true);
}

void ControlLoop::StopPlaying() {
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::AutoPlayStep);
    desk.KillTimer(*this, timer::PlayTimeLimit);
    desk.KillTimer(*this, timer::PlayClock);
    desk.KillTimer(*this, timer::Foreground);
    desk.KillTimer(*this, timer::StopWatch);
    desk.KillTimer(*this, timer::SettleWatch);
    input_.WatchPlayerMouse(false);
    paused_ = false;
    slots_.SetAutoPlayLook(false);
}

void ControlLoop::ArmPlayTimeLimit() {
    static constexpr uint32_t kLimitsMs[] = {3600000u, 7200000u, 14400000u, 28800000u, 57600000u, 86400000u};
    ClockPort& desk = clock_;
    const int playTime = settings_.playTime;
    if (HasPlayTimeLimit(playTime)) {
        desk.SetTimer(*this, timer::PlayTimeLimit, kLimitsMs[playTime]);
    } else {
        desk.KillTimer(*this, timer::PlayTimeLimit);
    }
}

void ControlLoop::OnPlayTimeLimitTimer() {
    clock_.KillTimer(*this, timer::PlayTimeLimit);
    // Finish the current game, then stop at its results panel.
    session_.playTimeOver = true;
    Note("play time is over: AutoPlay stops at the next results panel");
}

void ControlLoop::PlayHint() {
    if (!screen_.IsAreaLocated() || IsPlaying(mode_) || !ready_) return;
    playHintStart_ = clock_.TickCount();
    Apply(PlayEvent::PlayHintButton, "the Play Hint button");
}

void ControlLoop::OnAutoPlayStepTimer() {
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::AutoPlayStep);
    bool settled = true;
    if (ready_ && StepWaits()) {
        settle_.Interrupted(desk.TickCount());
    } else if (ready_) {
        // While a wait goes on, a capture of the regions it watches is
        // enough; the whole read comes once they have settled.
        settled = !settleRetry_ || WatchSettle();
        if (settled) settled = RunAutoPlayStep();
        settleRetry_ = !settled && settle_.IsWaiting();
    }
    // Only a running AutoPlay is stopped here: a step that already ended it
    // (game over, Play Hint done) must not switch it back on.
    if (!screen_.IsWindowFound()) Apply(PlayEvent::Stop, "the game window was lost");
    HoldCheck();
    ResetZoomWhenDue();
    NoteChanges();
    const uint32_t retry = settle_.IsWaiting() ? settle_.NextLookMs() : kSettleAgreeMs;
    if (IsPlaying(mode_)) desk.SetTimer(*this, timer::AutoPlayStep, settled ? StepPeriod() : retry);
}

void ControlLoop::HoldCheck() {
    ClockPort& desk = clock_;
    if (!holdTickTaken_) {
        holdTickTaken_ = true;
        holdLastMovement_ = desk.TickCount();
    }
    if (mouse_.IsMouseButtonDown() && IsPlaying(mode_)) {
        const Point cursor = input_.CursorPos();
        if (Distance(cursor.x, cursor.y, holdLastPosition_.x, holdLastPosition_.y) > kHoldStrideLimit) {
            holdLastPosition_ = cursor;
            holdLastMovement_ = desk.TickCount();
        }
        if (desk.TickCount() - holdLastMovement_ >= kHoldToStopMs) {
            const WindowId under = windows_.WindowFromPoint(input_.CursorPos());
            if (under != autoPlayButton_ || autoPlayButton_ == 0) {
                Apply(PlayEvent::Stop, "the mouse button was held down for 3 s");
            }
        }
    } else {
        holdLastMovement_ = desk.TickCount();
    }
}

void ControlLoop::OnStopWatchTimer() {
    if (!IsPlaying(mode_) || !settings_.stopOnMouse || mode_ != PlayMode::AutoPlay) return;
    const PlayerMouse player = input_.PlayerMouseState();
    if (!player.known) return;
    // A press is the hold rule's (a drag of the browser included); and the
    // hand that pressed AutoPlay may still leave the button before the first
    // step.
    if (mouse_.IsMouseButtonDown() || clock_.TickCount() - playStart_ < kFirstStepDelayMs) {
        mouseBase_ = player.position;
        travelBase_ = player.travel;
        return;
    }
    // Away from where the hand rested, or a way gone within one check (a
    // move there and back between two checks).
    const bool away = Distance(player.position.x, player.position.y, mouseBase_.x, mouseBase_.y) > kMouseStopDistance;
    const bool travelled = static_cast<float>(player.travel - travelBase_) > kMouseStopDistance;
    travelBase_ = player.travel;
    if (away || travelled) Apply(PlayEvent::Stop, "the player moved the mouse");
}


bool ControlLoop::PageSettled(const Reading& reading) {
    if (!screen_.IsAreaLocated()) return true;
    readPrints_ = reading.frame != nullptr ? PrintPage(*reading.frame, reading) : PagePrints{};
    if (WatchPage(readPrints_) == SettleVerdict::Waiting) return false;
    if (!ShooterEmpty(reading)) {
        emptyShooterSeen_ = false;
        return true;
    }
    // Not ready, never a reason to swap; a shooter that stays empty is
    // given up on like a click that changed nothing.
    const uint32_t now = clock_.TickCount();
    if (!emptyShooterSeen_) {
        emptyShooterSeen_ = true;
        emptyShooterSince_ = now;
    }
    if (now - emptyShooterSince_ >= kSettleCapMs) return true;
    // Until the page shows something else, watch captures look at it: a
    // whole read each time would cost several (a flash after the flight may
    // hold still for a moment with the shooter still empty).
    if (IsPlaying(mode_)) settle_.NotReady(readPrints_, now);
    return false;
}

SettleVerdict ControlLoop::WatchPage(const PagePrints& prints) {
    const bool shot = settle_.IsWaiting() && settle_.Kind() == ClickKind::Shot;
    const SettleVerdict verdict = settle_.Observe(prints, clock_.TickCount());
    // A wait again after an empty shooter that ends unchanged is the empty
    // shooter's own cap, not a click the page ignored. A page that shows a
    // shot at once is seen settled only by the step's capture and the one
    // that agrees with it (a timer a little late, under load, adds to that):
    // only beyond both is the page late.
    if (verdict == SettleVerdict::GaveUpUnchanged && settle_.WaitsForClick() && !unchangedNoted_) {
        Note(shot ? "the page did not change after a shot" : "the page did not change after a button click");
        unchangedNoted_ = true;
    } else if (shot && verdict != SettleVerdict::Waiting && verdict != SettleVerdict::GaveUpUnchanged && !lateNoted_ &&
               settle_.LastSettleMs() > static_cast<int32_t>(StepPeriod() + kSettleAgreeMs)) {
        Note("the page took " + std::to_string(settle_.LastSettleMs()) + " ms to show a shot");
        lateNoted_ = true;
    }
    return verdict;
}

void ControlLoop::WatchClick(const ActionList& actions) {
    if (actions.empty() || !IsPlaying(mode_)) return;
    const ClickKind kind = actions.front() == action::Shoot ? ClickKind::Shot : ClickKind::Button;
    settle_.Clicked(kind, readPrints_, clock_.TickCount());
    if (kind == ClickKind::Button) {
        lateNoted_ = false;
        unchangedNoted_ = false;
    }
    if (StepPeriod() > 2 * kSettleAgreeMs) clock_.SetTimer(*this, timer::SettleWatch, StepPeriod() - kSettleAgreeMs);
}

void ControlLoop::OnSettleWatchTimer() {
    clock_.KillTimer(*this, timer::SettleWatch);
    if (IsPlaying(mode_)) WatchSettle();
}

bool ControlLoop::WatchSettle() {
    if (!settle_.IsWaiting() || !screen_.IsAreaLocated() || mouse_.IsMouseButtonDown()) return true;
    const Reading& reading = screen_.LastReading();
    return WatchPage(PrintPage(screen_.WatchPart(PrintReach(reading, settle_.Kind())), reading)) !=
           SettleVerdict::Waiting;
}

bool ControlLoop::RunAutoPlayStep() {
    const Reading& reading = screen_.ReadScreen();
    if (!PageSettled(reading)) return false;
    statistics_.UpdateGameStatistics(reading);
    hints_.ShowReading(reading);
    if (!PlaysAgain(settings_, session_) && reading.state[pos::ResultsPanel] == 'X') {
        NoteChanges();  // the last game's result before the stop
        Apply(PlayEvent::Stop, session_.playTimeOver ? "the play time is over and the game has ended"
                                                     : "the game has ended and AlwaysPlayAgain is off");
        return true;
    }
    ready_ = false;
    stepAnchor_ = reading.where.anchor;
    const ActionList actions = engine_.Decide(reading.state, reading.board);
    if (engine_.IsBusy()) {
        clock_.SetTimer(*this, timer::AutoPlayPoll, kPollPeriodMs);
        return true;
    }
    const bool pressed = Execute(actions);
    if (pressed) WatchClick(actions);
    ready_ = true;
    // A move whose press was left out is tried again next period.
    EndPlayHint(pressed && !actions.empty());
    return true;
}

void ControlLoop::EndPlayHint(bool moved) {
    if (mode_ != PlayMode::PlayHint) return;
    if (moved) {
        Apply(PlayEvent::Done, "done");
    } else if (clock_.TickCount() - playHintStart_ >= kPlayHintGiveUpMs) {
        Apply(PlayEvent::Done, "nothing to do for 3 s");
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
    // A window resized meanwhile may show the game elsewhere in it: the aim
    // belongs to the old place, and the next step reads the new one.
    const bool samePlace = screen_.IsAreaLocated() && screen_.Anchor() == stepAnchor_;
    if (!samePlace) NoteHeldBack("a shot was left out: the game moved in its window");
    if (samePlace && IsValidAim(engine_.AimPoint())) {
        const bool pressed = IsPlaying(mode_) && Execute(shoot);
        if (pressed) WatchClick(shoot);
        EndPlayHint(pressed);
    }
    ready_ = true;
    if (IsPlaying(mode_)) desk.SetTimer(*this, timer::AutoPlayStep, StepPeriod());
}

void ControlLoop::OnForegroundTimer() {
    ClockPort& desk = clock_;
    desk.KillTimer(*this, timer::Foreground);
    // The browser is never brought over a dialog or menu of the program's.
    if (screen_.IsAreaInForeground() || mouse_.IsMouseButtonDown() || OwnWindowOpen()) {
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
