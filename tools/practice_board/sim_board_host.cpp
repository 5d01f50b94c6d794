#include "tools/practice_board/sim_board_host.h"

#include "platform/sim/sim_bitmap_bits.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/pixel_font.h"
#include "tools/artwork/shapes.h"

namespace tw::board {
namespace {

constexpr unsigned kShotClockTimer = 1;
// A living page (a show delay) moves on in steps of this length: about a
// display frame.
constexpr unsigned kLivePageTimer = 2;
constexpr uint32_t kLivePageStepMs = 10;

}  // namespace

SimBoardHost::SimBoardHost(SimDesktop& desktop, PracticeBoard& board, const SimBoardWindowOptions& options)
    : desktop_(desktop), board_(board), options_(options) {
    const Canvas& page = board_.Shown();
    SimWindowSetup setup;
    setup.className = options_.className;
    setup.title = options_.title;
    setup.rect = Rect{options_.topLeft.x, options_.topLeft.y,
                     options_.topLeft.x + page.Width() + 2 * options_.border,
                     options_.topLeft.y + page.Height() + options_.chromeTop + options_.border};
    setup.fill = 0xDEE1E6;
    setup.painter = [this](Canvas& canvas) { Paint(canvas); };
    setup.onInput = [this](const SimWindowInput& input) { OnInput(input); };
    window_ = desktop_.AddWindow(setup);
    ArmShotClock();
    // The painter runs inside a capture, where the desktop's clock cannot be
    // asked; the board is told the time by a timer instead.
    const PracticeBoardOptions& o = board_.Options();
    if (o.showDelayMs > 0 || o.showJitterMs > 0) {
        board_.SetTime(desktop_.TickCount());
        desktop_.SetTimer(*this, kLivePageTimer, kLivePageStepMs);
    }
}

// Timers and window go before the host does, since both would call back into it.
SimBoardHost::~SimBoardHost() {
    desktop_.KillTimersOf(*this);
    if (window_ != 0) desktop_.CloseWindow(window_);
}

// A time of 0 or less leaves the clock off.
void SimBoardHost::ArmShotClock() {
    if (options_.shotClockMs > 0) desktop_.SetTimer(*this, kShotClockTimer, options_.shotClockMs);
}

void SimBoardHost::OnTimer(unsigned id) {
    if (id == kShotClockTimer && board_.LoseTurn()) ++turnsLost_;
    if (id == kLivePageTimer) board_.SetTime(desktop_.TickCount());
}

Point SimBoardHost::WindowPointOf(Point page) const {
    const Point shown = board_.PageToShown(page);
    return Point{shown.x + options_.border, shown.y + options_.chromeTop};
}

// Reads the window's position on each call, so it follows a moved window; kNoPoint means the
// window has gone.
Point SimBoardHost::ScreenPointOf(Point page) const {
    Rect r;
    if (!desktop_.WindowRect(window_, r)) return kNoPoint;
    const Point w = WindowPointOf(page);
    return Point{r.left + w.x, r.top + w.y};
}

void SimBoardHost::Paint(Canvas& canvas) {
    // Browser chrome: title bar with the tab, then the address bar.
    const int32_t w = canvas.Width();
    canvas.FillRect(Rect{0, 0, w, 34}, 0x202124);
    canvas.FillRect(Rect{8, 6, 248, 34}, 0x35363A);
    canvas.FillRect(Rect{0, 34, w, options_.chromeTop}, 0x35363A);
    canvas.FillRect(Rect{80, 41, w - 80, 65}, 0x202124);
    // Tab title and address as pixel text on a scratch canvas.
    Canvas text(w, options_.chromeTop, 0);
    art::SmallFont().Draw(text, options_.title, 18, 16, 0xE8EAED);
    art::SmallFont().Draw(text, "https://www.dalvo.example/games/rings/practice", 96, 50, 0xBDC1C6);
    for (const int cx : {22, 40, 58}) art::FillDisc(text, cx, 53, 5, 0x9AA0A6);
    canvas.DrawKeyed(text, 0, 0, 0);
    const Point o = PageOrigin();
    canvas.Draw(board_.Shown(), o.x, o.y);
}

void SimBoardHost::OnInput(const SimWindowInput& input) {
    if (input.kind != SimInputKind::Button || input.button != MouseButton::Left) return;
    if (input.down) {
        // A click happens where the button went down, once it comes up again.
        const Point o = PageOrigin();
        const Point shown{input.point.x - o.x, input.point.y - o.y};
        const Canvas& picture = board_.Shown();
        const bool onPage = shown.x >= 0 && shown.y >= 0 && shown.x < picture.Width() && shown.y < picture.Height();
        // Converted at press time, so the click keeps its page point whatever happens before
        // release; a press off the page cancels it.
        press_ = onPage ? board_.ShownToPage(shown) : kNoPoint;
        return;
    }
    if (press_ == kNoPoint) return;
    const Point page = press_;
    // Cleared before Click, which runs the listener, so one press can give only one click.
    press_ = kNoPoint;
    board_.Click(page);
    // Any click on the page restarts the clock, even one that fired no shot.
    ArmShotClock();
}

void InstallGameTemplates(SimDesktop& desktop) {
    for (int number : art::GameTemplateNumbers()) desktop.AddBitmapResource(number, BitsFromCanvas(art::GameTemplate(number)));
}

}  // namespace tw::board
