#include <gtest/gtest.h>

#include "screen/ball_colours.h"
#include "platform/sim/sim_bitmap_bits.h"
#include "screen/resources.h"
#include "tests/support/reader_fixture.h"

namespace tw::testing {
namespace {

class BoardReadingTest : public ReaderTest {
protected:
    BoardReadingTest() {
        page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
        desk_.Activate(page_);
    }
    StateString ReadUntilLocated() {
        StateString s;
        for (int call = 0; call < 6; ++call) {
            s = screen_->ReadScreen().state;
            if (screen_->IsAreaLocated()) break;
        }
        return s;
    }
    WindowId page_ = 0;
    const Point a_{150, 400};
};

TEST_F(BoardReadingTest, ReadsMarkerShooterAndTargets) {
    StickMiniGame(page_, a_, 3, {100, -260}, false);
    const StateString s = ReadUntilLocated();
    ASSERT_TRUE(screen_->IsAreaLocated());
    EXPECT_EQ(s, "...................X...");
    EXPECT_EQ(screen_->LastReading().board.shooter, (Point{a_.x + 211, a_.y - 138}));
    const BoardSnapshot& b = screen_->LastReading().board;
    EXPECT_TRUE(b.obstacles.empty());
    // Three balls of radius 6 (113 pixels each) plus the shooter's ball.
    EXPECT_EQ(b.targets.size(), 3u * 113u + 49u);
    // Listed row by row from the top, left to right: the top pixel of the
    // first ball comes first.
    EXPECT_EQ(b.targets.front(), (Point{a_.x + 100, a_.y - 266}));
    EXPECT_TRUE(screen_->LastReading().playfieldPicture);
    EXPECT_FALSE(screen_->LastReading().shifted);
}

TEST_F(BoardReadingTest, WithoutTheMarkerPointsMoveOneRingStep) {
    StickMiniGame(page_, a_, 3, {100, -260}, false);
    stickers_[page_].erase(stickers_[page_].begin() + 1);  // the rust marker
    ReadUntilLocated();
    ASSERT_TRUE(screen_->LastReading().shifted);
    // Top-arm pixels move right by 70; the shooter's ball (inside no arm) is
    // dropped.
    const PointList& t = screen_->LastReading().board.targets;
    EXPECT_EQ(t.size(), 3u * 113u);
    EXPECT_EQ(t.front(), (Point{a_.x + 100 + 70, a_.y - 266}));
}

TEST_F(BoardReadingTest, UnknownShooterColourEmptiesTheListsButKeepsTheString) {
    StickMiniGame(page_, a_, 3, {100, -260}, true);
    stickers_[page_].erase(stickers_[page_].begin() + 2);  // the shooter body
    const StateString s = ReadUntilLocated();
    EXPECT_EQ(s[18], 'X');
    EXPECT_EQ(s[19], 'X');
    EXPECT_TRUE(screen_->LastReading().board.targets.empty());
    EXPECT_TRUE(screen_->LastReading().board.obstacles.empty());
    EXPECT_EQ(screen_->LastReading().board.shooter, (Point{a_.x + 211, a_.y - 142}));
}

TEST_F(BoardReadingTest, ShooterColourSevenMakesEveryOtherColourATarget) {
    StickMiniGame(page_, a_, 7, {100, -260}, false);
    Stick(page_, Ball(BallColour(2).value, 6), Point{a_.x + 300, a_.y - 200});
    Stick(page_, Ball(BallColour(10).value, 6), Point{a_.x + 330, a_.y - 150});
    ReadUntilLocated();
    const BoardSnapshot& b = screen_->LastReading().board;
    EXPECT_TRUE(b.obstacles.empty());
    // Colour 2 is a target; colour 7 (the shooter's own) and 10 are not.
    EXPECT_EQ(b.targets.size(), 113u);
}

TEST_F(BoardReadingTest, ColourTenIsListedTwiceForAShooterOfColourTen) {
    StickMiniGame(page_, a_, 10, {100, -260}, false);
    Stick(page_, Ball(BallColour(2).value, 6), Point{a_.x + 300, a_.y - 200});
    ReadUntilLocated();
    const BoardSnapshot& b = screen_->LastReading().board;
    EXPECT_EQ(b.targets.size(), 2u * (3u * 113u + 49u));
    EXPECT_EQ(b.obstacles.size(), 113u);
}

TEST_F(BoardReadingTest, ExcludedCornerIsNeverListed) {
    StickMiniGame(page_, a_, 3, {100, -260}, false);
    // Inside the playfield but in the excluded corner (ax+335.., ay-326..-204).
    Stick(page_, Ball(BallColour(3).value, 6), Point{a_.x + 360, a_.y - 260});
    ReadUntilLocated();
    EXPECT_EQ(screen_->LastReading().board.targets.size(), 3u * 113u + 49u);
}

TEST_F(BoardReadingTest, APixelOnTheCommonEdgeOfBottomAndLeftArmsMovesLeft) {
    StickMiniGame(page_, a_, 3, {100, -260}, false);
    // No marker: the reading is shifted. The only other pixel of the
    // shooter's colour lies where the bottom and left arms meet.
    stickers_[page_].erase(stickers_[page_].begin() + 1);
    stickers_[page_].resize(3);  // frame corner, shooter body and ball
    Stick(page_, Canvas(1, 1, RgbFromColourRef(BallColour(3).value)), Point{a_.x + 146, a_.y - 50});
    ReadUntilLocated();
    ASSERT_TRUE(screen_->LastReading().shifted);
    const PointList& t = screen_->LastReading().board.targets;
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (Point{a_.x + 146 - 70, a_.y - 50}));
}

TEST_F(BoardReadingTest, ACycleLocatedThroughTheSideBarMarkLeavesTheDetectorsResultsAlone) {
    // A detecting cycle first that sees all five elements: both buttons,
    // the results panel, the marker and a ball in the colour zone; and
    // targets and obstacles.
    const Canvas ok(17, 9, 0x5A2D82);
    const Canvas play(26, 8, 0x1E7864);
    desk_.AddBitmapResource(res::kOkButtonA, BitsFromCanvas(ok));
    desk_.AddBitmapResource(res::kPlayButtonA, BitsFromCanvas(play));
    StickMiniGame(page_, a_, 3, {100, -260}, true);
    Stick(page_, ok, Point{a_.x + 300, a_.y - 110});
    Stick(page_, play, Point{a_.x + 150, a_.y - 30});
    Stick(page_, Ball(BallColour(3).value, 6), Point{a_.x + 200, a_.y - 56});
    Stick(page_, Ball(BallColour(2).value, 6), Point{a_.x + 300, a_.y - 200});
    const StateString detected = ReadUntilLocated();
    const Reading& reading = screen_->LastReading();
    ASSERT_TRUE(reading.gameAreaFound);
    ASSERT_EQ(detected, "............XX....XXX..");
    const PointList targets = reading.board.targets;
    const PointList obstacles = reading.board.obstacles;
    ASSERT_FALSE(targets.empty());
    ASSERT_FALSE(obstacles.empty());
    ASSERT_EQ(reading.board.shooter, (Point{a_.x + 211, a_.y - 138}));  // found on the screen

    // The same spot now shows a side-bar mark and nothing of the game: had
    // the detectors run, every one of those positions and both lists would
    // change.
    stickers_[page_].clear();
    StickSideBar(page_, a_, SideBarLook{});
    const StateString s = screen_->ReadScreen().state;
    ASSERT_TRUE(screen_->IsAreaLocated());
    ASSERT_FALSE(reading.gameAreaFound);
    EXPECT_EQ(s, detected);
    EXPECT_TRUE(reading.board.targets == targets);
    EXPECT_TRUE(reading.board.obstacles == obstacles);
    EXPECT_EQ(reading.board.shooter, (Point{a_.x + 211, a_.y - 142}));  // calibration's default
    EXPECT_FALSE(reading.shifted);
}

TEST_F(BoardReadingTest, HeldButtonReturnsThePersistentStringWithoutCapturing) {
    StickMiniGame(page_, a_, 3, {100, -260}, false);
    const StateString s = ReadUntilLocated();
    const size_t targets = screen_->LastReading().board.targets.size();
    desk_.UserButton(MouseButton::Left, true);
    const size_t captures = desk_.CaptureCount();
    stickers_[page_].clear();
    EXPECT_EQ(screen_->ReadScreen().state, s);
    EXPECT_EQ(desk_.CaptureCount(), captures);
    EXPECT_EQ(screen_->LastReading().board.targets.size(), targets);
    EXPECT_FALSE(screen_->LastReading().gameAreaFound);
}

TEST_F(BoardReadingTest, LostGameReturnsTheBlankStringAndLaterContinuesFromThePersistentOne) {
    StickMiniGame(page_, a_, 3, {100, -260}, true);
    ASSERT_EQ(ReadUntilLocated()[18], 'X');
    desk_.Minimise(page_);
    EXPECT_EQ(screen_->ReadScreen().state, MakeBlankStateString());
    // Found again by its side bar alone (no detector runs), the game shows
    // the state kept from before the loss.
    desk_.Restore(page_);
    stickers_[page_].clear();
    StickSideBar(page_, a_, SideBarLook{});
    for (int i = 0; i < 6 && !screen_->IsAreaLocated(); ++i) screen_->ReadScreen();
    ASSERT_TRUE(screen_->IsAreaLocated());
    EXPECT_FALSE(screen_->LastReading().gameAreaFound);
    EXPECT_EQ(screen_->LastReading().state[18], 'X');
}

TEST_F(BoardReadingTest, PositionPicturesAreTakenOnceAndKept) {
    StickMiniGame(page_, a_, 3, {100, -260}, true);
    ReadUntilLocated();
    const CxImage* first = screen_->LastReading().positionPictures[18].get();
    ASSERT_NE(first, nullptr);
    screen_->ReadScreen();
    EXPECT_EQ(screen_->LastReading().positionPictures[18].get(), first);
    EXPECT_FALSE(screen_->LastReading().positionPictures[12]);
}

}  // namespace
}  // namespace tw::testing
