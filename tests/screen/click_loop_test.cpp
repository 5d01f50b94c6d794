// No click loops: clicks at a screen that two clicks in a row left as it was
// are held back until the screen changes. Played on the practice board on
// the simulated desktop, where the results panel swallows a click beside its
// OK button.
#include <gtest/gtest.h>

#include "screen/actions.h"
#include "screen/game_screen.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw {
namespace {

class ClickLoopTest : public ::testing::Test {
protected:
    ClickLoopTest() : practice_(board::PracticeBoardOptions{}), host_((board::InstallGameTemplates(desk_), desk_), practice_) {
        desk_.Activate(host_.Window());
        for (int i = 0; i < 13 && !screen_.IsAreaLocated(); ++i) screen_.ReadScreen();
        // The first game ends at once: its results panel is up.
        practice_.ChangeGame([](board::BoardGame& g) {
            for (int s = 1; s < board::kSlotCount; ++s) g.SetSlot(s, 0);
            g.SetSlot(0, 4);
            g.SetShooter(4, 4);
            g.ShootAt(0);
        });
    }

    // One read and the list, as one AutoPlay step does; the aim point is the
    // shooter's spot, which the panel covers.
    void Step(const ActionList& actions) {
        screen_.ReadScreen();
        const Point aim = screen_.LastReading().board.shooter;
        screen_.ExecuteActions(actions, aim, 0, [] { return true; });
    }

    int PanelClicks() const {
        int n = 0;
        for (const board::ClickRecord& r : practice_.ClickLog()) n += r.target == board::ClickTarget::Panel ? 1 : 0;
        return n;
    }

    SimDesktop desk_;
    board::PracticeBoard practice_;
    board::SimBoardHost host_;
    GameScreen screen_{desk_.Ports()};
};

TEST_F(ClickLoopTest, TwoClicksThatChangeNothingAreTheLastAtThatScreen) {
    ASSERT_TRUE(screen_.IsAreaLocated());
    Step({});
    ASSERT_EQ(screen_.LastReading().state[pos::ResultsPanel], 'X');
    for (int step = 0; step < 8; ++step) Step({action::Shoot});
    EXPECT_EQ(PanelClicks(), GameScreen::kFruitlessClickLimit);
    EXPECT_TRUE(screen_.IsClickingHeld());

    // Another screen: clicking goes on, and so does the rule.
    practice_.ChangeGame([](board::BoardGame& g) { g.PressOk(); });
    Step({});
    practice_.ChangeGame([](board::BoardGame& g) { g.PressPlay(); });
    Step({action::Shoot});
    EXPECT_FALSE(screen_.IsClickingHeld());
    EXPECT_EQ(practice_.ClickLog().size(), static_cast<std::size_t>(GameScreen::kFruitlessClickLimit) + 1);
}

TEST_F(ClickLoopTest, AButtonThatWorksIsNeverHeldBack) {
    Step({});
    ASSERT_EQ(screen_.LastReading().state[pos::OkButton], 'X');
    Step({pos::OkButton});
    EXPECT_EQ(practice_.Game().CurrentPhase(), board::Phase::Lobby);
    EXPECT_FALSE(screen_.IsClickingHeld());
}

TEST_F(ClickLoopTest, ShotsDuringAGameAreNotCounted) {
    practice_.ChangeGame([](board::BoardGame& g) {
        g.PressOk();
        g.PressPlay();
    });
    // Shots on the frame beside the playfield leave the screen as it was;
    // the board's log shows every one of them.
    const std::size_t before = practice_.ClickLog().size();
    for (int step = 0; step < 4; ++step) {
        screen_.ReadScreen();
        const Rect field = screen_.LastReading().playfield;
        screen_.ExecuteActions({action::Shoot}, Point{field.left - 6, (field.top + field.bottom) / 2}, 0,
                               [] { return true; });
    }
    EXPECT_FALSE(screen_.IsClickingHeld());
    ASSERT_EQ(practice_.ClickLog().size() - before, 4u);
    EXPECT_EQ(practice_.ClickLog().back().target, board::ClickTarget::Frame);
}

}  // namespace
}  // namespace tw
