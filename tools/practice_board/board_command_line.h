// Command-line options of the practice board programs.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "tools/practice_board/board_options.h"

namespace tw::board {

struct BoardProgramOptions {
    PracticeBoardOptions board;
    std::string className = "Chrome_WidgetWin_1";
    std::string title = "Dalvo - Practice";
    std::string logPath;          // empty: no click log
    Point windowPosition{20, 20};  // screen position of the window
    // The page shows no game for this long after start, as a browser does
    // while the site loads.
    int loadingMs = 0;
    // Like the game's shot clock: a player who has not clicked for this long
    // loses the shooter's ball (0: never).
    int shotClockMs = 10000;
    // Preview only: play until this screen ("", "results" or "lobby").
    std::string playUntil;
    // Before showing the page: write the look a player would learn from it
    // into this folder (board_look.h); empty: none.
    std::string writeLookFolder;
};

// Parses arguments (without the program name):
//   --class NAME  --title TEXT  --log FILE  --pos X,Y
//   --size WxH (page size, at least 600x460)  --origin X,Y (game frame on the page)
//   --sidebar 996|997|998 (anchored by that mark)
//   --sidebar-beside 996|997|998 (anchored by the frame corner, the mark beside the frame)
//   --scale S (display scale 0.8..3.0, e.g. 1.25)
//   --enlarge board|nearest|bilinear|bicubic|lanczos (the scale's filter)
//   --colour-shift N (-64..64, every channel)  --gamma G (0.5..2.0)
//   --offset X,Y (the page's sub-pixel offset in shown pixels, 0..0.999)
//   --dark  --noise N  --noise-seed N  --look-seed N (another look; 0: the built-in one)
//   --write-look FOLDER (the templates learned from this page, as BMP files)
//   --ok-variant 0|1  --play-variant 0|1  --heading points|lastgame|playagain
//   --tokens-middle  --colours 1,2,3  --shots N  --seed N  --lobby-first
//   --until results|lobby  --loading MS  --shot-clock MS (0: off)
//   --show-delay MS (the page shows each change MS late)  --show-jitter MS (each delay
//   varied by up to +/- MS, from the seed)  --animate (a shot's ball flies, the popped
//   group flashes while the change is not shown)
// False with a message for an unknown option or a bad value.
bool ParseBoardCommandLine(const std::vector<std::string>& args, BoardProgramOptions& out, std::string& error);

// Splits a Windows command line into arguments (double quotes group,
// backslashes before a quote escape it).
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace tw::board
