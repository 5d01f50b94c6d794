// Games played, the high score and the tokens won, counted by watching the
// game's results panel, and the AutoPlay play clock. The counts are a
// function of the readings alone (the panel's numbers come in the reading);
// nothing here asks the screen reader, and nothing is saved.
#pragma once

#include <cstdint>
#include <string>

#include "app/text_slots.h"
#include "screen/reading.h"

namespace tw {

struct GameCounters {
    int32_t games = 0;
    int32_t highScore = 0;
    int32_t tokens = 0;
    // True while the next results panel may be counted: each panel counts
    // once, however many readings see it.
    bool gameOverArmed = true;
};

// The counters after one more reading: a results panel the reading shows is
// counted once (a game, unless the game was found in the window's left
// third; its tokens; its score as the high score if higher), with its numbers
// as the reading holds them (negative or missing ones count as 0); a
// reading without the panel while the game is in front lets the next panel
// count.
GameCounters CountReading(GameCounters counters, const Reading& reading);

class GameStatistics {
public:
    explicit GameStatistics(TextSlots& slots) : slots_(slots) {}

    // Writes "Games: 0", "HiScore: 0", "Tokens: 0" (start-up).
    void ShowCounters();
    // CountReading, and the counters shown when a panel was counted.
    void UpdateGameStatistics(const Reading& reading);

    // Play clock: shown only once the clock start timer has fired; shows the
    // time since AutoPlay last started as "%H:%M:%S", wrapping after a day.
    void EnableClock() { clockEnabled_ = true; }
    void StartPlayClock(int64_t nowSeconds) { playStartSeconds_ = nowSeconds; }
    void UpdatePlayClock(int64_t nowSeconds);

    const GameCounters& Counters() const { return counters_; }

private:
    TextSlots& slots_;
    GameCounters counters_;
    bool clockEnabled_ = false;
    int64_t playStartSeconds_ = 0;
};

// "%H:%M:%S" of an elapsed time in seconds, taken as a time of day.
std::string FormatPlayClock(int64_t elapsedSeconds);

}  // namespace tw
