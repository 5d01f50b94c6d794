#include "platform/sim/sim_desktop.h"

#include <cstdlib>

#include <algorithm>
#include <iterator>

#include "base/ticks.h"
#include "platform/sim/sim_bitmap_bits.h"
#include "platform/sim/sim_mouse_mapping.h"

namespace tw {
namespace {

// Largest capture the simulation makes: a real one that big would fail too.
constexpr int64_t kMaxCapturePixels = int64_t{1} << 26;

// The buffer size includes the terminating null, so one character less is returned: "Notepad" with
// a buffer of 5 gives "Note", and a buffer of 1 gives an empty string.
std::string Truncated(const std::string& text, int bufferChars) {
    if (bufferChars <= 0) return {};
    return text.substr(0, static_cast<size_t>(bufferChars - 1));
}

Point Offset(Point p, const Rect& r) { return Point{p.x - r.left, p.y - r.top}; }

bool Contains(const Rect& r, Point p) { return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom; }

// The pixel of non-empty `r` nearest to `p`.
Point Nearest(const Rect& r, Point p) {
    // Right and bottom are exclusive, so the last pixel is one less: x = 900 on a rectangle from 0
    // to 800 gives 799. An empty rectangle would hand std::clamp a lower bound above the upper
    // one, which it does not allow.
    return Point{std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)};
}

// Widened before subtracting, since squares soon outgrow 32 bits: a distance of 50000 gives
// 2500000000.
int64_t DistanceSquared(Point a, Point b) {
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// The key table slot that holds this button's state; whatever is not Left counts as the right
// button.
int ButtonKey(MouseButton physical) {
    return physical == MouseButton::Left ? vk::LButton : vk::RButton;
}

}  // namespace

// Sizes are raised to at least 1 so that the first monitor is never empty, which Nearest relies
// on. cursor_ is computed from the clamped members, so they must be declared before it in the
// class.
SimDesktop::SimDesktop(const SimDesktopOptions& options)
    : now_(options.startTick),
      screenWidth_(std::max(options.screenWidth, 1)),
      screenHeight_(std::max(options.screenHeight, 1)),
      secondMonitor_(options.secondMonitor),
      background_(options.background & 0xFFFFFFu),
      modulePath_(options.modulePath),
      cursor_{screenWidth_ / 2, screenHeight_ / 2} {}

SimDesktop::~SimDesktop() = default;

// ---- Windows -------------------------------------------------------------------

std::vector<WindowId> SimDesktop::TopLevelWindows() {
    Lock lock(mutex_);
    return windows_.TopLevel();
}

std::vector<WindowId> SimDesktop::DescendantWindows(WindowId window) {
    Lock lock(mutex_);
    // Every window descends from the desktop window.
    if (window == kSimDesktopWindow) return windows_.AllWindows();
    return windows_.Descendants(window);
}

bool SimDesktop::IsWindow(WindowId window) {
    Lock lock(mutex_);
    // The desktop window is recognised by its id and always exists, without a lookup in windows_.
    return window == kSimDesktopWindow || windows_.Exists(window);
}

bool SimDesktop::IsWindowVisible(WindowId window) {
    Lock lock(mutex_);
    return window == kSimDesktopWindow || windows_.IsVisible(window);
}

bool SimDesktop::IsMinimised(WindowId window) {
    Lock lock(mutex_);
    // Reads the window's own flag: a child of a minimised window is not reported as minimised
    // itself.
    const auto* w = windows_.Find(window);
    return w != nullptr && w->setup.minimised;
}

std::string SimDesktop::WindowTitle(WindowId window, int bufferChars) {
    Lock lock(mutex_);
    const auto* w = windows_.Find(window);
    return w == nullptr ? std::string() : Truncated(w->setup.title, bufferChars);
}

std::string SimDesktop::WindowClassName(WindowId window, int bufferChars) {
    Lock lock(mutex_);
    if (window == kSimDesktopWindow) return Truncated("#32769", bufferChars);
    const auto* w = windows_.Find(window);
    return w == nullptr ? std::string() : Truncated(w->setup.className, bufferChars);
}

bool SimDesktop::WindowRect(WindowId window, Rect& out) {
    Lock lock(mutex_);
    if (window == kSimDesktopWindow) {
        out = Rect{0, 0, screenWidth_, screenHeight_};
        return true;
    }
    return windows_.ScreenRect(window, out);
}

WindowId SimDesktop::ParentWindow(WindowId window) {
    Lock lock(mutex_);
    const auto* w = windows_.Find(window);
    // 0 stands both for an unknown window and for one whose setup names no parent.
    return w == nullptr ? 0 : w->setup.parent;
}

WindowId SimDesktop::WindowFromPoint(Point screenPoint) {
    Lock lock(mutex_);
    const WindowId hit = windows_.HitTest(screenPoint);
    if (hit != 0) return hit;
    // A point that hits no window belongs to the desktop window if some monitor shows it, and to
    // nothing in the gaps or beyond the monitors.
    return OnMonitorLocked(screenPoint) ? kSimDesktopWindow : 0;
}

WindowId SimDesktop::ForegroundWindow() {
    Lock lock(mutex_);
    return foreground_;
}

std::vector<WindowId> SimDesktop::OwnShownWindows() {
    Lock lock(mutex_);
    std::vector<WindowId> own;
    for (WindowId window : windows_.TopLevel()) {
        const auto* w = windows_.Find(window);
        if (w->setup.own && windows_.IsVisible(window)) own.push_back(window);
    }
    return own;
}

bool SimDesktop::SetForegroundWindow(WindowId window) {
    Lock lock(mutex_);
    // The refusal is tested here alone. Clicks and Activate go straight to ActivateLocked and
    // still change the foreground while it is set.
    if (refuseForeground_ || !windows_.Exists(window)) return false;
    ActivateLocked(window);
    return true;
}

void SimDesktop::ActivateLocked(WindowId window) {
    // Only top-level windows are foreground windows; a child activates its top.
    const WindowId root = windows_.Root(window);
    // Without a root there is nothing to activate, and the old foreground window stays.
    if (root == 0) return;
    foreground_ = root;
    windows_.Raise(root);
}

void SimDesktop::UpdateForegroundLocked(WindowId changed) {
    // A foreground window that is closed, hidden or minimised hands the
    // foreground to the next window on the screen, as the window system does.
    if (foreground_ == 0) return;
    // Tested first, because a foreground window that no longer exists must be replaced whichever
    // window the change was about.
    const bool gone = !windows_.Exists(foreground_);
    // An existing foreground window keeps its place unless the change was in its own tree and left
    // it not shown. Moving or retitling another window therefore leaves the foreground alone.
    if (!gone && (windows_.Root(changed) != foreground_ || windows_.IsShown(foreground_))) return;
    foreground_ = windows_.TopmostShown();
}

// ---- Bitmaps and capture ---------------------------------------------------------

std::vector<Rect> SimDesktop::MonitorsLocked() const {
    // The first monitor starts at (0, 0) and is always in the list, so callers may use front()
    // unchecked. The second is added only when it has an area, which keeps every entry usable for
    // Nearest.
    std::vector<Rect> monitors{Rect{0, 0, screenWidth_, screenHeight_}};
    if (secondMonitor_.right > secondMonitor_.left && secondMonitor_.bottom > secondMonitor_.top)
        monitors.push_back(secondMonitor_);
    return monitors;
}

Rect SimDesktop::VirtualScreenLocked() const {
    // Grows one rectangle around all monitors. A screen of 800 x 600 beside a monitor from (800,
    // 0) to (1824, 768) gives (0, 0) to (1824, 768), including the strip below the first screen
    // that no monitor shows.
    Rect around = MonitorsLocked().front();
    for (const Rect& m : MonitorsLocked()) {
        around = Rect{std::min(around.left, m.left), std::min(around.top, m.top), std::max(around.right, m.right),
                      std::max(around.bottom, m.bottom)};
    }
    return around;
}

bool SimDesktop::OnMonitorLocked(Point screen) const {
    for (const Rect& m : MonitorsLocked()) {
        if (Contains(m, screen)) return true;
    }
    return false;
}

Canvas SimDesktop::ComposeLocked(int32_t x, int32_t y, int32_t w, int32_t h) const {
    Canvas out(w, h, 0);
    // Each monitor in target pixels, clipped to the target; outside every
    // monitor the picture stays black.
    for (const Rect& m : MonitorsLocked()) {
        // Subtracted in 64 bits and then clamped, so that far-off origins cannot overflow and the
        // casts back always fit. For x = -100 and w = 300, a monitor from 0 to 800 becomes 100 to
        // 900 and is clamped to 100 to 300, so this monitor leaves columns 0 to 99 untouched.
        const Rect clip{static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.left} - x, 0, w)),
                        static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.top} - y, 0, h)),
                        static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.right} - x, 0, w)),
                        static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.bottom} - y, 0, h))};
        // A monitor wholly outside the target collapses to an empty clip and adds nothing.
        if (clip.left >= clip.right || clip.top >= clip.bottom) continue;
        // The background goes down before the windows so that they cover it. Both get the same
        // clip, which confines a window hanging over the monitor's edge to the part on the
        // monitor.
        out.FillRect(clip, background_);
        windows_.Compose(out, Point{x, y}, clip);
    }
    return out;
}

BitmapId SimDesktop::CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    std::function<void()> hook;
    {
        Lock lock(mutex_);
        // Taken under the lock but called after it is released, so the hook can move or close
        // windows just before the picture is made. It runs even if the capture then fails.
        hook = captureHook_;
    }
    if (hook) hook();
    Lock lock(mutex_);
    // The product is formed in 64 bits, as two large int32_t sides would overflow. The limit is
    // 67108864 pixels: 8192 x 8192 still passes, 8193 x 8192 does not. Failed requests return
    // before the counter goes up.
    if (failCaptures_ || w <= 0 || h <= 0 || int64_t{w} * h > kMaxCapturePixels) return 0;
    ++captureCount_;
    return bitmaps_.FromCanvas(ComposeLocked(x, y, w, h));
}

BitmapId SimDesktop::CreateBitmap(int32_t w, int32_t h) {
    Lock lock(mutex_);
    return bitmaps_.Create(w, h);
}

void SimDesktop::CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx,
                            int32_t sy, int32_t w, int32_t h) {
    Lock lock(mutex_);
    bitmaps_.Copy(dst, dx, dy, src, sx, sy, w, h);
}

bool SimDesktop::BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) {
    Lock lock(mutex_);
    return bitmaps_.Info(bitmap, w, h, bitsPerPixel);
}

bool SimDesktop::ReadBitmap(BitmapId bitmap, BitmapBits& out) {
    Lock lock(mutex_);
    return bitmaps_.Read(bitmap, out);
}

BitmapId SimDesktop::BitmapFromBits(const BitmapBits& bits) {
    Lock lock(mutex_);
    return bitmaps_.FromBits(bits);
}

void SimDesktop::DeleteBitmap(BitmapId bitmap) {
    Lock lock(mutex_);
    bitmaps_.Delete(bitmap);
}

// Each successful load makes a new bitmap that the caller has to delete, even when the same
// resource is loaded twice. An unknown id gives 0.
BitmapId SimDesktop::LoadBitmapResource(int resourceId) {
    Lock lock(mutex_);
    const auto it = resources_.find(resourceId);
    if (it == resources_.end()) return 0;
    // Loaded as a display-compatible bitmap, whatever the resource's depth.
    return bitmaps_.FromCanvas(CanvasFromBits(it->second));
}

uint64_t SimDesktop::ResourceGeneration() {
    Lock lock(mutex_);
    return resourceGeneration_;
}

void SimDesktop::OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) {
    Lock lock(mutex_);
    auto* w = windows_.Find(window);
    if (w == nullptr) return;
    // Logged whether or not outlines are drawn, with the colour as the caller passed it. The
    // window's own list takes canvas order instead: 0x000000FF, red here, becomes 0x00FF0000.
    outlines_.push_back({now_, window, rect, colour});
    if (drawOutlines_) w->outlines.emplace_back(rect, RgbFromColourRef(colour));
}

// ---- Input ---------------------------------------------------------------------

void SimDesktop::SetCursorLocked(Point screen) {
    // Like the real cursor: on no monitor, it stops at the nearest one's edge.
    Point best = Nearest(MonitorsLocked().front(), screen);
    // The strict comparison keeps the earlier monitor on a tie. With a first screen of 800 x 600
    // and a second from (800, 0) to (1600, 600), the point (900, 100) is 101 pixels from the first
    // and 0 from the second, so it is kept unchanged.
    for (const Rect& m : MonitorsLocked()) {
        const Point candidate = Nearest(m, screen);
        if (DistanceSquared(candidate, screen) < DistanceSquared(best, screen)) best = candidate;
    }
    cursor_ = best;
}

SimDesktop::Delivery SimDesktop::MouseEventLocked(SimInputEvent event) {
    event.tick = now_;
    event.cursor = cursor_;
    Delivery delivery;
    // The target is the window under the cursor, so callers must move the cursor before they come
    // here. With no window there, the event is still logged and the delivery stays empty.
    const WindowId target = windows_.HitTest(cursor_);
    Rect rect;
    if (target != 0 && windows_.ScreenRect(target, rect)) {
        event.window = target;
        event.windowPoint = Offset(cursor_, rect);
        delivery.handler = windows_.Find(target)->setup.onInput;
        delivery.input.kind = event.kind;
        delivery.input.button = event.button;
        // The log keeps the physical button while the handler sees the swapped one: with buttons
        // swapped, a physical Left arrives as Right. Moves carry no button and are left alone.
        if (event.kind == SimInputKind::Button && swapped_)
            delivery.input.button =
                event.button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
        delivery.input.down = event.down;
        delivery.input.point = event.windowPoint;
        delivery.input.tick = now_;
        // Only a press activates, not a release or a move. The setting is read from the top-level
        // window, so a click on a child follows its root's choice, and the foreground has already
        // changed when the handler runs.
        if (event.kind == SimInputKind::Button && event.down) {
            const WindowId root = windows_.Root(target);
            if (windows_.Find(root)->setup.activateOnClick) ActivateLocked(root);
        }
    }
    // Logged before the handler gets its turn, so input that the handler sends itself appears
    // after the event that caused it.
    inputLog_.push_back(event);
    return delivery;
}

SimDesktop::Delivery SimDesktop::ButtonLocked(MouseButton physical, bool down,
                                              SimInputSource source) {
    // Stored by physical button, regardless of swapping, and before delivery, so a handler that
    // calls IsKeyDown sees the new state.
    keys_[static_cast<size_t>(ButtonKey(physical))] = down;
    SimInputEvent event;
    event.kind = SimInputKind::Button;
    event.source = source;
    event.button = physical;
    event.down = down;
    return MouseEventLocked(event);
}

SimDesktop::Delivery SimDesktop::KeyLocked(int virtualKey, bool down, SimInputSource source) {
    // Codes outside 1 to 255 have no slot in the table; they change no key state but are still
    // logged and delivered.
    if (virtualKey > 0 && virtualKey < 256) keys_[static_cast<size_t>(virtualKey)] = down;
    SimInputEvent event;
    event.tick = now_;
    event.kind = SimInputKind::Key;
    event.source = source;
    event.cursor = cursor_;
    event.key = virtualKey;
    event.down = down;
    Delivery delivery;
    Rect rect;
    // Keys go to the window with the keyboard focus: the foreground window.
    if (foreground_ != 0 && windows_.ScreenRect(foreground_, rect)) {
        event.window = foreground_;
        // The cursor need not be over the focused window, so this can be negative: cursor (10, 10)
        // and a window at (100, 50) give (-90, -40).
        event.windowPoint = Offset(cursor_, rect);
        delivery.handler = windows_.Find(foreground_)->setup.onInput;
        delivery.input.kind = SimInputKind::Key;
        delivery.input.key = virtualKey;
        delivery.input.down = down;
        delivery.input.point = event.windowPoint;
        delivery.input.tick = now_;
    }
    inputLog_.push_back(event);
    return delivery;
}

void SimDesktop::SendMouseMove(int32_t normalisedX, int32_t normalisedY) {
    Delivery delivery;
    {
        Lock lock(mutex_);
        const Rect screen = VirtualScreenLocked();
        // The normalised range spans the whole virtual screen, whose origin is added back because
        // it can be negative: with left = -800, an offset of 100 means x = -700. A position in a
        // gap between monitors is then pulled onto the nearest one by SetCursorLocked.
        SetCursorLocked(Point{screen.left + PixelFromNormalised(normalisedX, screen.right - screen.left),
                              screen.top + PixelFromNormalised(normalisedY, screen.bottom - screen.top)});
        SimInputEvent event;
        event.kind = SimInputKind::Move;
        event.source = SimInputSource::Program;
        // The raw values are logged as well, since the cursor position alone does not show what
        // the program asked for.
        event.normalisedX = normalisedX;
        event.normalisedY = normalisedY;
        delivery = MouseEventLocked(event);
    }
    // The block above has ended and released the lock, so the handler can query the desktop or
    // send more input.
    delivery.Run();
}

void SimDesktop::SendMouseButton(MouseButton button, bool down) {
    Delivery delivery;
    {
        Lock lock(mutex_);
        delivery = ButtonLocked(button, down, SimInputSource::Program);
    }
    delivery.Run();
}

void SimDesktop::SendKey(int virtualKey, bool down) {
    Delivery delivery;
    {
        Lock lock(mutex_);
        delivery = KeyLocked(virtualKey, down, SimInputSource::Program);
    }
    delivery.Run();
}

bool SimDesktop::IsKeyDown(int virtualKey) {
    Lock lock(mutex_);
    // The range check comes first because it guards the index; codes outside the table read as not
    // down.
    return virtualKey > 0 && virtualKey < 256 && keys_[static_cast<size_t>(virtualKey)];
}

Point SimDesktop::CursorPos() {
    Lock lock(mutex_);
    return cursorFromHand_ ? player_.position : cursor_;
}

Rect SimDesktop::VirtualScreen() {
    Lock lock(mutex_);
    return VirtualScreenLocked();
}

bool SimDesktop::IsOnMonitor(Point screen) {
    Lock lock(mutex_);
    return OnMonitorLocked(screen);
}

bool SimDesktop::MouseButtonsSwapped() {
    Lock lock(mutex_);
    return swapped_;
}

// ---- Time and messages ------------------------------------------------------------

uint32_t SimDesktop::TickCount() {
    Lock lock(mutex_);
    return now_;
}

void SimDesktop::Sleep(uint32_t ms) {
    Lock lock(mutex_);
    // Only the clock moves. Timers and actions that fall due meanwhile wait for the next
    // PumpMessages.
    now_ += ms;
}

void SimDesktop::RunDueActions() {
    std::vector<ScheduledAction> due;
    {
        Lock lock(mutex_);
        const uint32_t now = now_;
        auto isDue = [now](const ScheduledAction& a) { return TicksSince(now, a.start) >= a.delay; };
        // Due actions are moved to a local list under the lock and run after it. An action
        // scheduled by one of them, even with no delay, is not in this list and waits for the next
        // pump.
        std::copy_if(actions_.begin(), actions_.end(), std::back_inserter(due), isDue);
        // Erased before running, so an action that pumps messages itself does not start again.
        std::erase_if(actions_, isDue);
    }
    // Runs in the order of scheduling, not of due time: if a 50 ms action was scheduled before a
    // 10 ms one and both are overdue, the 50 ms one goes first.
    std::sort(due.begin(), due.end(), [](const ScheduledAction& a, const ScheduledAction& b) {
        return a.serial < b.serial;
    });
    for (const ScheduledAction& a : due) a.action();
}

void SimDesktop::PumpMessages() {
    // Actions go first, so a timer killed by an action is not collected below, and one armed by an
    // action can be if it is already due.
    RunDueActions();
    std::vector<SimTimerQueue::Due> due;
    {
        Lock lock(mutex_);
        due = timers_.DueAt(now_);
    }
    for (const SimTimerQueue::Due& d : due) {
        bool fire = false;
        {
            Lock lock(mutex_);
            // Asked again right before firing, because an earlier OnTimer in this round may have
            // killed or re-armed this timer. The clock is read afresh too, as a callback may have
            // slept.
            fire = timers_.Take(d, now_);
        }
        if (fire) d.target->OnTimer(d.id);
    }
}

void SimDesktop::SetTimer(TimerTarget& target, unsigned id, uint32_t ms) {
    Lock lock(mutex_);
    const WindowId window = target.TimerWindow();
    // The window system refuses timers for a window that is gone.
    if (window != 0 && !windows_.Exists(window)) return;
    timers_.Arm(target, id, ms, now_, window);
}

// Needs the same target and id that SetTimer was given.
void SimDesktop::KillTimer(TimerTarget& target, unsigned id) {
    Lock lock(mutex_);
    timers_.Kill(target, id);
}

// ---- Shell services ----------------------------------------------------------------

std::string SimDesktop::ModulePath() {
    Lock lock(mutex_);
    return modulePath_;
}

int SimDesktop::ProfileInt(const std::string& section, const std::string& key, int def,
                           const std::string& path) {
    Lock lock(mutex_);
    return profiles_.GetInt(section, key, def, path);
}

std::string SimDesktop::ProfileString(const std::string& section, const std::string& key,
                                      const std::string& def, int bufferChars,
                                      const std::string& path) {
    Lock lock(mutex_);
    return profiles_.GetString(section, key, def, bufferChars, path);
}

bool SimDesktop::WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value, const std::string& path) {
    Lock lock(mutex_);
    return profiles_.WriteString(section, key, value, path);
}

bool SimDesktop::PlaySoundFile(const std::string& path) {
    Lock lock(mutex_);
    return shell_.PlaySoundFile(path);
}

bool SimDesktop::DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                                std::string& failure) {
    Lock lock(mutex_);
    return shell_.DownloadToFile(url, path, limits, failure);
}

void SimDesktop::ForgetCachedUrl(const std::string& url) {
    Lock lock(mutex_);
    shell_.ForgetCachedUrl(url);
}

bool SimDesktop::ShellOpen(const std::string& target) {
    Lock lock(mutex_);
    return shell_.ShellOpen(target);
}

// ---- Test API: windows ---------------------------------------------------------------

WindowId SimDesktop::AddWindow(const SimWindowSetup& setup) {
    Lock lock(mutex_);
    return windows_.Add(setup);
}

// The removal can take several windows, and the timers of each one go with it so that no callback
// comes for a closed window. The foreground is settled last, since that check asks whether the
// foreground window still exists.
bool SimDesktop::CloseWindow(WindowId window) {
    Lock lock(mutex_);
    const std::vector<WindowId> removed = windows_.Remove(window);
    for (WindowId id : removed) timers_.KillForWindow(id);
    UpdateForegroundLocked(window);
    return !removed.empty();
}

// The common path for edits to a window's setup. The foreground is checked after the change
// because hiding or minimising may cost the window its place. For an unknown window the change is
// not called; otherwise it runs with the lock held.
bool SimDesktop::ChangeWindowLocked(WindowId window,
                                    const std::function<void(SimWindowSetup&)>& change) {
    auto* w = windows_.Find(window);
    if (w == nullptr) return false;
    change(w->setup);
    UpdateForegroundLocked(window);
    return true;
}

bool SimDesktop::MoveWindow(WindowId window, Point topLeft) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) {
        // Keeps the size: a window from (10, 10) to (110, 60) moved to (200, 300) ends at (300,
        // 350). The new rectangle is complete before it is assigned, so the old edges are still
        // there to measure.
        s.rect = Rect{topLeft.x, topLeft.y, topLeft.x + (s.rect.right - s.rect.left),
                      topLeft.y + (s.rect.bottom - s.rect.top)};
    });
}

bool SimDesktop::ResizeWindow(WindowId window, int32_t width, int32_t height) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) {
        // The top-left corner stays put. A negative size counts as 0, which puts right on left
        // instead of before it.
        s.rect.right = s.rect.left + std::max(width, 0);
        s.rect.bottom = s.rect.top + std::max(height, 0);
    });
}

bool SimDesktop::SetWindowRect(WindowId window, const Rect& rect) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.rect = rect; });
}

// Does not give the window the foreground: UpdateForegroundLocked acts only when the present
// foreground window is gone or no longer shown.
bool SimDesktop::ShowWindow(WindowId window) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [](SimWindowSetup& s) { s.visible = true; });
}

bool SimDesktop::HideWindow(WindowId window) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [](SimWindowSetup& s) { s.visible = false; });
}

bool SimDesktop::Minimise(WindowId window) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [](SimWindowSetup& s) { s.minimised = true; });
}

// Clears the flag only; Activate also raises the window and makes it the foreground one.
bool SimDesktop::Restore(WindowId window) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [](SimWindowSetup& s) { s.minimised = false; });
}

bool SimDesktop::BringToTop(WindowId window) {
    Lock lock(mutex_);
    if (!windows_.Exists(window)) return false;
    // Changes the stacking order and leaves foreground_ as it is, so the window on top need not be
    // the one that gets the keys.
    windows_.Raise(window);
    return true;
}

bool SimDesktop::SendToBottom(WindowId window) {
    Lock lock(mutex_);
    if (!windows_.Exists(window)) return false;
    windows_.Lower(window);
    return true;
}

bool SimDesktop::SetTopmost(WindowId window, bool topmost) {
    Lock lock(mutex_);
    // The flag is set before raising so that Raise already works with the new value. Raise follows
    // in both directions, also when topmost is switched off.
    if (!ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.topmost = topmost; })) return false;
    windows_.Raise(window);
    return true;
}

bool SimDesktop::SetTitle(WindowId window, const std::string& title) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.title = title; });
}

bool SimDesktop::SetPainter(WindowId window, SimPainter painter) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.painter = std::move(painter); });
}

bool SimDesktop::SetFill(WindowId window, uint32_t rgb) {
    Lock lock(mutex_);
    // Drops the top byte so that the colour stays in the 0x00RRGGBB form of the canvas.
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.fill = rgb & 0xFFFFFFu; });
}

bool SimDesktop::SetInputHandler(WindowId window, SimInputHandler handler) {
    Lock lock(mutex_);
    return ChangeWindowLocked(window, [&](SimWindowSetup& s) { s.onInput = std::move(handler); });
}

bool SimDesktop::Activate(WindowId window) {
    Lock lock(mutex_);
    if (!windows_.Exists(window)) return false;
    // A minimised top-level window is restored first, so that it does not become the foreground
    // window while still minimised. The existence check above ensures there is a window to look
    // up.
    windows_.Find(windows_.Root(window))->setup.minimised = false;
    ActivateLocked(window);
    return true;
}

void SimDesktop::RefuseForeground(bool refuse) {
    Lock lock(mutex_);
    refuseForeground_ = refuse;
}

// ---- Test API: screen, bitmaps, outlines ------------------------------------------------

void SimDesktop::SetScreenSize(int32_t width, int32_t height) {
    Lock lock(mutex_);
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
    // Puts the cursor back onto a monitor after the change: shrinking a lone 800 x 600 screen to
    // 640 x 480 moves it from (700, 500) to (639, 479). No input event is logged for this.
    SetCursorLocked(cursor_);
}

void SimDesktop::SetBackground(uint32_t rgb) {
    Lock lock(mutex_);
    background_ = rgb & 0xFFFFFFu;
}

// Composes the same picture as CaptureScreen but leaves the code under test undisturbed: no hook,
// no count, no bitmap to delete, and FailCaptures has no effect.
Canvas SimDesktop::Screenshot(int32_t x, int32_t y, int32_t w, int32_t h) {
    Lock lock(mutex_);
    if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxCapturePixels) return {};
    return ComposeLocked(x, y, w, h);
}

Canvas SimDesktop::Screenshot() {
    Lock lock(mutex_);
    // Covers the area of the first monitor, not the whole virtual screen.
    return ComposeLocked(0, 0, screenWidth_, screenHeight_);
}

void SimDesktop::FailCaptures(bool fail) {
    Lock lock(mutex_);
    failCaptures_ = fail;
}

void SimDesktop::SetCaptureHook(std::function<void()> hook) {
    Lock lock(mutex_);
    captureHook_ = std::move(hook);
}

size_t SimDesktop::CaptureCount() const {
    Lock lock(mutex_);
    return captureCount_;
}

size_t SimDesktop::LiveBitmapCount() const {
    Lock lock(mutex_);
    return bitmaps_.LiveCount();
}

Canvas SimDesktop::BitmapCanvas(BitmapId bitmap) const {
    Lock lock(mutex_);
    return bitmaps_.CanvasOf(bitmap);
}

bool SimDesktop::AddBitmapResource(int resourceId, const BitmapBits& bits) {
    Lock lock(mutex_);
    if (!AreBitsValid(bits)) return false;
    resources_[resourceId] = bits;
    ++resourceGeneration_;
    return true;
}

std::vector<SimOutline> SimDesktop::Outlines() const {
    Lock lock(mutex_);
    return outlines_;
}

void SimDesktop::ClearOutlines() {
    Lock lock(mutex_);
    outlines_.clear();
    // Outlines are held twice, in the log and on each window; clearing the log alone would leave
    // the drawn ones on the screen.
    for (WindowId id : windows_.AllWindows()) windows_.Find(id)->outlines.clear();
}

void SimDesktop::DrawOutlines(bool draw) {
    Lock lock(mutex_);
    // Counts for later outlines only. Those already on a window stay until ClearOutlines, and
    // those merely logged are not added afterwards.
    drawOutlines_ = draw;
}

// ---- Test API: input ---------------------------------------------------------------------

std::vector<SimInputEvent> SimDesktop::InputLog() const {
    Lock lock(mutex_);
    // Returned by value, so the caller's list stays as it is while more input arrives.
    return inputLog_;
}

void SimDesktop::ClearInputLog() {
    Lock lock(mutex_);
    inputLog_.clear();
}

void SimDesktop::UserMoveCursor(Point screen) {
    Delivery delivery;
    {
        Lock lock(mutex_);
        const Point from = player_.position;
        SetCursorLocked(screen);
        player_.travel += static_cast<uint32_t>(std::abs(cursor_.x - from.x) + std::abs(cursor_.y - from.y));
        player_.position = cursor_;
        ++player_.moves;
        SimInputEvent event;
        event.kind = SimInputKind::Move;
        event.source = SimInputSource::User;
        delivery = MouseEventLocked(event);
    }
    delivery.Run();
}

void SimDesktop::UserButton(MouseButton physical, bool down) {
    Delivery delivery;
    {
        Lock lock(mutex_);
        (physical == MouseButton::Left ? player_.leftDown : player_.rightDown) = down;
        delivery = ButtonLocked(physical, down, SimInputSource::User);
    }
    delivery.Run();
}

void SimDesktop::UserKey(int virtualKey, bool down) {
    Delivery delivery;
    HotKey hotKey{nullptr, 0};
    {
        Lock lock(mutex_);
        const auto found = hotKeys_.find(virtualKey);
        if (found != hotKeys_.end()) {
            if (down) hotKey = found->second;
        } else {
            delivery = KeyLocked(virtualKey, down, SimInputSource::User);
        }
    }
    if (hotKey.target != nullptr) hotKey.target->OnHotKey(hotKey.id);
    delivery.Run();
}

void SimDesktop::AnswerCursorFromHand(bool fromHand) {
    Lock lock(mutex_);
    cursorFromHand_ = fromHand;
}

void SimDesktop::TellPlayerMouse(bool known) {
    Lock lock(mutex_);
    player_.known = known;
}

PlayerMouse SimDesktop::PlayerMouseState() {
    Lock lock(mutex_);
    PlayerMouse state = player_;
    state.known = state.known && playerMouseWatched_;
    return state;
}

void SimDesktop::WatchPlayerMouse(bool on) {
    Lock lock(mutex_);
    playerMouseWatched_ = on;
}

bool SimDesktop::IsPlayerMouseWatched() const {
    Lock lock(mutex_);
    return playerMouseWatched_;
}

bool SimDesktop::RegisterHotKey(HotKeyTarget& target, int id, int virtualKey) {
    Lock lock(mutex_);
    if (hotKeysElsewhere_.count(virtualKey) > 0 || hotKeys_.count(virtualKey) > 0) return false;
    hotKeys_[virtualKey] = HotKey{&target, id};
    return true;
}

void SimDesktop::UnregisterHotKey(HotKeyTarget& target, int id) {
    Lock lock(mutex_);
    std::erase_if(hotKeys_, [&](const auto& entry) { return entry.second.target == &target && entry.second.id == id; });
}

void SimDesktop::HoldHotKeyElsewhere(int virtualKey, bool held) {
    Lock lock(mutex_);
    if (held) {
        hotKeysElsewhere_.insert(virtualKey);
    } else {
        hotKeysElsewhere_.erase(virtualKey);
    }
}

bool SimDesktop::IsHotKeyRegistered(int virtualKey) const {
    Lock lock(mutex_);
    return hotKeys_.count(virtualKey) > 0;
}

void SimDesktop::SwapButtons(bool swapped) {
    Lock lock(mutex_);
    // Affects events from now on; key states and log entries hold physical buttons and need no
    // conversion.
    swapped_ = swapped;
}

// ---- Test API: time ------------------------------------------------------------------------

void SimDesktop::Advance(uint32_t ms) { Sleep(ms); }

void SimDesktop::RunFor(uint32_t ms) {
    const uint32_t start = TickCount();
    // Runs what is already due before the clock moves, so RunFor(0) amounts to one pump.
    PumpMessages();
    // Measured on the clock rather than by counting steps, because callbacks may sleep. In
    // RunFor(10), a callback that sleeps 4 ms at 3 ms leaves the clock at 7, and three more steps
    // finish the run.
    while (TicksSince(TickCount(), start) < ms) {
        // Steps of 1 ms let timers and actions run close to their own tick instead of all together
        // at the end.
        Advance(1);
        std::function<void()> hook;
        {
            Lock lock(mutex_);
            // Fetched anew at each step, so a hook may replace or remove itself. It runs after the
            // clock has moved and before that tick's messages.
            hook = stepHook_;
        }
        if (hook) hook();
        PumpMessages();
    }
}

bool SimDesktop::RunUntil(const std::function<bool()>& predicate, uint32_t maxMs) {
    // A condition that already holds returns at once, with no pump and no time passing.
    if (predicate()) return true;
    const uint32_t start = TickCount();
    PumpMessages();
    // Tested again after the first pump, so work that is already due can satisfy it even when
    // maxMs is 0.
    if (predicate()) return true;
    while (TicksSince(TickCount(), start) < maxMs) {
        Advance(1);
        std::function<void()> hook;
        {
            Lock lock(mutex_);
            hook = stepHook_;
        }
        if (hook) hook();
        PumpMessages();
        // Tested after every step, so the clock stops at the first tick whose messages make it
        // true, not at maxMs.
        if (predicate()) return true;
    }
    return false;
}

void SimDesktop::ScheduleAfter(uint32_t ms, std::function<void()> action) {
    Lock lock(mutex_);
    // Keeps the start and the delay apart for the elapsed-time test in RunDueActions. The serial
    // records the scheduling order, and a delay of 0 means the next pump.
    actions_.push_back({now_, ms, nextActionSerial_++, std::move(action)});
}

void SimDesktop::SetStepHook(std::function<void()> hook) {
    Lock lock(mutex_);
    stepHook_ = std::move(hook);
}

std::optional<SimTimerInfo> SimDesktop::FindTimer(const TimerTarget& target, unsigned id) const {
    Lock lock(mutex_);
    return timers_.Find(target, id, now_);
}

size_t SimDesktop::ArmedTimerCount() const {
    Lock lock(mutex_);
    return timers_.Count();
}

// Timers reach their target through a pointer in PumpMessages, so a target must have its timers
// killed before it is destroyed.
void SimDesktop::KillTimersOf(const TimerTarget& target) {
    Lock lock(mutex_);
    timers_.KillAllOf(target);
}

// ---- Test API: shell services ----------------------------------------------------------------

void SimDesktop::SetModulePath(const std::string& path) {
    Lock lock(mutex_);
    modulePath_ = path;
}

std::optional<std::string> SimDesktop::ProfileValue(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& path) const {
    Lock lock(mutex_);
    return profiles_.Find(section, key, path);
}

void SimDesktop::SetPlaySoundResult(bool result) {
    Lock lock(mutex_);
    shell_.SetPlaySoundResult(result);
}

std::vector<std::string> SimDesktop::SoundRequests() const {
    Lock lock(mutex_);
    // A snapshot by value; sounds requested later do not show up in it.
    return shell_.SoundRequests();
}

void SimDesktop::SetDownload(const std::string& url, std::optional<std::string> content) {
    Lock lock(mutex_);
    shell_.SetDownload(url, std::move(content));
}

std::vector<SimDownload> SimDesktop::Downloads() const {
    Lock lock(mutex_);
    return shell_.Downloads();
}

std::vector<std::string> SimDesktop::ForgottenUrls() const {
    Lock lock(mutex_);
    return shell_.ForgottenUrls();
}

void SimDesktop::SetShellOpenResult(bool result) {
    Lock lock(mutex_);
    shell_.SetShellOpenResult(result);
}

std::vector<std::string> SimDesktop::ShellOpens() const {
    Lock lock(mutex_);
    return shell_.ShellOpens();
}

}  // namespace tw
