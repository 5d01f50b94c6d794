// The whole assistant - screen reader, engine with its real worker thread,
// executor, statistics and control loop - playing the practice board on the
// simulated desktop in virtual time. A fast, repeatable run of the program
// logic without Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/practice_board/board_options.h"

namespace tw::headless {

struct SessionOptions {
    int games = 3;                       // stop once the statistics counted this many
    uint32_t maxVirtualMs = 30u * 60u * 1000u;
    int playSpeed = 1;
    board::PracticeBoardOptions board;
};

struct FinishedGame {
    int score = 0;
    int tokens = 0;
};

struct SessionReport {
    bool completed = false;                 // the games were played within the time
    uint32_t virtualMs = 0;
    // What the assistant counted.
    int32_t gamesCounted = 0;
    int32_t highScore = 0;
    int32_t tokensTotal = 0;
    std::vector<std::string> statusTexts;   // slot 0, each change once
    // What the board saw.
    std::vector<FinishedGame> boardGames;
    int shots = 0;                          // clicks that fired a shot
    int hits = 0;                           // shots that popped a group
    int okPresses = 0;
    int playPresses = 0;
    int otherClicks = 0;
    std::vector<std::string> clickLog;
};

SessionReport RunSession(const SessionOptions& options);

// Human-readable summary of a report.
std::string FormatReport(const SessionReport& report);

}  // namespace tw::headless
