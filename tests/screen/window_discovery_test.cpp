#include <gtest/gtest.h>

#include "tests/support/reader_fixture.h"

namespace tw::testing {
namespace {

class WindowDiscoveryTest : public ReaderTest {};

TEST_F(WindowDiscoveryTest, CandidateFilters) {
    struct Case {
        const char* name;
        std::string className;
        std::string title;
        int32_t width, height;
        bool visible, minimised;
        bool candidate;
    };
    // Both size limits are exclusive: 450 wide or 400 high is refused, 451 by 401 passes.
    // MyButtonHost is refused and mybuttonhost accepted, so an excluded class fragment counts
    // anywhere in the name, but only in its exact case.
    const Case cases[] = {
        {"just large enough", "Chrome_WidgetWin_1", "Dalvo", 451, 401, true, false, true},
        {"exactly 450 wide", "Chrome_WidgetWin_1", "Dalvo", 450, 600, true, false, false},
        {"exactly 400 high", "Chrome_WidgetWin_1", "Dalvo", 800, 400, true, false, false},
        {"fragment inside a longer class name", "MyButtonHost", "Dalvo", 800, 600, true, false, false},
        {"dialog class", "#32770", "Dalvo", 800, 600, true, false, false},
        {"last fragment of the table", "Qt5QWindowIcon", "Dalvo", 800, 600, true, false, false},
        {"store title", "ApplicationFrameWindow", "Microsoft Store", 800, 600, true, false, false},
        {"empty title", "Chrome_WidgetWin_1", "", 800, 600, true, false, false},
        {"hidden", "Chrome_WidgetWin_1", "Dalvo", 800, 600, false, false, false},
        {"minimised", "Chrome_WidgetWin_1", "Dalvo", 800, 600, true, true, false},
        {"fragments are case-sensitive", "mybuttonhost", "Dalvo", 800, 600, true, false, true},
    };
    for (const Case& c : cases) {
        // Every case gets its own desktop, since a candidate left over from an earlier one would
        // be found and hide a refusal.
        SimDesktop desk;
        SimWindowSetup setup;
        setup.className = c.className;
        setup.title = c.title;
        // The size is right minus left: 10 and 461 make the 451 of the first case.
        setup.rect = Rect{10, 10, 10 + c.width, 10 + c.height};
        setup.visible = c.visible;
        setup.minimised = c.minimised;
        const WindowId id = desk.AddWindow(setup);
        GameScreen screen(desk.Ports());
        EXPECT_EQ(screen.FindGameWindow(), c.candidate) << c.name;
        // 0 is the id that stands for no window.
        EXPECT_EQ(screen.GameWindow(), c.candidate ? id : 0) << c.name;
    }
}

// The program's own window is added last and so lies on top. At 500 by 500 it is above the size
// limits, so its size is not what keeps it from being chosen.
TEST_F(WindowDiscoveryTest, SkipsOwnMainWindowAndTakesTheTopmostOther) {
    const WindowId lower = AddPage("MozillaWindowClass", {0, 0}, 800, 600);
    const WindowId upper = AddPage("Chrome_WidgetWin_1", {100, 100}, 800, 600);
    const WindowId own = AddPage("TarnwickMain", {50, 50}, 500, 500, "Tarnwick");
    screen_->SetOwnMainWindow(own);
    ASSERT_TRUE(screen_->FindGameWindow());
    EXPECT_EQ(screen_->GameWindow(), upper);
    desk_.BringToTop(lower);
    ASSERT_TRUE(screen_->FindGameWindow());
    EXPECT_EQ(screen_->GameWindow(), lower);
}

TEST_F(WindowDiscoveryTest, TwoBrowsersWithoutAnchorTakeTheUpperOneEvenIfTheGameIsBelow) {
    const WindowId withGame = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(withGame, {200, 150});
    const WindowId upper = AddPage("Chrome_WidgetWin_1", {300, 300}, 900, 700);
    // The upper window has no game: location fails there, over and over.
    for (int call = 0; call < 6; ++call) {
        EXPECT_FALSE(screen_->LocateGameArea());
        EXPECT_EQ(screen_->GameWindow(), upper);
    }
    // Once the game's window comes to the top it is found and confirmed.
    desk_.BringToTop(withGame);
    bool located = false;
    for (int call = 0; call < 6 && !located; ++call) located = screen_->LocateGameArea();
    ASSERT_TRUE(located);
    EXPECT_EQ(screen_->GameWindow(), withGame);
    // Confirmation needs the anchor of a previous success: the next call.
    EXPECT_EQ(screen_->Where().confirmedWindow, 0u);
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->Where().confirmedWindow, withGame);
    // Another large window on top does not take over a confirmed game window.
    desk_.BringToTop(upper);
    EXPECT_TRUE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->GameWindow(), withGame);
}

TEST_F(WindowDiscoveryTest, MinimisedConfirmedWindowFailsOnceThenSearchesOnTrust) {
    const WindowId other = AddPage("Chrome_WidgetWin_1", {300, 300}, 900, 700);
    const WindowId game = AddPage("Chrome_WidgetWin_1", {0, 0}, 900, 700);
    StickFrameCorner(game, {200, 150});
    bool located = false;
    for (int call = 0; call < 6 && !located; ++call) located = screen_->LocateGameArea();
    ASSERT_TRUE(located);
    ASSERT_TRUE(screen_->LocateGameArea());
    ASSERT_EQ(screen_->Where().confirmedWindow, game);

    desk_.Minimise(game);
    // The anchor is still set: the topmost candidate is not the confirmed
    // window, so the confirmation is dropped and the call fails.
    EXPECT_FALSE(screen_->LocateGameArea());
    EXPECT_FALSE(screen_->IsWindowFound());
    EXPECT_EQ(screen_->Where().confirmedWindow, 0u);
    // Without anchor and confirmation the next call takes the topmost on trust.
    EXPECT_FALSE(screen_->LocateGameArea());
    EXPECT_EQ(screen_->GameWindow(), other);
}

// The match is two levels down, below a pane without a title, so the search must go deeper than
// direct children. The wanted text may be part of a longer title in another case. A word from the
// second list rules the window out, and with the last argument true the same search finds nothing.
TEST_F(WindowDiscoveryTest, DescendantTitleSearch) {
    const WindowId top = AddPage("ApplicationFrameWindow", {0, 0}, 900, 700, "Dalvo");
    SimWindowSetup child;
    child.className = "Pane";
    child.title = "";
    child.rect = Rect{0, 0, 100, 100};
    child.parent = top;
    const WindowId pane = desk_.AddWindow(child);
    child.parent = pane;
    child.title = "Dalvo and 3 more pages - Work - MICROSOFT EDGE";
    const WindowId deep = desk_.AddWindow(child);
    EXPECT_EQ(FindDescendantByTitle(desk_, top, {"Microsoft Edge"}, {}, false), deep);
    EXPECT_EQ(FindDescendantByTitle(desk_, top, {"Microsoft Edge"}, {}, true), 0u);
    EXPECT_EQ(FindDescendantByTitle(desk_, top, {"Microsoft Edge"}, {"Work"}, false), 0u);
}

}  // namespace
}  // namespace tw::testing
