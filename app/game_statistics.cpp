#include "app/game_statistics.h"

#include <algorithm>
#include <cstdio>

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

GameCounters CountReading(GameCounters counters, const Reading& reading) {
    if (reading.state.size() <= pos::ResultsPanel) return counters;
    if (reading.state[pos::ResultsPanel] == 'X') {
        if (!counters.gameOverArmed) return counters;
        counters.gameOverArmed = false;
        if (!reading.leftThird) counters.games += 1;
        const ResultsNumbers numbers = reading.results.value_or(ResultsNumbers{});
        const int32_t tokens = std::max<int32_t>(numbers.tokensWon, 0);
        const int32_t score = std::max<int32_t>(numbers.finalScore, 0);
        if (score > counters.highScore) counters.highScore = score;
        // Wraps instead of overflowing after an absurd number of tokens.
        counters.tokens = static_cast<int32_t>(static_cast<uint32_t>(counters.tokens) + static_cast<uint32_t>(tokens));
    } else if (reading.inForeground) {
        counters.gameOverArmed = true;
    }
    return counters;
}

void GameStatistics::UpdateGameStatistics(const Reading& reading) {
    const bool counting = counters_.gameOverArmed;
    counters_ = CountReading(counters_, reading);
    if (counting && !counters_.gameOverArmed) ShowCounters();
}

void GameStatistics::UpdatePlayClock(int64_t nowSeconds) {
    if (!clockEnabled_) return;
    slots_.SetText(slot::Clock, FormatPlayClock(nowSeconds - playStartSeconds_));
}

}  // namespace tw
