// Games played, the high score and the tokens won, counted by watching the
// game's results panel, and the AutoPlay play clock. Nothing here is saved.
#pragma once

#include <cstdint>
#include <string>

#include "app/text_slots.h"
#include "screen/reading.h"

namespace tw {

class GameScreen;

struct GameCounters {
    int32_t games = 0;
    int32_t highScore = 0;
    int32_t tokens = 0;
    // True while the next results panel may be counted: each panel counts
    // once, however many readings see it.
    bool gameOverArmed = true;
};

class GameStatistics {
public:
    GameStatistics(GameScreen& screen, TextSlots& slots) : screen_(screen), slots_(slots) {}

    // Writes "Games: 0", "HiScore: 0", "Tokens: 0" (start-up).
    void ShowCounters();
    // Counts a results panel the reading shows (once per panel) and reads its
    // score and tokens.
    void UpdateGameStatistics(const Reading& reading);

    // Play clock: shown only once the clock start timer has fired; shows the
    // time since AutoPlay last started as "%H:%M:%S", wrapping after a day.
    void EnableClock() { clockEnabled_ = true; }
    void StartPlayClock(int64_t nowSeconds) { playStartSeconds_ = nowSeconds; }
    void UpdatePlayClock(int64_t nowSeconds);

    const GameCounters& Counters() const { return counters_; }

private:
    GameScreen& screen_;
    TextSlots& slots_;
    GameCounters counters_;
    bool clockEnabled_ = false;
    int64_t playStartSeconds_ = 0;
};

// "%H:%M:%S" of an elapsed time in seconds, taken as a time of day.
std::string FormatPlayClock(int64_t elapsedSeconds);

}  // namespace tw
