// The practice board's game rules: a ring of coloured balls, a shooter with
// one ball, a shot limit and the screens between games. Deterministic for a
// given seed.
//
// A shot at a ball the shooter may hit pops the ball's group (the ball and
// every ball of its colour connected to it on the lattice) and scores
// 10 x n^2 for n balls. A shooter ball of colour 7 hits every other colour
// from 1 to 9; balls of colour 10 can be hit by every shooter colour but 7.
// After each shot the shooter takes the next ball, and a new next ball is
// drawn from the colours still on the board. The game ends when the ring is
// empty (bonus 500 + 20 per shot left) or the shots run out; the results
// screen shows score and tokens (score / 100) until OK is pressed, then the
// lobby waits for PLAY to deal a new game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/artwork/noise.h"
#include "tools/practice_board/ring_geometry.h"

namespace tw::board {

enum class Phase { Playing, Results, Lobby };
const char* PhaseName(Phase phase);

struct RulesOptions {
    std::vector<int> colours{1, 2, 3, 4, 5, 6};  // dealt onto the ring, 1..10
    int shotLimit = 40;
    uint64_t seed = 1;
    bool startInLobby = false;
};

struct ShotResult {
    bool hit = false;     // the shooter could hit the ball
    int popped = 0;       // balls removed
    int scored = 0;       // points added (bonus included)
    bool ended = false;   // this shot ended the game
};

// True when a shooter ball of colour `shooter` hits a ball of colour `ball`.
bool CanHit(int shooter, int ball);

class BoardGame {
public:
    explicit BoardGame(const RulesOptions& options);

    Phase CurrentPhase() const { return phase_; }
    // Colour in slot `slot` (0 when empty).
    int SlotColour(int slot) const;
    int BallsLeft() const;
    int ShooterColour() const { return shooter_; }
    int NextColour() const { return next_; }
    int Score() const { return score_; }
    int ShotsLeft() const { return shotsLeft_; }
    int ShotsTaken() const { return shotsTaken_; }
    int Tokens() const { return score_ / 100; }
    int GamesFinished() const { return gamesFinished_; }
    int GameNumber() const { return gameNumber_; }

    // Playing only; ignored otherwise.
    ShotResult ShootAt(int slot);     // a shot at a slot (empty slot: a miss)
    ShotResult ShootAtNothing();      // a shot into empty playfield
    ShotResult SwapShooter();         // trades the shooter's ball for the next one
    void TurnRing();                  // every ball moves one ring step

    // Results -> Lobby.
    bool PressOk();
    // Lobby -> Playing with a newly dealt ring.
    bool PressPlay();

    // Test setup: puts `colour` (0 empties) into a slot, sets the shooter's
    // and the next ball's colours, sets the score.
    void SetSlot(int slot, int colour);
    void SetShooter(int colour, int next);
    void SetScore(int score) { score_ = score; }

private:
    void Deal();
    int DrawColour();
    ShotResult FinishShot(ShotResult result);

    RulesOptions options_;
    art::Prng random_;
    Phase phase_ = Phase::Playing;
    std::array<int, kSlotCount> slots_{};
    int shooter_ = 0;
    int next_ = 0;
    int score_ = 0;
    int shotsLeft_ = 0;
    int shotsTaken_ = 0;
    int gamesFinished_ = 0;
    int gameNumber_ = 0;
};

}  // namespace tw::board
