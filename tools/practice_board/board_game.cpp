/*
 * Keeps the state of one practice game and moves it between its three phases. Deal fills the ring
 * and starts play; hits, misses and swaps all end in FinishShot, which charges the shot, reloads
 * the shooter and decides whether the game is over. Calls that do not fit the current phase change
 * nothing, apart from TurnRing and the test setters, which do not look at it. Random numbers all
 * come from random_, so the order of the draws is part of what a seed reproduces.
 */
#include "tools/practice_board/board_game.h"

#include <algorithm>

namespace tw::board {

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Playing: return "playing";
        case Phase::Results: return "results";
        case Phase::Lobby: return "lobby";
    }
    return "?";
}

bool CanHit(int shooter, int ball) {
    if (shooter < 1 || shooter > 10 || ball < 1 || ball > 10) return false;
    if (shooter == 7) return ball != 7 && ball != 10;
    return ball == shooter || ball == 10;
}

// The colour list is cleaned before Deal, which picks from it by index and needs at least one
// entry. Deal runs even for a lobby start, so the first PressPlay then deals game number 2.
BoardGame::BoardGame(const RulesOptions& options) : options_(options), random_(options.seed) {
    options_.colours.erase(std::remove_if(options_.colours.begin(), options_.colours.end(),
                                          [](int c) { return c < 1 || c > 10; }),
                           options_.colours.end());
    if (options_.colours.empty()) options_.colours = {1};
    if (options_.shotLimit < 1) options_.shotLimit = 1;
    Deal();
    if (options.startInLobby) phase_ = Phase::Lobby;
}

int BoardGame::SlotColour(int slot) const {
    return slot >= 0 && slot < kSlotCount ? slots_[static_cast<std::size_t>(slot)] : 0;
}

int BoardGame::BallsLeft() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](int c) { return c != 0; }));
}

void BoardGame::Deal() {
    ++gameNumber_;
    for (int& c : slots_) c = options_.colours[static_cast<std::size_t>(random_.Below(static_cast<int>(options_.colours.size())))];
    score_ = 0;
    shotsLeft_ = options_.shotLimit;
    shotsTaken_ = 0;
    // Drawn after the ring is filled, because DrawColour looks only at colours present in slots_.
    shooter_ = DrawColour();
    next_ = DrawColour();
    phase_ = Phase::Playing;
}

// Lists each present colour once, so a colour with one ball is as good a candidate as one with
// twenty. Sorting makes the pick depend on which colours are left, not on where they lie. An empty
// ring gives 0.
int BoardGame::DrawColour() {
    std::vector<int> present;
    for (int c : slots_)
        if (c != 0 && std::find(present.begin(), present.end(), c) == present.end()) present.push_back(c);
    if (present.empty()) return 0;
    std::sort(present.begin(), present.end());
    return present[static_cast<std::size_t>(random_.Below(static_cast<int>(present.size())))];
}

ShotResult BoardGame::FinishShot(ShotResult result) {
    ++shotsTaken_;
    --shotsLeft_;
    // The next ball may have left the board with this shot.
    shooter_ = next_;
    if (shooter_ == 0 || std::find(slots_.begin(), slots_.end(), shooter_) == slots_.end()) shooter_ = DrawColour();
    next_ = DrawColour();
    if (BallsLeft() == 0) {
        // shotsLeft_ already excludes this shot: clearing the ring with 5 shots left pays 500 + 20
        // * 4 = 580.
        const int bonus = 500 + 20 * shotsLeft_;
        score_ += bonus;
        result.scored += bonus;
    }
    if (BallsLeft() == 0 || shotsLeft_ <= 0) {
        result.ended = true;
        phase_ = Phase::Results;
        ++gamesFinished_;
    }
    return result;
}

ShotResult BoardGame::ShootAt(int slot) {
    if (phase_ != Phase::Playing) return {};
    ShotResult result;
    const int colour = SlotColour(slot);
    // An empty or out-of-range slot reads as colour 0 and counts as a miss, so the flood below
    // starts only from a valid index.
    if (colour != 0 && CanHit(shooter_, colour)) {
        // Flood the group of the hit ball's colour.
        std::vector<int> stack{slot};
        std::vector<bool> seen(kSlotCount, false);
        // Slots are marked when pushed, not when popped, so one reached from two neighbours is
        // counted once. A group of 4 scores 10 * 4 * 4 = 160.
        seen[static_cast<std::size_t>(slot)] = true;
        while (!stack.empty()) {
            const int s = stack.back();
            stack.pop_back();
            slots_[static_cast<std::size_t>(s)] = 0;
            ++result.popped;
            for (int n : SlotNeighbours(s))
                if (!seen[static_cast<std::size_t>(n)] && slots_[static_cast<std::size_t>(n)] == colour) {
                    seen[static_cast<std::size_t>(n)] = true;
                    stack.push_back(n);
                }
        }
        result.hit = true;
        result.scored = 10 * result.popped * result.popped;
        score_ += result.scored;
    }
    return FinishShot(result);
}

ShotResult BoardGame::ShootAtNothing() {
    if (phase_ != Phase::Playing) return {};
    return FinishShot({});
}

ShotResult BoardGame::SwapShooter() {
    if (phase_ != Phase::Playing) return {};
    // A swap costs a shot like a miss does.
    return FinishShot({});
}

void BoardGame::TurnRing() {
    // Filled as a second array, since moving in place would overwrite balls not yet read.
    std::array<int, kSlotCount> turned{};
    for (int i = 0; i < kSlotCount; ++i) {
        const int to = SlotAfterStep(i);
        if (to >= 0) turned[static_cast<std::size_t>(to)] = slots_[static_cast<std::size_t>(i)];
    }
    slots_ = turned;
}

bool BoardGame::PressOk() {
    if (phase_ != Phase::Results) return false;
    phase_ = Phase::Lobby;
    return true;
}

bool BoardGame::PressPlay() {
    if (phase_ != Phase::Lobby) return false;
    Deal();
    return true;
}

void BoardGame::SetSlot(int slot, int colour) {
    if (slot >= 0 && slot < kSlotCount) slots_[static_cast<std::size_t>(slot)] = std::clamp(colour, 0, 10);
}

void BoardGame::SetShooter(int colour, int next) {
    shooter_ = colour;
    next_ = next;
}

}  // namespace tw::board
