#include <gtest/gtest.h>

#include "screen/actions.h"
#include "tests/support/reader_fixture.h"

namespace tw::testing {
namespace {

class ExecutorTest : public ReaderTest {
protected:
    ExecutorTest() {
        page_ = AddPage("Chrome_WidgetWin_1", {100, 50}, 900, 700);
        StickFrameCorner(page_, {200, 500});
        desk_.Activate(page_);
        for (int call = 0; call < 6 && !screen_->IsAreaLocated(); ++call) screen_->LocateGameArea();
        screen_->SeedClicks(99);
        desk_.UserMoveCursor({1, 1});
        desk_.ClearInputLog();
    }

    // The list at the test's aim point and pace, while `running_` holds.
    void Execute(const ActionList& actions) {
        // The flag is read whenever the predicate is called, so a scheduled task can stop a list
        // that is already running.
        screen_->ExecuteActions(actions, aim_, paceMs_, [this] { return running_; });
    }

    std::vector<SimInputEvent> Presses() {
        std::vector<SimInputEvent> presses;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.source == SimInputSource::Program && e.kind == SimInputKind::Button && e.down) presses.push_back(e);
        }
        return presses;
    }

    WindowId page_ = 0;
    Point aim_{300, 250};
    uint32_t paceMs_ = 2 * 301;  // PlaySpeed 2
    bool running_ = true;
};

TEST_F(ExecutorTest, ShotLandsWithinThreePixelsOfTheAimPoint) {
    ASSERT_TRUE(screen_->IsAreaLocated());
    for (int i = 0; i < 200; ++i) Execute({action::Shoot});
    const auto presses = Presses();
    ASSERT_EQ(presses.size(), 200u);
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const SimInputEvent& e : presses) {
        EXPECT_EQ(e.window, page_);
        minX = std::min(minX, e.windowPoint.x);
        maxX = std::max(maxX, e.windowPoint.x);
        minY = std::min(minY, e.windowPoint.y);
        maxY = std::max(maxY, e.windowPoint.y);
    }
    // Offsets run from -3 to +2 around the aim (300, 250), in window coordinates; 200 shots are
    // enough to meet both ends on each axis.
    EXPECT_EQ(minX, 297);
    EXPECT_EQ(maxX, 302);
    EXPECT_EQ(minY, 247);
    EXPECT_EQ(maxY, 252);
}

TEST_F(ExecutorTest, ShotWaitsAHundredMillisecondsBeforePressing) {
    Execute({action::Shoot});
    const auto log = desk_.InputLog();
    // Move, press, release, move back: the cursor ends where the fixture parked it.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].tick - log[0].tick, 100u);
    EXPECT_EQ(log[3].tick - log[2].tick, 20u);
    EXPECT_EQ(log[3].cursor, (Point{1, 1}));
}

TEST_F(ExecutorTest, AimNearTheWindowEdgeIsSkipped) {
    // An offset of -3 would put x at -1, outside the window; the shot is dropped whole, without
    // even a cursor move.
    aim_ = Point{2, 250};
    Execute({action::Shoot});
    EXPECT_TRUE(desk_.InputLog().empty());
}

TEST_F(ExecutorTest, ButtonCodeClicksItsRegionWithoutPause) {
    const Rect r = screen_->LastReading().regions.rows[13];
    Execute({13});
    const auto log = desk_.InputLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].tick, log[0].tick);
    EXPECT_GE(log[1].windowPoint.x, r.left);
    EXPECT_LT(log[1].windowPoint.x, r.right);
    EXPECT_GE(log[1].windowPoint.y, r.top);
    EXPECT_LT(log[1].windowPoint.y, r.bottom);
}

// At 100 % a button is clicked anywhere on it; at another display scale,
// where it is placed to within about a pixel, a little inside its edges; a
// button too small to keep inside is clicked as it is.
TEST(ButtonClickArea, KeepsInsideAButtonFoundAtAnotherScale) {
    struct Case {
        const char* name;
        Rect button;
        double factor;
        Rect area;
    };
    const Case cases[] = {
        {"100 %", {217, -81, 251, -59}, 1.0, {217, -81, 251, -59}},
        {"125 %", {217, -81, 251, -59}, 1.25, {219, -79, 249, -61}},
        {"200 %", {10, 20, 44, 42}, 2.0, {12, 22, 42, 40}},
        {"too narrow at 150 %", {10, 20, 14, 42}, 1.5, {10, 20, 14, 42}},
        {"too low at 150 %", {10, 20, 44, 24}, 1.5, {10, 20, 44, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameScreen::ButtonClickArea(c.button, DisplayScale{c.factor, 0.0, 0.0}), c.area);
    }
}

TEST_F(ExecutorTest, NothingHappensWhenAnyGuardFails) {
    struct Guard {
        const char* name;
        std::function<void()> arrange;
    };
    const Guard guards[] = {
        {"user holds the primary button", [this] { desk_.UserButton(MouseButton::Left, true); }},
        {"the caller stops", [this] { running_ = false; }},
        {"game not in front", [this] { desk_.Activate(AddPage("Notepad", {0, 0}, 200, 200, "Notes")); }},
    };
    // All three conditions are restored after each case, so the next one is stopped by its own
    // guard and not by a leftover.
    for (const Guard& g : guards) {
        g.arrange();
        Execute({action::Shoot, 12});
        EXPECT_TRUE(Presses().empty()) << g.name;
        desk_.UserButton(MouseButton::Left, false);
        running_ = true;
        desk_.Activate(page_);
        desk_.ClearInputLog();
    }
}

TEST_F(ExecutorTest, TwoActionsPauseOnceByThePace) {
    paceMs_ = 3 * 301;  // PlaySpeed 3
    const uint32_t start = desk_.TickCount();
    Execute({action::Shoot, action::Shoot});
    const auto presses = Presses();
    ASSERT_EQ(presses.size(), 2u);
    // First press at +100; release 8..15 later, cursor back 20 ms after it;
    // then 903 ms of pause and 100 ms before the second press.
    const uint32_t between = presses[1].tick - presses[0].tick;
    // The bounds are 1031 and 1038 ms; the spread is the random length of the first press.
    EXPECT_GE(between, 20u + 903u + 100u + 8u);
    EXPECT_LE(between, 20u + 903u + 100u + 15u);
    // No pause after the last action.
    EXPECT_LE(desk_.TickCount() - presses[1].tick, 15u + 20u);
    EXPECT_GT(desk_.TickCount(), start);
}

TEST_F(ExecutorTest, StoppingAutoPlayDuringThePauseDropsTheRest) {
    // The first press comes at 100 ms and the cursor is back by 135, so 300 falls inside the 602
    // ms pause.
    desk_.ScheduleAfter(300, [this] { running_ = false; });
    Execute({action::Shoot, action::Shoot});
    EXPECT_EQ(Presses().size(), 1u);
}

TEST_F(ExecutorTest, EmptyListAndUnknownCodesDoNothing) {
    const uint32_t start = desk_.TickCount();
    Execute({});
    EXPECT_EQ(desk_.TickCount(), start);
    Execute({5});
    EXPECT_TRUE(desk_.InputLog().empty());
}

TEST_F(ExecutorTest, NotLocatedDoesNothing) {
    desk_.CloseWindow(page_);
    // The area found by the fixture is given up by locating again after the window has closed.
    screen_->LocateGameArea();
    ASSERT_FALSE(screen_->IsAreaLocated());
    Execute({action::Shoot});
    EXPECT_TRUE(desk_.InputLog().empty());
}

}  // namespace
}  // namespace tw::testing
