#include <gtest/gtest.h>

#include "tests/support/reader_fixture.h"

namespace tw::testing {
namespace {

class GameAreaTest : public ReaderTest {
protected:
    // Calls until the area is located; returns the number of the call that
    // located it, 0 if none of `maxCalls` did.
    int CallsUntilLocated(int maxCalls) {
        // The call number tells which part of the window held the mark. In the tests below, calls
        // 1 to 4 cover the upper-left, upper-right, lower-left and lower-right quarters, call 5
        // the vertical middle strip and call 6 the horizontal one.
        for (int call = 1; call <= maxCalls; ++call) {
            if (screen_->LocateGameArea()) return call;
        }
        return 0;
    }
};

TEST_F(GameAreaTest, FrameCornerInTheLowerRightQuarterIsFoundAtTheFourthCall) {
    // The window does not start at the screen origin, yet the anchor expected below is the
    // sticker's own position: anchors are relative to the window, not to the screen.
    const WindowId page = AddPage("Chrome_WidgetWin_1", {40, 30}, 900, 700);
    StickFrameCorner(page, {700, 600});  // outside both middle strips
    EXPECT_EQ(CallsUntilLocated(6), 4);
    EXPECT_EQ(screen_->Anchor(), (Point{700, 600}));
    EXPECT_TRUE(screen_->LastReading().gameAreaFound);
}

TEST_F(GameAreaTest, MiddleStripsFindACornerThatStraddlesAMiddleLine) {
    // 900 x 700: the middle lines are x = 450 and y = 350. A corner patch
    // across one of them lies in no quarter completely.
    struct Case {
        Point centre;
        // Number of the LocateGameArea call expected to find the corner.
        int call;
    };
    const Case cases[] = {
        {{450, 200}, 5},  // across the vertical line: the vertical strip
        {{200, 350}, 6},  // across the horizontal line: the horizontal strip
        {{455, 200}, 2},  // one side of the line: its quarter
    };
    for (const Case& c : cases) {
        RestartScreenReader();
        stickers_.clear();
        const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
        StickFrameCorner(page, c.centre);
        EXPECT_EQ(CallsUntilLocated(6), c.call) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(screen_->Anchor(), c.centre);
        desk_.CloseWindow(page);
    }
}

TEST_F(GameAreaTest, SideBarSurroundingsDarkBandAndOrangePatch) {
    struct Case {
        const char* name;
        SideBarLook look;
        bool accepted;
    };
    auto look = [](int dark, int black, int below, int above) {
        SideBarLook l;
        l.darkPixels = dark;
        l.blackPixels = black;
        l.orangeBelow = below;
        l.orangeAbove = above;
        return l;
    };
    // The figures are dark pixels, black pixels, orange below and orange above. The band needs 50
    // pixels of one of its two colours, the patch 10 orange pixels in one of its two rectangles;
    // each limit is tried at the value and one short of it.
    const Case cases[] = {
        {"black band", look(0, 50, 187, 0), true},
        {"black band one short", look(0, 49, 187, 0), false},
        {"half dark, half black", look(25, 25, 187, 0), false},  // each colour counts on its own
        {"ten orange below", look(60, 0, 10, 0), true},
        {"nine orange below", look(60, 0, 9, 0), false},
        {"ten orange above", look(60, 0, 0, 10), true},
        {"nine orange above", look(60, 0, 0, 9), false},
        {"nine below and nine above", look(60, 0, 9, 9), false},  // the rectangles are not added up
    };
    for (const Case& c : cases) {
        RestartScreenReader();
        stickers_.clear();
        const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
        StickSideBar(page, {100, 100}, c.look);
        // The corner is the fallback: when the side bar is refused, the same call still locates
        // the area here, so the anchor shows which of the two was taken.
        StickFrameCorner(page, {300, 250});  // same (first) quarter
        ASSERT_EQ(CallsUntilLocated(1), 1) << c.name;
        EXPECT_EQ(screen_->Anchor(), c.accepted ? (Point{100, 100}) : (Point{300, 250})) << c.name;
        // The flag is set for the frame corner only. An area located by its side bar leaves it
        // false, although the call succeeded.
        EXPECT_EQ(screen_->LastReading().gameAreaFound, !c.accepted) << c.name;
        desk_.CloseWindow(page);
    }
}

TEST_F(GameAreaTest, EachSideBarMarkLocatesTheArea) {
    for (const int mark : {998, 997, 996}) {
        RestartScreenReader();
        stickers_.clear();
        const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
        // Only the mark is changed, so the default look has to meet the band and patch conditions
        // by itself.
        SideBarLook look;
        look.mark = mark;
        StickSideBar(page, {600, 500}, look);
        EXPECT_EQ(CallsUntilLocated(6), 4) << mark;
        EXPECT_EQ(screen_->Anchor(), (Point{600, 500})) << mark;
        EXPECT_FALSE(screen_->LastReading().gameAreaFound) << mark;
        // The shooter lies at a fixed offset from the anchor: (600 + 211, 500 - 142) = (811, 358).
        // The calibration test gets the same offset from a frame corner.
        EXPECT_EQ(screen_->LastReading().board.shooter, (Point{811, 358})) << mark;
        desk_.CloseWindow(page);
    }
}

TEST_F(GameAreaTest, ARejectedMarkEndsTheMarkSearch) {
    const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    SideBarLook rejected;
    rejected.darkPixels = 0;  // no dark band
    StickSideBar(page, {100, 100}, rejected);
    SideBarLook valid;
    valid.mark = 997;
    StickSideBar(page, {250, 200}, valid);  // same quarter, complete
    EXPECT_FALSE(screen_->LocateGameArea());
    EXPECT_FALSE(screen_->Anchor().has_value());
    // The same search by a locator of its own: the rejected mark is the last
    // match (the locked search would look around it).
    TemplateSet templates(desk_);
    AreaLocator locator(desk_, desk_, templates);
    const AreaSearch search = locator.NextSearch(page);
    EXPECT_FALSE(locator.Search(CaptureFrame(desk_, desk_, page), search).located);
    EXPECT_EQ(locator.LastMatch(), (Point{100, 100}));

    // Without the rejected mark the other one is taken.
    RestartScreenReader();
    stickers_[page].erase(stickers_[page].begin(), stickers_[page].begin() + 4);
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->Anchor(), (Point{250, 200}));
}

TEST_F(GameAreaTest, CalibrationDerivesRegionsPlayfieldAndShooter) {
    const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(page, {100, 400});
    ASSERT_EQ(CallsUntilLocated(6), 3);  // lower-left quarter
    const RegionTable& r = screen_->LastReading().regions;
    EXPECT_EQ(r.rows[12], (Rect{142, 178, 482, 408}));
    EXPECT_EQ(r.rows[13], (Rect{199, 312, 471, 430}));
    EXPECT_EQ(r.rows[14], (Rect{133, 409, 210, 434}));
    EXPECT_EQ(r.rows[15], (Rect{65, 392, 131, 411}));
    EXPECT_EQ(r.rows[16], (Rect{213, 733, 295, 757}));
    EXPECT_EQ(r.rows[17], (Rect{145, 430, 225, 458}));
    EXPECT_EQ(r.rows[18], (Rect{216, 183, 442, 264}));
    EXPECT_EQ(r.rows[19], (Rect{349, 420, 387, 450}));
    EXPECT_EQ(r.rows[20], (Rect{139, 287, 471, 419}));
    EXPECT_EQ(r.rows[0], (Rect{0, 10, 0, 10}));
    EXPECT_EQ(r.rows[22], (Rect{0, 10, 0, 10}));
    EXPECT_EQ(screen_->LastReading().playfield, (Rect{127, 109, 525, 417}));
    EXPECT_EQ(screen_->LastReading().board.shooter, (Point{311, 258}));
}

TEST_F(GameAreaTest, MovedWindowStaysLockedResizedWindowUnlocks) {
    const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(page, {200, 150});
    ASSERT_EQ(CallsUntilLocated(6), 1);
    desk_.MoveWindow(page, {123, 45});
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->Where().searchPhase, 7);
    EXPECT_EQ(screen_->Anchor(), (Point{200, 150}));

    desk_.ResizeWindow(page, 901, 700);
    // Unlocked: the scan starts again at the first quarter, where it is.
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->Where().searchPhase, 1);
}

TEST_F(GameAreaTest, LockedSearchFailsWhenTheGameMovesInsideTheWindow) {
    const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(page, {200, 150});
    ASSERT_EQ(CallsUntilLocated(6), 1);
    stickers_[page].clear();
    StickFrameCorner(page, {260, 150});  // 60 px away: outside the 51 x 51 square
    EXPECT_FALSE(screen_->LocateGameArea());
    EXPECT_FALSE(screen_->Anchor().has_value());
    EXPECT_FALSE(screen_->IsAreaLocated());
    EXPECT_EQ(CallsUntilLocated(6), 1);
}

TEST_F(GameAreaTest, SideBarMarkNeedsFiftyDarkPixels) {
    struct Case {
        int darkPixels;
        bool bySideBar;
    };
    // Both sides of the limit: at 49 the side bar is passed over and the corner in the same
    // quarter is taken, at 50 the side bar wins.
    for (const Case c : {Case{49, false}, Case{50, true}}) {
        RestartScreenReader();
        stickers_.clear();
        const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
        StickSideBar(page, {100, 100}, c.darkPixels);
        StickFrameCorner(page, {300, 250});  // same (first) quarter
        ASSERT_EQ(CallsUntilLocated(1), 1) << c.darkPixels;
        EXPECT_EQ(screen_->Anchor(), c.bySideBar ? (Point{100, 100}) : (Point{300, 250})) << c.darkPixels;
        EXPECT_EQ(screen_->LastReading().gameAreaFound, !c.bySideBar) << c.darkPixels;
            desk_.CloseWindow(page);
    }
}

TEST_F(GameAreaTest, LeftThirdFlagAtTheThirdOfTheWidth) {
    // 900 / 3 = 300, and the border itself no longer counts as the left third: 299 sets the flag,
    // 300 does not.
    for (const int x : {299, 300}) {
        RestartScreenReader();
        stickers_.clear();
        const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
        StickSideBar(page, {x, 450}, 60);
        ASSERT_NE(CallsUntilLocated(6), 0) << x;
        EXPECT_EQ(screen_->Anchor(), (Point{x, 450}));
        EXPECT_EQ(screen_->LastReading().leftThird, x == 299) << x;
        desk_.CloseWindow(page);
    }
}

TEST_F(GameAreaTest, HoldingThePrimaryButtonRepeatsThePreviousResultWithoutCapturing) {
    const WindowId page = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(page, {200, 150});
    ASSERT_EQ(CallsUntilLocated(1), 1);
    desk_.UserButton(MouseButton::Left, true);
    const size_t captures = desk_.CaptureCount();
    // With the page gone a real search would fail, so the success below can only be the repeated
    // result. After the button is released the search runs again and does fail.
    desk_.CloseWindow(page);
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(desk_.CaptureCount(), captures);
    desk_.UserButton(MouseButton::Left, false);
    EXPECT_FALSE(screen_->LocateGameArea());
}

// The reader says when the zoom reset is due; the keys are sent by whoever
// runs the cycles (the control loop), as Locate does here.
class ZoomResetTest : public GameAreaTest {
protected:
    void Locate() {
        screen_->LocateGameArea();
        if (!screen_->IsZoomResetDue()) return;
        SendZoomReset(desk_);
        screen_->ZoomResetSent();
    }
    int ZoomKeysSent() {
        int keys = 0;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.kind == SimInputKind::Key && e.source == SimInputSource::Program) ++keys;
        }
        return keys;
    }
};

TEST_F(ZoomResetTest, SentOnceToABrowserThreeSecondsAfterItWasTaken) {
    const WindowId browser = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    desk_.Activate(browser);
    Locate();
    EXPECT_TRUE(screen_->Where().zoomResetPending);
    desk_.Advance(2999);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 0);
    desk_.Advance(1);
    Locate();
    ASSERT_EQ(ZoomKeysSent(), 4);
    const auto log = desk_.InputLog();
    EXPECT_EQ(log[0].key, 0x11);
    EXPECT_TRUE(log[0].down);
    EXPECT_EQ(log[1].key, 0x30);
    EXPECT_TRUE(log[1].down);
    EXPECT_EQ(log[2].key, 0x30);
    EXPECT_FALSE(log[2].down);
    EXPECT_EQ(log[3].key, 0x11);
    EXPECT_FALSE(log[3].down);
    EXPECT_FALSE(screen_->Where().zoomResetPending);
    desk_.Advance(5000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 4);
}

TEST_F(ZoomResetTest, NotSentToOtherWindowsNorWhileInTheBackground) {
    const WindowId editor = AddPage("Notepad", {0, 0}, 900, 700);
    desk_.Activate(editor);
    Locate();
    desk_.Advance(3000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 0);
    EXPECT_FALSE(screen_->Where().zoomResetPending);

    RestartScreenReader();
    const WindowId browser = AddPage("MozillaWindowClass", {0, 0}, 900, 700);
    const WindowId front = AddPage("TarnwickMain", {0, 0}, 200, 200, "Tarnwick");
    desk_.Activate(front);
    Locate();
    desk_.Advance(4000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 0);
    EXPECT_TRUE(screen_->Where().zoomResetPending);
    desk_.Activate(browser);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 4);
}

TEST_F(ZoomResetTest, SentAgainAfterSwitchingToAnotherWindowAndBack) {
    const WindowId first = AddPage("IEFrame", {0, 0}, 900, 700);
    const WindowId second = AddPage("Chrome_WidgetWin_1", {100, 0}, 900, 700);
    desk_.Activate(first);
    Locate();
    desk_.Advance(3000);
    Locate();
    ASSERT_EQ(ZoomKeysSent(), 4);
    desk_.Activate(second);
    Locate();
    desk_.Advance(3000);
    Locate();
    ASSERT_EQ(ZoomKeysSent(), 8);
    desk_.Activate(first);
    Locate();
    desk_.Advance(3000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 12);
}

TEST_F(ZoomResetTest, EdgeFrameNeedsAnEdgeDescendant) {
    const WindowId frame = AddPage("ApplicationFrameWindow", {0, 0}, 900, 700, "Dalvo");
    desk_.Activate(frame);
    Locate();
    desk_.Advance(3000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 0);

    RestartScreenReader();
    const WindowId edge = AddPage("ApplicationFrameWindow", {0, 0}, 900, 700, "Dalvo");
    SimWindowSetup child;
    child.className = "Windows.UI.Core.CoreWindow";
    child.title = "Dalvo - Microsoft Edge";
    child.rect = Rect{0, 0, 900, 700};
    child.parent = edge;
    desk_.AddWindow(child);
    desk_.Activate(edge);
    Locate();
    desk_.Advance(3000);
    Locate();
    EXPECT_EQ(ZoomKeysSent(), 4);
}

}  // namespace
}  // namespace tw::testing
