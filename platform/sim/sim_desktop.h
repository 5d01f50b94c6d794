// A simulated desktop on a virtual clock, for running the program in native
// tests: windows with painted contents, screen captures, bitmaps, synthetic
// input, timers and shell services, plus the controls a test needs to play
// the user and the rest of the system.
//
// Time. The clock is a 32-bit millisecond tick that starts where the options
// say (tests start near the wrap). Nothing happens by itself: Sleep and
// Advance move the clock without dispatching anything; PumpMessages dispatches
// what is due at the current tick (scheduled test actions, then timers);
// RunFor and RunUntil play the message loop, advancing 1 ms at a time and
// pumping after every step.
//
// Timers. A timer is due `period` ms after it was armed or last fired; a pump
// fires each due timer at most once (late timers do not catch up), the most
// overdue first, then in arming order, and its next period counts from that
// firing. Periods are clamped to 10 ms .. 0x7FFFFFFF like the real ones.
// Handlers may kill or re-arm any timer and may pump again (a timer killed or
// re-armed by an earlier handler of the same pump does not fire in it).
// Timers die with the window their target names in TimerWindow().
//
// Monitors. The primary monitor's top-left pixel is (0, 0); an optional second
// one may lie anywhere beside it, also at negative coordinates. Captures show
// the background and windows on the monitors and black elsewhere; the cursor
// stays on a monitor (a move to no monitor ends on the nearest one's edge);
// injected moves are normalised over the rectangle around both.
//
// Input. Injected and user input is delivered at once, during the call that
// makes it: a game window belongs to another program that reacts while the
// caller goes on, so the caller's own pumping must not be needed. Mouse
// events go to the deepest shown window under the cursor, key events to the
// foreground window; the point is in the receiver's window pixels. Every
// event goes to the input log. A button press activates (raises and brings to
// the foreground) the top-level window clicked unless it says otherwise.
//
// Mouse buttons follow the documented window-system rules: injected
// MouseButton::Left is the physical left button; the asynchronous key state of
// vk::LButton / vk::RButton is the state of the physical left / right button,
// whether or not the buttons are swapped; windows receive the logical button,
// which with swapped buttons is the other one. So with swapped buttons the
// logical primary button is the physical right one and is asked with
// vk::RButton.
//
// Threads. Every member may be called from any thread; callbacks (timer
// handlers, input handlers, scheduled actions, the step hook) run without the
// desktop's lock held. Painters run during captures and must not change the
// desktop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "platform/desktop.h"
#include "platform/sim/sim_bitmap_store.h"
#include "platform/sim/sim_profile_store.h"
#include "platform/sim/sim_shell_services.h"
#include "platform/sim/sim_timer_queue.h"
#include "platform/sim/sim_window_tree.h"

namespace tw {

// A second monitor of the primary one's default size, left of it and 700
// pixels higher: its top-left pixel is at negative coordinates on both axes,
// and the virtual screen has parts no monitor shows (above the primary one,
// below this one).
constexpr Rect kSimSecondMonitorLeftAbove{-1280, -700, 0, 324};

struct SimDesktopOptions {
    uint32_t startTick = 1000000;
    // The primary monitor, at (0, 0).
    int32_t screenWidth = 1280;
    int32_t screenHeight = 1024;
    // Screen pixels of a second monitor beside the primary one (right and
    // bottom exclusive, not overlapping it); empty for none.
    Rect secondMonitor{};
    uint32_t background = 0x3A6EA5;  // 0x00RRGGBB
    std::string modulePath = "C:\\Games\\Tarnwick\\tarnwick.exe";
};

// The simulated desktop window's handle.
constexpr WindowId kSimDesktopWindow = 0x00010010;

enum class SimInputSource { Program, User };

struct SimInputEvent {
    uint32_t tick = 0;
    SimInputKind kind = SimInputKind::Move;
    SimInputSource source = SimInputSource::Program;
    Point cursor;                   // screen pixels after the event
    int32_t normalisedX = -1;       // injected moves: the coordinates sent
    int32_t normalisedY = -1;
    MouseButton button = MouseButton::Left;  // the physical button
    int key = 0;
    bool down = false;
    WindowId window = 0;            // receiver, 0 for none
    Point windowPoint;              // cursor in the receiver's window pixels
};

struct SimOutline {
    uint32_t tick = 0;
    WindowId window = 0;
    Rect rect;  // window pixels, edges inclusive
    ColourRef colour = 0;
};

class SimDesktop final : public WindowPort,
                         public BitmapPort,
                         public InputPort,
                         public ClockPort,
                         public ProfileStore,
                         public ShellPort {
public:
    explicit SimDesktop(const SimDesktopOptions& options = {});
    ~SimDesktop() override;
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    // All six ports of this desktop, for the objects that put the program
    // together.
    Desktop Ports() { return Desktop{*this, *this, *this, *this, *this, *this}; }

    // ---- The six ports ----------------------------------------------------------
    std::vector<WindowId> TopLevelWindows() override;
    std::vector<WindowId> DescendantWindows(WindowId window) override;
    WindowId DesktopWindow() override { return kSimDesktopWindow; }
    bool IsWindow(WindowId window) override;
    bool IsWindowVisible(WindowId window) override;
    bool IsMinimised(WindowId window) override;
    std::string WindowTitle(WindowId window, int bufferChars) override;
    std::string WindowClassName(WindowId window, int bufferChars) override;
    bool WindowRect(WindowId window, Rect& out) override;
    WindowId ParentWindow(WindowId window) override;
    WindowId WindowFromPoint(Point screenPoint) override;
    WindowId ForegroundWindow() override;
    bool SetForegroundWindow(WindowId window) override;
    std::vector<WindowId> OwnShownWindows() override;

    BitmapId CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) override;
    BitmapId CreateBitmap(int32_t w, int32_t h) override;
    void CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx, int32_t sy,
                    int32_t w, int32_t h) override;
    bool BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) override;
    bool ReadBitmap(BitmapId bitmap, BitmapBits& out) override;
    BitmapId BitmapFromBits(const BitmapBits& bits) override;
    void DeleteBitmap(BitmapId bitmap) override;
    BitmapId LoadBitmapResource(int resourceId) override;
    uint64_t ResourceGeneration() override;
    void OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) override;

    void SendMouseMove(int32_t normalisedX, int32_t normalisedY) override;
    void SendMouseButton(MouseButton button, bool down) override;
    void SendKey(int virtualKey, bool down) override;
    bool IsKeyDown(int virtualKey) override;
    Point CursorPos() override;
    Rect VirtualScreen() override;
    bool IsOnMonitor(Point screen) override;
    bool MouseButtonsSwapped() override;
    // Known only while watched (and TellPlayerMouse allows it).
    PlayerMouse PlayerMouseState() override;
    void WatchPlayerMouse(bool on) override;
    bool RegisterHotKey(HotKeyTarget& target, int id, int virtualKey) override;
    void UnregisterHotKey(HotKeyTarget& target, int id) override;

    uint32_t TickCount() override;
    void Sleep(uint32_t ms) override;
    void PumpMessages() override;
    void SetTimer(TimerTarget& target, unsigned id, uint32_t ms) override;
    void KillTimer(TimerTarget& target, unsigned id) override;

    std::string ModulePath() override;
    int ProfileInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) override;
    std::string ProfileString(const std::string& section, const std::string& key,
                              const std::string& def, int bufferChars,
                              const std::string& path) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value, const std::string& path) override;
    bool PlaySoundFile(const std::string& path) override;
    bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                        std::string& failure) override;
    void ForgetCachedUrl(const std::string& url) override;
    bool ShellOpen(const std::string& target) override;

    // ---- Test API: windows ------------------------------------------------------
    // Adding or changing a window never activates it; use Activate. A window
    // that loses visibility while in the foreground hands the foreground to the
    // topmost shown top-level window (or to none).
    WindowId AddWindow(const SimWindowSetup& setup);
    bool CloseWindow(WindowId window);  // destroys it with its descendants and their timers
    bool MoveWindow(WindowId window, Point topLeft);
    bool ResizeWindow(WindowId window, int32_t width, int32_t height);
    bool SetWindowRect(WindowId window, const Rect& rect);  // same frame as SimWindowSetup::rect
    bool ShowWindow(WindowId window);
    bool HideWindow(WindowId window);
    bool Minimise(WindowId window);
    bool Restore(WindowId window);
    bool BringToTop(WindowId window);  // stacking only, no activation
    bool SendToBottom(WindowId window);
    bool SetTopmost(WindowId window, bool topmost);
    bool SetTitle(WindowId window, const std::string& title);
    bool SetPainter(WindowId window, SimPainter painter);
    bool SetFill(WindowId window, uint32_t rgb);
    bool SetInputHandler(WindowId window, SimInputHandler handler);
    // The user activates a window (its taskbar button): restored, foreground
    // and top of the stack, even while SetForegroundWindow is refused.
    bool Activate(WindowId window);
    // While set, SetForegroundWindow fails and changes nothing.
    void RefuseForeground(bool refuse);

    // ---- Test API: screen, bitmaps, outlines ----------------------------------------
    // The primary monitor's size.
    void SetScreenSize(int32_t width, int32_t height);
    void SetBackground(uint32_t rgb);
    // What CaptureScreen would show, as a canvas (off-screen parts black).
    Canvas Screenshot(int32_t x, int32_t y, int32_t w, int32_t h);
    Canvas Screenshot();
    // While set, CaptureScreen returns 0.
    void FailCaptures(bool fail);
    // Called at the start of every CaptureScreen, before the screen is read
    // (e.g. to close a window just before it is captured); empty removes it.
    void SetCaptureHook(std::function<void()> hook);
    size_t CaptureCount() const;
    size_t LiveBitmapCount() const;
    Canvas BitmapCanvas(BitmapId bitmap) const;
    // Resource bitmaps are kept as given; loading gives a 24-bit copy. False for invalid bits.
    bool AddBitmapResource(int resourceId, const BitmapBits& bits);
    std::vector<SimOutline> Outlines() const;
    // Also takes drawn outlines off the screen.
    void ClearOutlines();
    // While set, outlines are drawn over their window in later captures, as on
    // a real screen until the window repaints (ClearOutlines).
    void DrawOutlines(bool draw);

    // ---- Test API: input -------------------------------------------------------------
    std::vector<SimInputEvent> InputLog() const;
    void ClearInputLog();
    // The user's hand on the mouse and keyboard (physical buttons). A key
    // registered as a hotkey goes to its target instead of a window.
    void UserMoveCursor(Point screen);
    void UserButton(MouseButton physical, bool down);
    void UserKey(int virtualKey, bool down);
    // While set, the cursor position answers where the player's hand last put
    // the pointer, not where the program's moves put the cursor: Wine with a
    // low-level mouse hook in the program's process.
    void AnswerCursorFromHand(bool fromHand);
    // Whether PlayerMouseState tells the player's input apart (a port
    // without a low-level hook cannot).
    void TellPlayerMouse(bool known);
    void SwapButtons(bool swapped);
    // While set, RegisterHotKey of this key fails (another program holds it).
    void HoldHotKeyElsewhere(int virtualKey, bool held);
    bool IsHotKeyRegistered(int virtualKey) const;
    bool IsPlayerMouseWatched() const;

    // ---- Test API: time ---------------------------------------------------------------
    void Advance(uint32_t ms);
    void RunFor(uint32_t ms);
    // True as soon as the predicate holds (checked before the first step and
    // after every pump); false when maxMs have passed without it.
    bool RunUntil(const std::function<bool()>& predicate, uint32_t maxMs);
    // Runs `action` at the first pump at least `ms` after now, before timers.
    void ScheduleAfter(uint32_t ms, std::function<void()> action);
    // Called at every RunFor / RunUntil step after the clock moved and before
    // the pump; e.g. to let a worker thread finish in zero virtual time.
    void SetStepHook(std::function<void()> hook);
    std::optional<SimTimerInfo> FindTimer(const TimerTarget& target, unsigned id) const;
    size_t ArmedTimerCount() const;
    void KillTimersOf(const TimerTarget& target);

    // ---- Test API: shell services --------------------------------------------------------
    void SetModulePath(const std::string& path);
    std::optional<std::string> ProfileValue(const std::string& section, const std::string& key,
                                            const std::string& path) const;
    void SetPlaySoundResult(bool result);
    std::vector<std::string> SoundRequests() const;
    void SetDownload(const std::string& url, std::optional<std::string> content);
    std::vector<SimDownload> Downloads() const;
    std::vector<std::string> ForgottenUrls() const;
    void SetShellOpenResult(bool result);
    std::vector<std::string> ShellOpens() const;

private:
    // An input event ready to be handed to its window once the lock is released.
    struct Delivery {
        SimInputHandler handler;
        SimWindowInput input;
        void Run() const {
            if (handler) handler(input);
        }
    };
    struct ScheduledAction {
        uint32_t start = 0;
        uint32_t delay = 0;
        uint64_t serial = 0;
        std::function<void()> action;
    };
    using Lock = std::lock_guard<std::recursive_mutex>;

    std::vector<Rect> MonitorsLocked() const;
    Rect VirtualScreenLocked() const;
    bool OnMonitorLocked(Point screen) const;
    Canvas ComposeLocked(int32_t x, int32_t y, int32_t w, int32_t h) const;
    void SetCursorLocked(Point screen);
    Delivery MouseEventLocked(SimInputEvent event);
    Delivery ButtonLocked(MouseButton physical, bool down, SimInputSource source);
    Delivery KeyLocked(int virtualKey, bool down, SimInputSource source);
    void ActivateLocked(WindowId window);
    void UpdateForegroundLocked(WindowId changed);
    bool ChangeWindowLocked(WindowId window, const std::function<void(SimWindowSetup&)>& change);
    void RunDueActions();

    mutable std::recursive_mutex mutex_;
    SimWindowTree windows_;
    SimBitmapStore bitmaps_;
    SimTimerQueue timers_;
    SimProfileStore profiles_;
    SimShellServices shell_;
    std::map<int, BitmapBits> resources_;
    uint64_t resourceGeneration_ = 0;  // counts the resources added

    uint32_t now_;
    int32_t screenWidth_;
    int32_t screenHeight_;
    Rect secondMonitor_;
    uint32_t background_;
    std::string modulePath_;
    WindowId foreground_ = 0;
    bool refuseForeground_ = false;
    bool failCaptures_ = false;
    size_t captureCount_ = 0;
    bool drawOutlines_ = false;
    std::vector<SimOutline> outlines_;
    Point cursor_;
    bool swapped_ = false;
    std::array<bool, 256> keys_{};
    PlayerMouse player_{true};
    bool playerMouseWatched_ = false;
    bool cursorFromHand_ = false;
    struct HotKey {
        HotKeyTarget* target;
        int id;
    };
    std::map<int, HotKey> hotKeys_;     // by virtual key
    std::set<int> hotKeysElsewhere_;
    std::vector<SimInputEvent> inputLog_;
    std::vector<ScheduledAction> actions_;
    uint64_t nextActionSerial_ = 1;
    std::function<void()> stepHook_;
    std::function<void()> captureHook_;
};

}  // namespace tw
