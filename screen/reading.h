// What one read cycle of the game window gives: where the game is (window,
// anchor, display scale), the screen state string, the board snapshot, the
// regions of the screen elements, the playfield, the results panel's numbers
// while it shows, the pictures the hint view shows and the capture it was
// read from. Everything downstream
// (statistics, hint view, engine, settle tracker) works from this value and
// never asks the reader again. The screen reader owns one Reading and
// refreshes it cycle by cycle (GameScreen::ReadScreen); everyone else gets it
// by const reference and copies what must outlive the next cycle (the engine
// copies the board when it starts a computation). Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/board.h"
#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/cximage.h"
#include "screen/display_scale.h"
#include "screen/state_string.h"

namespace tw {

// The row of every position no screen element has (and of all rows before
// the first calibration).
constexpr Rect kUnusedRegion{0, 10, 0, 10};

// Rectangles with both edges inclusive, indexed by state-string position.
class Frame;

struct RegionTable {
    Rect rows[kStatePositions];
};

// Where the game is: the window that shows it and, once the game area is
// located in it, the anchor and the display scale.
struct GameLocation {
    WindowId window = 0;  // 0: no game window
    // The window seen under the game area once it was located, which sticks
    // as the game window while it stays usable (0: none yet).
    WindowId confirmedWindow = 0;
    // The side-bar mark or frame corner the game area was located by
    // (game-window pixels at 100 %); none while the area is not located.
    std::optional<Point> anchor;
    // The display scale the game was found at in this window (native until
    // then).
    DisplayScale scale;
    // 1..6 while scanning the window, 7 while locked on the last match.
    int32_t searchPhase = 0;
    // A newly taken window whose page zoom has not been reset yet; the
    // status line says so.
    bool zoomResetPending = false;

    bool IsLocated() const { return window != 0 && anchor.has_value(); }
};

// The two numbers of the results panel: the game that just ended.
struct ResultsNumbers {
    int32_t finalScore = 0;
    int32_t tokensWon = 0;
};

struct Reading {
    // Where the game was for this cycle.
    GameLocation where;
    // Located, and the game window was the foreground window when read.
    bool inForeground = false;
    // This cycle's state string: the one the reader keeps from cycle to
    // cycle, or the blank one while the game area is not located.
    StateString state;
    // Refilled only by a cycle that found the game's frame; the shooter is
    // also put at its calibrated place by every location.
    BoardSnapshot board;
    // Where each screen element is (game-window pixels); set by calibration,
    // the buttons' and the results panel's rows moved to where they were
    // found.
    RegionTable regions{};
    Rect playfield{};
    // The game's frame (not only its side bar) was found by the last location
    // of this cycle.
    bool gameAreaFound = false;
    // The side bar was found in the window's left third (a game that is not
    // counted).
    bool leftThird = false;
    // The ring is drawn one step further on than the balls are (no marker).
    bool shifted = false;
    // The colour index of the shooter's ball at the last full cycle (0: none
    // seen).
    int shooterColour = 0;
    // While the state string shows the results panel: its numbers, read once
    // the first time a reading showed it (0 for what could not be read); a
    // panel is shown anew after a reading without it while the game is in
    // front. None while the panel does not show.
    std::optional<ResultsNumbers> results;
    // The capture this cycle took and read (the location's, whatever it
    // found): the screen reader's own, kept until its next location step.
    // None in a reading no cycle gave.
    const Frame* frame = nullptr;

    // The hint view's pictures: the playfield of the last full cycle (and the
    // rectangle it was cut from), and each screen element's picture, taken the
    // first time it was seen and kept.
    Rect playfieldPictureRect{};
    std::unique_ptr<CxImage> playfieldPicture;
    // Counts the playfield pictures taken: the same number, the same picture.
    uint64_t playfieldPictureVersion = 0;
    std::array<std::unique_ptr<CxImage>, kStatePositions> positionPictures;
};

}  // namespace tw
