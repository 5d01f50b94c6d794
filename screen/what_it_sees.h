// "What Tarnwick sees": the screen reader's view of the game window at one
// moment, for the player who wonders why the game is not found and for us
// reading a bug report. The last capture with the located regions outlined
// and the anchor marked, and in words: the anchor and search phase, the state
// string, where each template matches in the whole capture, the shooter's
// colour and how many target and obstacle points were read. Taken on the
// main thread from the screen reader's last cycle, with one capture of the
// whole game window of its own (a cycle captures only the part it reads).
#pragma once

#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/game_screen.h"

namespace tw {

struct SeenTemplate {
    int number = 0;
    int tolerance = 0;  // as the detector searches it
    bool found = false;
    Point centre{0, 0};  // of the first match, game-window pixels
};

struct WhatItSees {
    bool windowFound = false;
    bool located = false;
    Point anchor{0, 0};  // while located
    int searchPhase = 0;
    int scalePercent = 100;  // the display scale the game was found at
    StateString state;
    int shooterColour = 0;
    std::size_t targets = 0;
    std::size_t obstacles = 0;
    // From the last click AutoPlay waited on to the capture that showed its
    // effect settled (-1: none yet); the control loop's, filled in by the
    // caller.
    int32_t settleMs = -1;
    std::vector<SeenTemplate> templates;  // every template, searched over the whole capture
    // The last capture (24 bits) with the regions outlined in yellow, the
    // playfield in cyan and a red cross on the anchor; empty without one.
    BitmapBits picture;
};

// Captures the whole game window and looks at it with the screen reader's
// last reading. The capture goes through the reader's own bitmap port; the
// templates are the reader's set (so a look in use is what is searched for).
WhatItSees LookAtWhatItSees(GameScreen& screen, WindowPort& windows, BitmapPort& bitmaps);

// In one plain sentence, what a player wants to know first: is the game
// found, where and at which display scale, what it shows, which ball the
// shooter holds and how many targets were read ("The game is found at
// 229, 494 at 100 % display scale; it shows the results panel; the shooter
// holds a red ball; 41 targets.").
std::string SummariseWhatItSees(const WhatItSees& seen);

// The words of it, the summary first and then one fact a line (CR LF), for
// the dialog and the bug report's "seen.txt".
std::string DescribeWhatItSees(const WhatItSees& seen);

}  // namespace tw
