/*
 * Checks the rules of the practice game without drawing anything: first the ring's geometry, then
 * shots, scoring and the change of phases. The geometry tests fix where the slots lie and how a
 * turn carries one slot to another, and the turning test at the end relies on that mapping. Most
 * rule tests start from GameWith, which empties a dealt ring and places a few balls, so that each
 * result can be worked out by hand. A game goes from playing to results to lobby and back, and
 * calls out of that order must be refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/artwork/game_layout.h"
#include "tools/practice_board/board_game.h"
#include "tools/practice_board/ring_geometry.h"

namespace tw::board {
namespace {

TEST(RingGeometry, SlotsFormATwoBallThickSquareRing) {
    // The centres lie on an 8 x 8 grid with a spacing of 35, from 77 to 322 across. Leaving out
    // the middle 4 x 4 gives 64 - 16 = 48 slots, and the set proves that no two share a place.
    std::set<std::pair<int, int>> seen;
    for (int s = 0; s < kSlotCount; ++s) {
        const Point c = SlotCentre(s);
        EXPECT_TRUE(seen.insert({c.x, c.y}).second);
        const int column = (c.x - 77) / 35, row = (c.y + 275) / 35;
        EXPECT_EQ((c.x - 77) % 35, 0);
        EXPECT_EQ((c.y + 275) % 35, 0);
        EXPECT_TRUE(column < 2 || column > 5 || row < 2 || row > 5) << s;
    }
    EXPECT_EQ(SlotCentre(0), (Point{77, -275}));
    EXPECT_EQ(SlotCentre(kSlotCount - 1), (Point{322, -30}));
    EXPECT_EQ(SlotCentre(kSlotCount), kNoPoint);
}

TEST(RingGeometry, StepFollowsTheFirstArmThatHoldsThePoint) {
    struct Case { Point from, to; };
    // One step is 70 pixels, two slot spacings. The order in which the arms are tested matters on
    // shared edges, and two cases pin it down.
    const Case cases[] = {
        {{200, 0}, {130, 0}},        // bottom arm: left
        {{146, -50}, {76, -50}},     // shared edge of bottom and left arm: the bottom arm decides
        {{100, -100}, {100, -170}},  // left arm: up
        {{100, -250}, {170, -250}},  // top arm: right
        {{272, -250}, {342, -250}},  // shared edge of top and right arm: the top arm decides
        {{300, -150}, {300, -80}},   // right arm: down
        {{200, -150}, kNoPoint},     // the middle belongs to no arm
    };
    for (const Case& c : cases) EXPECT_EQ(RingStep(c.from), c.to) << c.from.x << "," << c.from.y;
}

TEST(RingGeometry, TurningMapsTheSlotsOntoThemselvesInCyclesOfTwelve) {
    std::set<int> targets;
    for (int s = 0; s < kSlotCount; ++s) {
        const int to = SlotAfterStep(s);
        ASSERT_GE(to, 0) << s;
        targets.insert(to);
        int at = s, steps = 0;
        do {
            // Follows one slot until it is back at its start; the limit of 100 ends the loop if
            // the mapping never returns. 48 slots in cycles of 12 make four separate cycles.
            at = SlotAfterStep(at);
            ++steps;
        } while (at != s && steps < 100);
        EXPECT_EQ(steps, 12) << s;
    }
    // As many different targets as slots means that no two balls land on the same slot.
    EXPECT_EQ(targets.size(), static_cast<size_t>(kSlotCount));
}

TEST(Rules, WhoHitsWhom) {
    struct Case { int shooter, ball; bool hit; };
    // Colour 10 can be hit by shooter 3 but hits just its own kind among these cases, shooter 7
    // hits 1 and 9 but not another 7, and 0 on either side means no ball and no hit.
    const Case cases[] = {
        {3, 3, true}, {3, 4, false}, {3, 10, true}, {10, 10, true}, {10, 3, false},
        {7, 1, true}, {7, 9, true},  {7, 7, false}, {7, 10, false}, {0, 3, false}, {3, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CanHit(c.shooter, c.ball), c.hit) << c.shooter << " on " << c.ball;
}

// A game whose ring is empty except for the given balls.
BoardGame GameWith(std::initializer_list<std::pair<int, int>> balls, int shooter, int next = 0,
                   int shotLimit = 40) {
    RulesOptions o;
    o.shotLimit = shotLimit;
    BoardGame g(o);
    // The constructor deals a full ring, so it is emptied before the wanted balls go in. A next of
    // 0 repeats the shooter's colour.
    for (int s = 0; s < kSlotCount; ++s) g.SetSlot(s, 0);
    for (auto [slot, colour] : balls) g.SetSlot(slot, colour);
    g.SetShooter(shooter, next == 0 ? shooter : next);
    return g;
}

TEST(Rules, AHitPopsTheConnectedGroupOfTheBallsColour) {
    // Slots 0, 1, 2 are the top row's first three; 8 lies below slot 0.
    BoardGame g = GameWith({{0, 3}, {1, 3}, {2, 4}, {8, 3}, {5, 3}}, 3);
    const ShotResult r = g.ShootAt(1);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.popped, 3);  // 1, its neighbour 0 and 0's neighbour 8; not 5, behind the colour-4 ball
    EXPECT_EQ(r.scored, 90);
    EXPECT_EQ(g.SlotColour(0), 0);
    EXPECT_EQ(g.SlotColour(8), 0);
    EXPECT_EQ(g.SlotColour(2), 4);
    EXPECT_EQ(g.SlotColour(5), 3);
    EXPECT_EQ(g.Score(), 90);
    EXPECT_EQ(g.ShotsLeft(), 39);
}

TEST(Rules, AShotAtABallOfAnotherColourOnlyCostsTheShot) {
    BoardGame g = GameWith({{0, 3}, {1, 4}}, 4);
    const ShotResult r = g.ShootAt(0);
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(r.popped, 0);
    EXPECT_EQ(g.SlotColour(0), 3);
    EXPECT_EQ(g.ShotsTaken(), 1);
    EXPECT_EQ(g.Score(), 0);
}

TEST(Rules, TheShooterTakesTheNextBallAndDrawsOnlyColoursStillOnTheBoard) {
    BoardGame g = GameWith({{0, 3}, {1, 4}, {2, 4}}, 3, 4);
    g.ShootAt(0);
    EXPECT_EQ(g.ShooterColour(), 4);
    // Popping the single 3 leaves two 4s, so 4 is the one colour that can be drawn.
    EXPECT_EQ(g.NextColour(), 4);
    // When the next ball's colour has left the board, another is drawn.
    BoardGame h = GameWith({{0, 3}, {1, 4}}, 4, 3);
    h.SwapShooter();  // shooter 3, next drawn from {3, 4}
    EXPECT_EQ(h.ShooterColour(), 3);
    h.ShootAt(0);     // the last 3 goes
    // Holds whichever colour the swap drew: a 4 moves up as it is, and a 3 has left the board and
    // is replaced by a 4.
    EXPECT_EQ(h.ShooterColour(), 4);
}

TEST(Rules, ClearingTheRingEndsTheGameWithABonus) {
    BoardGame g = GameWith({{0, 3}}, 3, 0, 10);
    const ShotResult r = g.ShootAt(0);
    EXPECT_TRUE(r.ended);
    // 10 for the ball, 500 for the empty ring and 20 for each of the 9 shots left of 10: 690
    // points, hence 6 tokens.
    EXPECT_EQ(r.scored, 10 + 500 + 20 * 9);
    EXPECT_EQ(g.CurrentPhase(), Phase::Results);
    EXPECT_EQ(g.Tokens(), g.Score() / 100);
    EXPECT_EQ(g.GamesFinished(), 1);
    // No more shots count once the game is over.
    g.ShootAtNothing();
    EXPECT_EQ(g.ShotsTaken(), 1);
}

TEST(Rules, RunningOutOfShotsEndsTheGame) {
    BoardGame g = GameWith({{0, 3}, {1, 4}}, 3, 3, 2);
    g.ShootAtNothing();
    EXPECT_EQ(g.CurrentPhase(), Phase::Playing);
    g.ShootAtNothing();
    EXPECT_EQ(g.CurrentPhase(), Phase::Results);
    EXPECT_EQ(g.Score(), 0);
}

TEST(Rules, OkLeadsToTheLobbyAndPlayDealsANewGame) {
    BoardGame g = GameWith({{0, 3}}, 3);
    // Each button works in one phase alone; a press in another returns false and must leave the
    // game as it was.
    EXPECT_FALSE(g.PressOk());
    EXPECT_FALSE(g.PressPlay());
    g.ShootAt(0);
    EXPECT_FALSE(g.PressPlay());
    EXPECT_TRUE(g.PressOk());
    EXPECT_EQ(g.CurrentPhase(), Phase::Lobby);
    EXPECT_TRUE(g.PressPlay());
    EXPECT_EQ(g.CurrentPhase(), Phase::Playing);
    EXPECT_EQ(g.BallsLeft(), kSlotCount);
    EXPECT_EQ(g.Score(), 0);
    EXPECT_EQ(g.ShotsLeft(), 40);
    EXPECT_EQ(g.GameNumber(), 2);
}

TEST(Rules, DealingIsDeterministicPerSeedAndUsesOnlyTheGivenColours) {
    RulesOptions o;
    o.colours = {2, 5, 9};
    o.seed = 42;
    BoardGame a(o), b(o);
    o.seed = 43;
    BoardGame c(o);
    bool differs = false;
    std::set<int> used;
    for (int s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(a.SlotColour(s), b.SlotColour(s));
        differs |= a.SlotColour(s) != c.SlotColour(s);
        used.insert(a.SlotColour(s));
    }
    EXPECT_TRUE(differs);
    // The 48 dealt balls must include all three colours, so this also depends on what seed 42
    // deals.
    EXPECT_EQ(used, (std::set<int>{2, 5, 9}));
    EXPECT_EQ(a.ShooterColour(), b.ShooterColour());
    EXPECT_TRUE(used.count(a.ShooterColour()));
}

TEST(Rules, TurningTheRingMovesEveryBallOneStep) {
    BoardGame g = GameWith({{0, 3}, {47, 5}}, 3);
    const int to0 = SlotAfterStep(0), to47 = SlotAfterStep(47);
    g.TurnRing();
    EXPECT_EQ(g.SlotColour(to0), 3);
    EXPECT_EQ(g.SlotColour(to47), 5);
    EXPECT_EQ(g.BallsLeft(), 2);
    EXPECT_EQ(SlotCentre(to0), (Point{147, -275}));  // the top arm moves right
}

}  // namespace
}  // namespace tw::board
