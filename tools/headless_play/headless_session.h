// The whole assistant - screen reader, engine with its real worker thread,
// executor, statistics and control loop - playing the practice board on the
// simulated desktop in virtual time. A fast, repeatable run of the program
// logic without Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "screen/display_scale.h"
#include "tools/practice_board/board_options.h"

namespace tw::headless {

struct SessionOptions {
    int games = 3;                // stop once the statistics counted this many
    uint32_t maxVirtualMs = 0;    // play time allowed; 0: as long as the games take
    // A run also ends when no game has been counted for this long: with the
    // shot clock every game ends within its shots, so only a stuck assistant
    // gets here.
    uint32_t stallMs = 30u * 60u * 1000u;
    uint32_t shotClockMs = 10000;  // the board's, as practice-board.exe's; 0: none
    int playSpeed = 1;
    // The board's window on a second monitor left of and above the primary
    // one, at negative screen coordinates.
    bool onSecondMonitor = false;
    board::PracticeBoardOptions board;
    // A look folder (template files named by number) the assistant uses in
    // front of its built-in templates, as the program does with looks\<name>\;
    // empty: the built-in look.
    std::string lookFolder;
    // Where to write, at the end of the run, the outlined capture of what
    // the assistant sees (a BMP file; empty: none). Its words go into the
    // report.
    std::string seenPicturePath;
};

struct FinishedGame {
    int score = 0;
    int tokens = 0;
};

enum class StopReason {
    GamesPlayed,
    GameNotFound,   // the game area was never located
    PlayTimeUsedUp, // maxVirtualMs
    Stalled,        // stallMs without a counted game
};

struct SessionReport {
    bool completed = false;                 // the games were played
    StopReason stop = StopReason::GameNotFound;
    uint32_t maxVirtualMs = 0;              // the limits the run had
    uint32_t stallMs = 0;
    uint32_t virtualMs = 0;
    // What the assistant counted.
    int32_t gamesCounted = 0;
    int32_t highScore = 0;
    int32_t tokensTotal = 0;
    std::vector<std::string> statusTexts;   // slot 0, each change once
    DisplayScale scale;                     // the display scale the game was read at last
    Rect boardWindow;                       // the board's window, screen pixels
    // What the board saw.
    std::vector<FinishedGame> boardGames;
    int shots = 0;                          // clicks that fired a shot:
    int hits = 0;                           //   popped a group,
    int swaps = 0;                          //   swapped the shooter's ball,
    int emptyShots = 0;                     //   went into empty playfield,
    int otherColourShots = 0;               //   hit a ball it cannot pop
    int turnsLost = 0;                      // to the shot clock
    int okPresses = 0;
    int playPresses = 0;
    int otherClicks = 0;
    std::vector<std::string> clickLog;
    std::vector<std::string> lookLog;       // what loading the look folder did
    std::string seenText;                   // what the assistant saw at the end, when asked
};

SessionReport RunSession(const SessionOptions& options);

// Whether the assistant's Games, HiScore and Tokens equal what the board's
// results showed.
bool CountsAgree(const SessionReport& report);

// Human-readable summary of a report.
std::string FormatReport(const SessionReport& report);

}  // namespace tw::headless
