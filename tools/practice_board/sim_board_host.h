// Puts the practice board into the simulated desktop as the page of a
// browser-like top-level window: the window paints browser chrome with the
// board's page below it, and a primary-button press on the page followed by
// its release is a board click at the press point.
#pragma once

#include <string>

#include "base/canvas.h"
#include "base/geometry.h"
#include "platform/desktop.h"
#include "platform/sim/sim_desktop.h"
#include "tools/artwork/colours.h"
#include "tools/practice_board/practice_board.h"

namespace tw::board {

struct SimBoardWindowOptions {
    std::string className = "Chrome_WidgetWin_1";
    std::string title = "Dalvo - Rings practice - Browser";
    Point topLeft{30, 20};  // screen position of the window's outer rectangle
    // Browser chrome above the page (title bar, tabs, address bar) and the
    // frame on the other three sides.
    int32_t chromeTop = 72;
    int32_t border = 1;
    // Like the game's shot clock (and practice-board.exe's): while a game is
    // played, a turn with no click for this long is lost. 0 turns it off.
    uint32_t shotClockMs = 0;
};

class SimBoardHost : private TimerTarget {
public:
    // Adds the window (not activated; use SimDesktop::Activate). The board
    // and the desktop must outlive the host.
    SimBoardHost(SimDesktop& desktop, PracticeBoard& board, const SimBoardWindowOptions& options = {});
    ~SimBoardHost();  // closes the window
    SimBoardHost(const SimBoardHost&) = delete;
    SimBoardHost& operator=(const SimBoardHost&) = delete;

    WindowId Window() const { return window_; }
    // Where page pixel (0, 0) lies in game-window pixels (relative to the
    // window's outer rectangle).
    Point PageOrigin() const { return Point{options_.border, options_.chromeTop}; }
    // Game-window pixels and screen pixels of a page point.
    Point WindowPointOf(Point page) const;
    Point ScreenPointOf(Point page) const;

    // Turns the shot clock took (not in the board's click log).
    int TurnsLost() const { return turnsLost_; }

private:
    void Paint(Canvas& canvas);
    void OnInput(const SimWindowInput& input);
    // Every click starts the shot clock anew; it keeps running between games.
    void ArmShotClock();
    void OnTimer(unsigned id) override;

    SimDesktop& desktop_;
    PracticeBoard& board_;
    SimBoardWindowOptions options_;
    WindowId window_ = 0;
    Point press_ = kNoPoint;  // page point of the button press waiting for its release
    int turnsLost_ = 0;
};

// Registers every game template as a bitmap resource of the desktop, so that
// LoadTemplate finds them as the program finds its own.
void InstallGameTemplates(SimDesktop& desktop);

}  // namespace tw::board
