/*
 * Drives a practice board by clicking at page pixels, then checks the returned click record, the
 * game behind the board and the state string. Most tests first put chosen balls in the ring
 * through a game change, so their results do not hang on the balls dealt at the start. Click
 * positions come from the board's own point functions, or from game coordinates turned into page
 * pixels. Those coordinates are measured from the anchor, with negative y above it. A click can
 * move the game on, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include "tools/artwork/game_layout.h"
#include "tools/practice_board/board_autoplayer.h"
#include "tools/practice_board/practice_board.h"

namespace tw::board {
namespace {

namespace game = art::game;

// Empties the ring, then puts the given balls in and sets the shooter.
void Arrange(PracticeBoard& board, std::initializer_list<std::pair<int, int>> balls, int shooter, int next) {
    board.ChangeGame([&](BoardGame& g) {
        // Slots the caller does not list end up empty, so BallsLeft afterwards equals the number
        // of listed balls.
        for (int s = 0; s < kSlotCount; ++s) g.SetSlot(s, 0);
        for (auto [slot, colour] : balls) g.SetSlot(slot, colour);
        g.SetShooter(shooter, next);
    });
}

TEST(PracticeBoard, AnchorFollowsTheGameOrigin) {
    PracticeBoardOptions o;
    o.gameOrigin = {123, 45};
    PracticeBoard board(o);
    // The anchor sits 26 right of and 322 below the game origin, here at (149, 367). The shooter
    // is then 211 right of and 142 above the anchor, at (360, 225).
    EXPECT_EQ(board.AnchorPoint(), (Point{123 + 26, 45 + 322}));
    EXPECT_EQ(board.ToGame(board.AnchorPoint()), (Point{0, 0}));
    EXPECT_EQ(board.ShooterPoint(), (Point{149 + 211, 367 - 142}));
    EXPECT_EQ(board.Picture().Width(), 1000);
    EXPECT_EQ(board.Picture().Height(), 720);
}

TEST(PracticeBoard, AClickOnABallOfTheShootersColourPopsItsGroup) {
    PracticeBoard board;
    // Slots 0 and 1 form the group of the shooter's colour. Slot 3 holds another colour and has to
    // survive, and the next ball is 5 so that its move into the shooter can be seen.
    Arrange(board, {{0, 3}, {1, 3}, {3, 5}}, 3, 5);
    // Anywhere on the ball counts, not only its centre.
    const Point p = board.SlotPoint(1);
    const ClickRecord r = board.Click(Point{p.x + 9, p.y - 8});
    EXPECT_EQ(r.target, ClickTarget::Ball);
    EXPECT_TRUE(r.shot);
    EXPECT_EQ(r.slot, 1);
    EXPECT_EQ(r.ballColour, 3);
    EXPECT_EQ(r.shooterColour, 3);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.popped, 2);
    EXPECT_EQ(r.score, 40);
    EXPECT_EQ(board.Game().SlotColour(0), 0);
    EXPECT_EQ(board.Game().SlotColour(1), 0);
    EXPECT_EQ(board.Game().SlotColour(3), 5);
    EXPECT_EQ(board.Game().ShooterColour(), 5);
    // The picture shows the popped slots empty: its pixel is background now.
    EXPECT_NE(board.Picture().Pixel(p.x, p.y), art::BallColour(3));
}

TEST(PracticeBoard, AShotIntoTheGapBetweenBallsHitsTheNearestOne) {
    PracticeBoard board;
    Arrange(board, {{0, 4}, {1, 3}}, 3, 3);
    // Slots 0 and 1 are neighbours in the top row; land below the gap between
    // them, farther than half the ball pitch from both, a little nearer to 1.
    const Point a = board.SlotPoint(0);
    const Point b = board.SlotPoint(1);
    ASSERT_EQ(a.y, b.y);
    // With a pitch of 30, for example, this point is 17 right of slot 0, 13 left of slot 1 and 15
    // below both. The distances are about 22.7 and 19.8, both more than half the pitch, and slot 1
    // is the nearer.
    const ClickRecord r = board.Click(Point{(a.x + b.x) / 2 + 2, a.y + (b.x - a.x) / 2});
    EXPECT_EQ(r.target, ClickTarget::Ball) << FormatClickRecord(r);
    EXPECT_EQ(r.slot, 1);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(board.Game().SlotColour(0), 4);
}

TEST(PracticeBoard, ALostTurnSpendsTheShootersBallAndCanEndTheGame) {
    PracticeBoardOptions o;
    o.rules.shotLimit = 2;
    PracticeBoard board(o);
    Arrange(board, {{0, 3}, {1, 4}}, 3, 4);
    ASSERT_TRUE(board.LoseTurn());
    EXPECT_EQ(board.Game().ShooterColour(), 4);
    EXPECT_EQ(board.Game().ShotsLeft(), 1);
    // Both balls are still in the ring, so it is the shot limit of 2 that ends the game at the
    // second lost turn, not an empty ring.
    EXPECT_EQ(board.Game().BallsLeft(), 2);
    EXPECT_TRUE(board.ClickLog().empty());
    ASSERT_TRUE(board.LoseTurn());
    EXPECT_EQ(board.Game().CurrentPhase(), Phase::Results);
    EXPECT_EQ(board.Game().GamesFinished(), 1);
    EXPECT_FALSE(board.LoseTurn());  // nothing to lose on the results panel
    EXPECT_EQ(board.Game().ShotsLeft(), 0);
}

TEST(PracticeBoard, ClicksOutsideTheBallsAreLoggedWithWhatTheyHit) {
    PracticeBoard board;
    Arrange(board, {{0, 3}, {1, 4}}, 3, 3);
    // The cases run in order on one board, and their page points are worked out before the first
    // click. They therefore hold only while the ring stays where it is.
    struct Case { Point page; ClickTarget target; bool shot; };
    const Case cases[] = {
        {board.SlotPoint(1), ClickTarget::Ball, true},                                  // wrong colour: a wasted shot
        {board.ToPage(Point{200, -10}), ClickTarget::Empty, true},                      // empty playfield
        {board.ShooterPoint(), ClickTarget::Shooter, true},                             // swaps the ball
        {board.ToPage(Point{0, 0}), ClickTarget::Frame, false},
        {board.ToPage(Point{200, 40}), ClickTarget::Frame, false},                      // bottom bar
        {Point{5, 5}, ClickTarget::Page, false},
    };
    int shots = 0;
    for (const Case& c : cases) {
        const ClickRecord r = board.Click(c.page);
        EXPECT_EQ(r.target, c.target) << FormatClickRecord(r);
        EXPECT_EQ(r.shot, c.shot) << FormatClickRecord(r);
        EXPECT_FALSE(r.hit);
        shots += c.shot;
    }
    // Three cases count as shots: the wrong colour, the empty playfield and the swap at the
    // shooter.
    EXPECT_EQ(board.Game().ShotsTaken(), shots);
    EXPECT_EQ(board.Game().SlotColour(1), 4);
    ASSERT_EQ(board.ClickLog().size(), std::size(cases));
    // Indexes start at 1 and also count clicks that are no shot, so the fourth entry, a click on
    // the frame, has index 4.
    EXPECT_EQ(board.ClickLog()[3].index, 4);
}

TEST(PracticeBoard, WithTheMarkerLampDarkTheRingTurnsBeforeTheShotLands) {
    PracticeBoardOptions o;
    o.markerLamp = false;
    PracticeBoard board(o);
    Arrange(board, {{0, 3}}, 3, 3);
    // The ball in slot 0 will be one ring step on when the shot lands.
    const int landing = SlotAfterStep(0);
    // The aim is at a slot that is still empty when the click is made. The ring turns first and
    // the target is looked up afterwards, so the record names the landing slot.
    const ClickRecord r = board.Click(board.SlotPoint(landing));
    EXPECT_TRUE(r.turned);
    EXPECT_EQ(r.target, ClickTarget::Ball);
    EXPECT_EQ(r.slot, landing);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(board.Game().BallsLeft(), 0);
    // Clicks outside the playfield do not turn the ring.
    PracticeBoard other(o);
    Arrange(other, {{0, 3}}, 3, 3);
    EXPECT_FALSE(other.Click(Point{5, 5}).turned);
    EXPECT_EQ(other.Game().SlotColour(0), 3);
}

TEST(PracticeBoard, AGameIsPlayedToItsResultsAndRestarted) {
    PracticeBoardOptions o;
    o.rules.seed = 7;
    PracticeBoard board(o);
    // Characters 12 to 19 of the state string; only the last of them, position 19, is marked while
    // playing with the marker lamp lit.
    EXPECT_EQ(board.ExpectedStateString().substr(12, 8), ".......X");
    ASSERT_TRUE(PlayUntil(board, Phase::Results));
    ASSERT_EQ(board.Game().CurrentPhase(), Phase::Results);
    const int score = board.Game().Score();
    EXPECT_GT(score, 0);
    EXPECT_EQ(board.ClickLog().back().after, Phase::Results);

    // Clicks beside the OK button do nothing; the OK button leads to the lobby.
    EXPECT_EQ(board.Click(board.ToPage(Point{150, -120})).target, ClickTarget::Panel);
    EXPECT_EQ(board.Game().CurrentPhase(), Phase::Results);
    const Point ok = board.OkButtonPoint();
    const ClickRecord okClick = board.Click(Point{ok.x - 16, ok.y + 10});  // its corner still counts
    EXPECT_EQ(okClick.target, ClickTarget::OkButton);
    EXPECT_EQ(board.Game().CurrentPhase(), Phase::Lobby);

    // The PLAY button reaches far to the right of its word.
    const Point play = board.PlayButtonPoint();
    const ClickRecord playClick = board.Click(Point{play.x + 73, play.y + 9});
    EXPECT_EQ(playClick.target, ClickTarget::PlayButton);
    EXPECT_EQ(board.Game().CurrentPhase(), Phase::Playing);
    EXPECT_EQ(board.Game().Score(), 0);
    EXPECT_EQ(board.Game().BallsLeft(), kSlotCount);
    // The count of finished games outlives the restart, while the score and the ring start afresh.
    EXPECT_EQ(board.Game().GamesFinished(), 1);
}

TEST(PracticeBoard, StateStringMarksTheVisibleElements) {
    PracticeBoardOptions o;
    o.rules.colours = {1, 2};  // no blue or orange balls
    PracticeBoard board(o);
    EXPECT_EQ(board.ExpectedStateString(), std::string(19, '.') + "X...");
    // A blue ball in the lowest row shows in the colour zone.
    board.ChangeGame([](BoardGame& g) { g.SetSlot(kSlotCount - 1, 3); });
    EXPECT_EQ(board.ExpectedStateString(), std::string(19, '.') + "XX..");
    // An orange ball in the top row does not.
    board.ChangeGame([](BoardGame& g) {
        // Takes the blue ball out again; otherwise it would keep position 20 marked.
        g.SetSlot(kSlotCount - 1, 1);
        g.SetSlot(0, 6);
    });
    EXPECT_EQ(board.ExpectedStateString()[20], '.');

    PracticeBoardOptions dark = o;
    dark.markerLamp = false;
    board.SetOptions(dark);
    EXPECT_EQ(board.ExpectedStateString(), std::string(23, '.'));

    board.ChangeGame([](BoardGame& g) {
        for (int s = 0; s < kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(0, 1);
        g.SetShooter(1, 1);
    });
    // The lamp is dark, so the only ball moves one step before the shot lands and the click has to
    // lead it. Popping it empties the ring and ends the game.
    board.Click(board.SlotPoint(SlotAfterStep(0)));
    ASSERT_EQ(board.Game().CurrentPhase(), Phase::Results);
    // The results panel marks positions 12 and 18 of the 23; the lobby below marks only position
    // 13.
    EXPECT_EQ(board.ExpectedStateString(), std::string(12, '.') + "X.....X....");
    board.Click(board.OkButtonPoint());
    EXPECT_EQ(board.ExpectedStateString(), std::string(13, '.') + "X.........");
}

TEST(PracticeBoard, ClickRecordsFormatAsOneLine) {
    ClickRecord r;
    r.index = 7;
    r.page = {412, 318};
    r.game = {186, -154};
    r.before = Phase::Playing;
    r.after = Phase::Playing;
    r.target = ClickTarget::Ball;
    r.shot = true;
    r.slot = 17;
    r.ballColour = 3;
    r.shooterColour = 3;
    r.hit = true;
    r.popped = 4;
    r.score = 160;
    r.shotsLeft = 33;
    EXPECT_EQ(FormatClickRecord(r),
              "7 page=412,318 game=+186,-154 phase=playing target=ball slot=17 colour=3 shooter=3 hit=1 "
              "popped=4 score=160 shots=33 next=playing");
    // This record is no shot, so its line goes straight from the target to the next phase without
    // slot, score or shots. Game coordinates carry a sign even at zero, hence +0.
    ClickRecord ok;
    ok.index = 8;
    ok.page = {5, 6};
    ok.game = {-3, 0};
    ok.before = Phase::Results;
    ok.after = Phase::Lobby;
    ok.target = ClickTarget::OkButton;
    EXPECT_EQ(FormatClickRecord(ok), "8 page=5,6 game=-3,+0 phase=results target=ok next=lobby");
}

TEST(PracticeBoard, ClickListenerSeesEveryClick) {
    PracticeBoard board;
    std::vector<int> seen;
    board.SetClickListener([&](const ClickRecord& r) { seen.push_back(r.index); });
    // A click off the game is reported to the listener just like the shot that follows it.
    board.Click(Point{1, 1});
    board.Click(board.ShooterPoint());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tw::board
