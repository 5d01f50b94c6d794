// The game window vanishing between being chosen and being captured, and
// captures that fail: the read gives the blank state string and keeps the
// last board, the status line says what is missing, nothing is clicked, and
// the reader picks the game up again once it can see it.
#include <gtest/gtest.h>

#include "screen/reading.h"
#include "screen/capture.h"
#include "tests/robustness/loop_harness.h"

namespace tw::testing {
namespace {

class CaptureFaultTest : public LoopTest {
protected:
    // Closes the game window at the start of the next capture only.
    void CloseAtNextCapture() {
        desk_.SetCaptureHook([this] {
            desk_.SetCaptureHook(nullptr);
            desk_.CloseWindow(page_);
        });
    }
    const Point anchor_{150, 400};
};

TEST_F(CaptureFaultTest, WindowClosedJustBeforeItsFirstCaptureIsNotLocated) {
    page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
    StickMiniGame(page_, anchor_, 3, kCluster, false);
    CloseAtNextCapture();
    for (int call = 0; call < 6; ++call) {
        EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString()) << call;
        EXPECT_FALSE(screen_->IsAreaLocated()) << call;
    }
    EXPECT_FALSE(screen_->IsWindowFound());
    EXPECT_EQ(desk_.CaptureCount(), 1u);
}

TEST_F(CaptureFaultTest, WindowClosedBeforeTheCaptureOfAReadKeepsTheLastBoard) {
    OpenGame({20, 10}, 900, 700, anchor_);
    screen_->ReadScreen();
    const BoardSnapshot before = screen_->LastReading().board;
    ASSERT_FALSE(before.targets.empty());
    CloseAtNextCapture();
    EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString());
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_EQ(screen_->LastReading().board.targets, before.targets);
    EXPECT_EQ(screen_->LastReading().board.obstacles, before.obstacles);
    desk_.RunFor(1000);
    EXPECT_EQ(Status(), "Game Not Found");
}

TEST_F(CaptureFaultTest, WindowClosedBeforeTheCaptureOfAnAutoPlayStepStopsAutoPlay) {
    OpenGame({20, 10}, 900, 700, anchor_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    ASSERT_FALSE(ProgramPresses().empty());
    desk_.ClearInputLog();
    CloseAtNextCapture();
    desk_.RunFor(2000);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_TRUE(ProgramPresses().empty());
    EXPECT_EQ(Status(), "Game Not Found");
    EXPECT_EQ(slots_.looks.back(), false);
}

TEST_F(CaptureFaultTest, FailingCapturesPauseAutoPlayUntilTheyWorkAgain) {
    OpenGame({20, 10}, 900, 700, anchor_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    ASSERT_FALSE(ProgramPresses().empty());
    const BoardSnapshot before = screen_->LastReading().board;

    desk_.FailCaptures(true);
    desk_.RunFor(600);  // a step that may have been clicking ends
    desk_.ClearInputLog();
    desk_.RunFor(3000);
    EXPECT_TRUE(ProgramPresses().empty());
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_TRUE(screen_->IsWindowFound());
    EXPECT_TRUE(loop_.IsAutoPlayRunning());  // the game window is still there
    EXPECT_EQ(Status(), "Searching for game area");
    EXPECT_EQ(screen_->LastReading().board.targets, before.targets);
    EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString());
    EXPECT_FALSE(screen_->LastFrame().HasPicture());
    EXPECT_EQ(screen_->LastFrame().Pixels(), nullptr);

    desk_.FailCaptures(false);
    ASSERT_TRUE(desk_.RunUntil([&] { return !ProgramPresses().empty(); }, 6000));
    EXPECT_TRUE(screen_->IsAreaLocated());
    EXPECT_EQ(Status(), "Playing...");
    loop_.ToggleAutoPlay();
}

TEST_F(CaptureFaultTest, FailingCapturesBeforeTheGameIsFoundShowTheSearch) {
    desk_.FailCaptures(true);
    AddGame({20, 10}, 900, 700, anchor_);
    desk_.RunFor(4000);
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_EQ(Status(), "Searching for game area");
    loop_.ShowHint();
    loop_.PlayHint();
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_TRUE(ProgramPresses().empty());
    desk_.FailCaptures(false);
    EXPECT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 4000));
}

}  // namespace
}  // namespace tw::testing
