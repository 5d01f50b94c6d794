/*
 * Chooses one click from the board's current phase, and PlayUntil repeats that choice until the
 * wanted phase appears.
 */
#include "tools/practice_board/board_autoplayer.h"

namespace tw::board {

ClickRecord PlayOneClick(PracticeBoard& board) {
    const BoardGame& game = board.Game();
    switch (game.CurrentPhase()) {
        case Phase::Results:
            return board.Click(board.OkButtonPoint());
        case Phase::Lobby:
            return board.Click(board.PlayButtonPoint());
        case Phase::Playing:
            break;
    }
    // The lowest-numbered slot that can be hit wins; if the loop finds none, the click goes to the
    // shooter.
    for (int s = 0; s < kSlotCount; ++s) {
        if (!CanHit(game.ShooterColour(), game.SlotColour(s))) continue;
        // With the marker lamp dark the ball will have moved on when the shot lands.
        const int aim = board.Options().markerLamp ? s : SlotAfterStep(s);
        return board.Click(board.SlotPoint(aim));
    }
    return board.Click(board.ShooterPoint());
}

// Makes no click if the phase is already showing. The final test counts a phase reached by the
// very last click.
bool PlayUntil(PracticeBoard& board, Phase phase, int maxClicks) {
    for (int i = 0; i < maxClicks && board.Game().CurrentPhase() != phase; ++i) PlayOneClick(board);
    return board.Game().CurrentPhase() == phase;
}

}  // namespace tw::board
