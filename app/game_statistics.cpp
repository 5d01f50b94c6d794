#include "app/game_statistics.h"

#include <cstdio>

#include "screen/game_screen.h"

namespace tw {

namespace {
std::string Counter(const char* label, int32_t value) {
    char text[48];
    std::snprintf(text, sizeof text, "%s: %d", label, value);
    return text;
}
}  // namespace

std::string FormatPlayClock(int64_t elapsedSeconds) {
    // A date-time difference shown as a time of day: whole days drop out and
    // a negative difference (clock set back) counts back from midnight.
    int64_t s = elapsedSeconds % 86400;
    if (s < 0) s += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return text;
}

void GameStatistics::ShowCounters() {
    slots_.SetText(slot::Games, Counter("Games", counters_.games));
    slots_.SetText(slot::HiScore, Counter("HiScore", counters_.highScore));
    slots_.SetText(slot::Tokens, Counter("Tokens", counters_.tokens));
}

void GameStatistics::UpdateGameStatistics(const Reading& reading) {
    if (reading.state[pos::ResultsPanel] == 'X') {
        if (!counters_.gameOverArmed) return;
        counters_.gameOverArmed = false;
        if (!reading.leftThird) counters_.games += 1;
        int32_t tokens = screen_.ReadTokensWon();
        if (tokens < 0) tokens = 0;
        int32_t score = screen_.ReadFinalScore();
        if (score < 0) score = 0;
        if (score > counters_.highScore) counters_.highScore = score;
        // Wraps instead of overflowing after an absurd number of tokens.
        counters_.tokens = static_cast<int32_t>(static_cast<uint32_t>(counters_.tokens) + static_cast<uint32_t>(tokens));
        ShowCounters();
    } else if (screen_.IsAreaInForeground()) {
        counters_.gameOverArmed = true;
    }
}

void GameStatistics::UpdatePlayClock(int64_t nowSeconds) {
    if (!clockEnabled_) return;
    slots_.SetText(slot::Clock, FormatPlayClock(nowSeconds - playStartSeconds_));
}

}  // namespace tw
