/*
 * Checks how the simulated desktop keeps its windows: stacking order, parent and child trees, hit
 * testing, visibility, titles, closing and the foreground window. The fixture builds the same five
 * windows anew for each of its tests, and the expected lists depend on the order in which they are
 * added. A test then changes the desktop and queries the same object again. Child rectangles go in
 * relative to the parent, while WindowRect and WindowFromPoint work in screen pixels. The last
 * test needs no windows and checks that the ports handed out are the desktop object itself.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

// With parent 0 the window is top-level and rect is in screen pixels; otherwise rect counts from
// the parent's top-left corner. Visibility and topmost keep their defaults, so a test that needs
// others changes the setup before adding it.
SimWindowSetup MakeWindow(std::string className, std::string title, Rect rect, WindowId parent = 0) {
    SimWindowSetup setup;
    setup.className = std::move(className);
    setup.title = std::move(title);
    setup.rect = rect;
    setup.parent = parent;
    return setup;
}

// A browser with a content child and a nested view, a small editor window
// partly over it, and a hidden window.
class SimWindowsTest : public ::testing::Test {
protected:
    SimWindowsTest() {
        // A window added later lies above its earlier siblings, so the order of these calls
        // matters: hidden ends up over editor, and editor over browser.
        browser = desk.AddWindow(MakeWindow("Chrome_WidgetWin_1", "Dalvo - Browser", {100, 100, 900, 700}));
        // On the screen this becomes {110, 180, 890, 690}: the browser's corner (100, 100) is
        // added to both corners.
        content = desk.AddWindow(MakeWindow("Chrome_RenderWidgetHostHWND", "Chrome Legacy Window",
                                      {10, 80, 790, 590}, browser));
        view = desk.AddWindow(MakeWindow("GameView", "Game", {100, 100, 300, 200}, content));
        editor = desk.AddWindow(MakeWindow("Notepad", "notes.txt", {600, 500, 1000, 800}));
        // It spans the whole screen and is added last, so a hit test that forgot to skip hidden
        // windows would return it for every point on the screen.
        SimWindowSetup hiddenSetup = MakeWindow("Hidden", "hidden", {0, 0, 1280, 1024});
        hiddenSetup.visible = false;
        hidden = desk.AddWindow(hiddenSetup);
    }

    SimDesktop desk;
    WindowId browser = 0, content = 0, view = 0, editor = 0, hidden = 0;
};

// Only a top-level window with exactly that class and title counts, shown
// or not; a child, a longer or shorter name does not.
TEST_F(SimWindowsTest, HasTopLevelWindowWantsExactlyTheClassAndTitle) {
    struct Case {
        const char* className;
        const char* title;
        bool found;
    };
    // The near misses differ by one character, which catches prefix matching. The last row takes
    // the class from the browser and the title from the editor: both must match on the same
    // window.
    for (const Case& c : {Case{"Notepad", "notes.txt", true},
                          Case{"Hidden", "hidden", true},
                          Case{"Notepad", "notes.txt2", false},
                          Case{"Notepad", "notes.tx", false},
                          Case{"Notepa", "notes.txt", false},
                          Case{"GameView", "Game", false},
                          Case{"Chrome_WidgetWin_1", "notes.txt", false}}) {
        SCOPED_TRACE(std::string(c.className) + " / " + c.title);
        WindowPort& windows = desk;
        EXPECT_EQ(windows.HasTopLevelWindow(c.className, c.title), c.found);
    }
}

TEST_F(SimWindowsTest, TopLevelWindowsComeTopmostFirstIncludingHiddenOnes) {
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowId>{hidden, editor, browser}));
    // Only the raised window moves; the others keep their order among themselves.
    desk.BringToTop(browser);
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowId>{browser, hidden, editor}));
    desk.SendToBottom(browser);
    EXPECT_EQ(desk.TopLevelWindows().back(), browser);
}

TEST_F(SimWindowsTest, DescendantsComeDepthFirstAndTheDesktopOwnsEveryWindow) {
    const WindowId second = desk.AddWindow(MakeWindow("Bar", "bar", {0, 0, 10, 10}, browser));
    // The newer child, second, comes before content, and view follows its parent content. The
    // window asked about is not in its own list.
    EXPECT_EQ(desk.DescendantWindows(browser), (std::vector<WindowId>{second, content, view}));
    EXPECT_EQ(desk.DescendantWindows(view), std::vector<WindowId>{});
    EXPECT_EQ(desk.DescendantWindows(desk.DesktopWindow()),
              (std::vector<WindowId>{hidden, editor, browser, second, content, view}));
}

TEST_F(SimWindowsTest, WindowFromPointReturnsTheDeepestShownWindow) {
    // The view's screen rectangle is {210, 280, 410, 380}, so (409, 379) is its last pixel and
    // (410, 380) already falls through to content. Off the screen the answer is 0, not the desktop
    // window.
    const struct {
        Point point;
        WindowId expected;
    } cases[] = {
        {{150, 150}, browser},           // frame of the browser
        {{110, 180}, content},           // content child, its top-left pixel
        {{210, 280}, view},              // nested view (100 + 10 + 100, 100 + 80 + 100)
        {{409, 379}, view},              // last pixel of the view
        {{410, 380}, content},           // right/bottom exclusive
        {{650, 550}, editor},            // editor covers the browser
        {{899, 699}, editor},
        {{50, 50}, kSimDesktopWindow},   // nothing but the desktop (the hidden window does not count)
        {{-5, 10}, 0},                   // off the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desk.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(SimWindowsTest, HiddenAndMinimisedWindowsAreSeenThrough) {
    // Minimised and hidden are separate states: the editor still counts as visible, yet hit
    // testing passes through it to the content below.
    desk.Minimise(editor);
    EXPECT_TRUE(desk.IsMinimised(editor));
    EXPECT_TRUE(desk.IsWindowVisible(editor));
    EXPECT_EQ(desk.WindowFromPoint({650, 550}), content);
    Rect r;
    ASSERT_TRUE(desk.WindowRect(editor, r));
    EXPECT_EQ(r, kSimMinimisedRect);
    desk.Restore(editor);
    ASSERT_TRUE(desk.WindowRect(editor, r));
    EXPECT_EQ(r, (Rect{600, 500, 1000, 800}));

    desk.HideWindow(content);
    EXPECT_FALSE(desk.IsWindowVisible(content));
    EXPECT_FALSE(desk.IsWindowVisible(view));  // a child of a hidden window is not visible
    EXPECT_EQ(desk.WindowFromPoint({210, 280}), browser);
}

TEST_F(SimWindowsTest, ChildRectanglesFollowTheirParent) {
    Rect r;
    ASSERT_TRUE(desk.WindowRect(view, r));
    EXPECT_EQ(r, (Rect{210, 280, 410, 380}));
    // Moving sets the top-left corner and keeps the size. The browser shifts by -100 both ways,
    // and the view goes with it from (210, 280) to (110, 180).
    desk.MoveWindow(browser, {0, 0});
    ASSERT_TRUE(desk.WindowRect(view, r));
    EXPECT_EQ(r, (Rect{110, 180, 310, 280}));
    // The arguments are a width and a height; the top-left corner stays put.
    desk.ResizeWindow(browser, 451, 401);
    ASSERT_TRUE(desk.WindowRect(browser, r));
    EXPECT_EQ(r, (Rect{0, 0, 451, 401}));
}

TEST_F(SimWindowsTest, ParentsLeadUpToTopLevelWindows) {
    EXPECT_EQ(desk.ParentWindow(view), content);
    EXPECT_EQ(desk.ParentWindow(content), browser);
    // A top-level window reports no parent, although the desktop lists it among its descendants.
    EXPECT_EQ(desk.ParentWindow(browser), 0u);
    EXPECT_EQ(desk.ParentWindow(desk.DesktopWindow()), 0u);
}

TEST_F(SimWindowsTest, ClosingDestroysTheWindowAndItsDescendants) {
    ASSERT_TRUE(desk.CloseWindow(content));
    // Queries on a destroyed window answer false, empty or 0, and closing it a second time fails.
    for (WindowId gone : {content, view}) {
        EXPECT_FALSE(desk.IsWindow(gone));
        EXPECT_FALSE(desk.IsWindowVisible(gone));
        EXPECT_EQ(desk.WindowTitle(gone, 100), "");
        Rect r;
        EXPECT_FALSE(desk.WindowRect(gone, r));
        EXPECT_EQ(desk.ParentWindow(gone), 0u);
    }
    EXPECT_TRUE(desk.IsWindow(browser));
    EXPECT_EQ(desk.DescendantWindows(browser), std::vector<WindowId>{});
    EXPECT_FALSE(desk.CloseWindow(content));
    // Handles are not reused.
    EXPECT_NE(desk.AddWindow(MakeWindow("New", "new", {0, 0, 5, 5})), content);
}

TEST_F(SimWindowsTest, TitlesAndClassNamesAreCutToTheBuffer) {
    // The size includes the terminating null: 6 leaves five characters, "Dalvo", and 1 leaves
    // none.
    const struct {
        int bufferChars;
        const char* title;
        const char* className;
    } cases[] = {
        {0, "", ""},
        {1, "", ""},
        {6, "Dalvo", "Chrom"},
        {250, "Dalvo - Browser", "Chrome_WidgetWin_1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desk.WindowTitle(browser, c.bufferChars), c.title) << c.bufferChars;
        EXPECT_EQ(desk.WindowClassName(browser, c.bufferChars), c.className) << c.bufferChars;
    }
    desk.SetTitle(browser, "Other");
    EXPECT_EQ(desk.WindowTitle(browser, 250), "Other");
    // This is the class name Windows itself gives the desktop window.
    EXPECT_EQ(desk.WindowClassName(desk.DesktopWindow(), 100), "#32769");
}

TEST_F(SimWindowsTest, TheDesktopWindowCoversTheScreen) {
    const WindowId d = desk.DesktopWindow();
    EXPECT_NE(d, 0u);
    EXPECT_TRUE(desk.IsWindow(d));
    EXPECT_TRUE(desk.IsWindowVisible(d));
    Rect r;
    ASSERT_TRUE(desk.WindowRect(d, r));
    EXPECT_EQ(r, (Rect{0, 0, 1280, 1024}));
    for (WindowId w : desk.TopLevelWindows()) EXPECT_NE(w, d);
}

TEST_F(SimWindowsTest, TopmostWindowsStayAboveRaisedOnes) {
    SimWindowSetup setup = MakeWindow("Assistant", "Tarnwick", {0, 0, 200, 100});
    setup.topmost = true;
    const WindowId assistant = desk.AddWindow(setup);
    // The assistant was on top already as the newest window; raising another one shows that the
    // topmost flag holds it there.
    desk.BringToTop(browser);
    EXPECT_EQ(desk.TopLevelWindows().front(), assistant);
    EXPECT_TRUE(desk.SetForegroundWindow(editor));
    EXPECT_EQ(desk.TopLevelWindows()[0], assistant);
    EXPECT_EQ(desk.TopLevelWindows()[1], editor);
    // Without the flag it is an ordinary window again, and the next raise passes it.
    desk.SetTopmost(assistant, false);
    desk.BringToTop(browser);
    EXPECT_EQ(desk.TopLevelWindows().front(), browser);
}

TEST_F(SimWindowsTest, SetForegroundRaisesTheTopLevelWindow) {
    // Adding windows does not activate any of them.
    EXPECT_EQ(desk.ForegroundWindow(), 0u);
    EXPECT_TRUE(desk.SetForegroundWindow(view));  // a child activates its top-level window
    EXPECT_EQ(desk.ForegroundWindow(), browser);
    EXPECT_EQ(desk.TopLevelWindows().front(), browser);
    EXPECT_EQ(desk.WindowFromPoint({650, 550}), content);

    // A refused call returns false and leaves both the foreground window and the stacking order
    // alone.
    desk.RefuseForeground(true);
    EXPECT_FALSE(desk.SetForegroundWindow(editor));
    EXPECT_EQ(desk.ForegroundWindow(), browser);
    EXPECT_EQ(desk.TopLevelWindows().front(), browser);
    // The user can still switch windows.
    EXPECT_TRUE(desk.Activate(editor));
    EXPECT_EQ(desk.ForegroundWindow(), editor);
    // Lifted first, so that the next call can fail only because of the unknown id.
    desk.RefuseForeground(false);

    EXPECT_FALSE(desk.SetForegroundWindow(0x1234));
    EXPECT_EQ(desk.ForegroundWindow(), editor);
}

TEST_F(SimWindowsTest, LosingTheForegroundWindowHandsItToTheNextShownWindow) {
    desk.Activate(editor);
    // The hidden window now lies between editor and browser, and the handover skips it.
    desk.Minimise(editor);
    EXPECT_EQ(desk.ForegroundWindow(), browser);
    desk.Activate(editor);  // restores it
    EXPECT_FALSE(desk.IsMinimised(editor));
    EXPECT_EQ(desk.ForegroundWindow(), editor);
    desk.HideWindow(editor);
    EXPECT_EQ(desk.ForegroundWindow(), browser);
    desk.HideWindow(view);  // a child of the foreground window changes nothing
    EXPECT_EQ(desk.ForegroundWindow(), browser);
    // Editor and hidden still exist but neither is shown, so no window takes over.
    desk.CloseWindow(browser);
    EXPECT_EQ(desk.ForegroundWindow(), 0u);  // nothing left on the screen
}

TEST(SimDesktopSeam, HandsOutItsSixPorts) {
    SimDesktop desk;
    const Desktop ports = desk.Ports();
    // The casts matter: each base class can sit at its own address within the desktop object.
    EXPECT_EQ(&ports.windows, static_cast<WindowPort*>(&desk));
    EXPECT_EQ(&ports.bitmaps, static_cast<BitmapPort*>(&desk));
    EXPECT_EQ(&ports.input, static_cast<InputPort*>(&desk));
    EXPECT_EQ(&ports.clock, static_cast<ClockPort*>(&desk));
    EXPECT_EQ(&ports.profiles, static_cast<ProfileStore*>(&desk));
    EXPECT_EQ(&ports.shell, static_cast<ShellPort*>(&desk));
    EXPECT_EQ(ports.input.VirtualScreen(), (Rect{0, 0, 1280, 1024}));
}

}  // namespace
}  // namespace tw
