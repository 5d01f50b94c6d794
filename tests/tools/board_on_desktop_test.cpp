// The practice board inside the simulated desktop, looked at with the
// assistant's own capture and matching primitives.
#include <gtest/gtest.h>

#include "res/artwork_ids.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/colour_scan.h"
#include "screen/cximage.h"
#include "screen/non_black_bounds.h"
#include "screen/template_match.h"
#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_layout.h"
#include "tools/practice_board/board_cximage.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::board {
namespace {

namespace game = art::game;

// Shared ground for the desktop tests. Each test gets a fixture of its own and so a new desktop.
// `frame` is built from `desktop` and must stay declared after it, because members are constructed
// in that order.
class BoardOnDesktop : public ::testing::Test {
protected:
    SimDesktop desktop;
    Frame frame{desktop};

    void SetUp() override { InstallGameTemplates(desktop); }
    // Find and CountColour read this stored frame and not the live window, so a test has to
    // capture again after each change to the board it wants to see.
    void Capture(WindowId window) { frame = CaptureFrame(desktop, desktop, window); }

    // A game-window rectangle of an anchor-relative box.
    static Rect Region(const SimBoardHost& host, const PracticeBoard& board, const game::Box& b) {
        // Both corners go from anchor-relative to page to window coordinates separately, so
        // position and scale apply to the size of the box too.
        const Point tl = host.WindowPointOf(board.ToPage(Point{b.left, b.top}));
        const Point br = host.WindowPointOf(board.ToPage(Point{b.right, b.bottom}));
        return Rect{tl.x, tl.y, br.x, br.y};
    }

    // FindTemplate on the frame with the given tolerance; kNoPoint when not found.
    Point Find(int number, const Rect& rect, int tolerance) const {
        // The result is passed on only when the search succeeds, so callers can compare with
        // kNoPoint whatever a failed search leaves in `found`.
        Point found = kNoPoint;
        if (!FindTemplate(frame, number, rect, tolerance, found)) return kNoPoint;
        return found;
    }
};

// Brings the game to its results by playing the last shot: one ball of colour 4 is left in slot 0
// and a shooter of the same colour is fired at it. With `ok` the results are then dismissed, which
// leads to the lobby. A test can call it with false and later with true on the same board; the
// second call repeats the set-up before pressing OK.
void Finish(PracticeBoard& board, bool ok) {
    board.ChangeGame([](BoardGame& g) {
        for (int s = 1; s < kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(0, 4);
        g.SetShooter(4, 4);
        g.ShootAt(0);
        // Set after the shot, so the score does not depend on what the shot earned.
        g.SetScore(4711);
    });
    if (ok) board.ChangeGame([](BoardGame& g) { g.PressOk(); });
}

// Takes each placement through playing, results and lobby, with a new capture per phase. What must
// be absent is checked along with what must be present, because the templates are what tell the
// phases apart.
TEST_F(BoardOnDesktop, TemplatesAreFoundWhereTheAnchorPutsThem) {
    struct Case {
        AnchorKind kind;
        int mark;
        Point origin;
        Point windowAt;
    };
    const Case cases[] = {
        {AnchorKind::FrameCorner, 0, {200, 150}, {30, 20}},
        {AnchorKind::FrameCorner, 0, {17, 3}, {0, 0}},
        {AnchorKind::FrameCorner, 0, {401, 277}, {100, 60}},
        {AnchorKind::SideBarMark, IDB_TPL_SIDE_MARK_SHORT, {120, 90}, {10, 10}},
        {AnchorKind::SideBarMark, IDB_TPL_SIDE_MARK_NARROW, {333, 201}, {5, 40}},
        {AnchorKind::SideBarMark, IDB_TPL_SIDE_MARK_FADING, {60, 190}, {70, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin.x) + "," + std::to_string(c.origin.y) + " mark " +
                     std::to_string(c.mark));
        PracticeBoardOptions o;
        o.width = 950;
        o.height = 700;
        o.gameOrigin = c.origin;
        o.anchorKind = c.kind;
        // Mark 0 stands for no side bar and leaves the option at its default.
        if (c.mark != 0) o.sideBarMark = c.mark;
        PracticeBoard board(o);
        SimBoardWindowOptions w;
        w.topLeft = c.windowAt;
        SimBoardHost host(desktop, board, w);
        Rect outer;
        ASSERT_TRUE(desktop.WindowRect(host.Window(), outer));
        // Searches use window coordinates, so the screen rectangle is moved to start at 0, 0.
        const Rect whole{0, 0, outer.right - outer.left, outer.bottom - outer.top};
        const Point anchor = host.WindowPointOf(board.AnchorPoint());

        Capture(host.Window());
        // The location searches the marks first, then the frame corner.
        for (int number : {IDB_TPL_SIDE_MARK_SHORT, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_FADING}) {
            const Point at = Find(number, whole, 35);
            // Just the mark this case draws may be found, and exactly at the anchor. For a
            // frame-corner case c.mark is 0, which equals none of the three numbers, so all three
            // must be missing.
            EXPECT_EQ(at, number == c.mark ? anchor : kNoPoint) << number;
        }
        EXPECT_EQ(Find(IDB_TPL_FRAME_CORNER, whole, 25), c.kind == AnchorKind::FrameCorner ? anchor : kNoPoint);
        if (c.kind == AnchorKind::SideBarMark) {
            // The mark alone is not enough: its surroundings need a minimum number of pixels in
            // two further colours, in boxes placed relative to the anchor.
            EXPECT_GE(CountColour(frame, 0x212121, Rect{anchor.x + 35, anchor.y - 8, anchor.x + 140, anchor.y + 10}, 5), 50);
            EXPECT_GE(CountColour(frame, 0x0096FF, Rect{anchor.x + 20, anchor.y + 12, anchor.x + 30, anchor.y + 28}, 35), 10);
        }
        // Playing: the marker in region 19; no buttons, no results panel.
        EXPECT_NE(Find(IDB_TPL_RUST_MARKER, Region(host, board, game::kRegionMarker), 25), kNoPoint);
        for (int number : {IDB_TPL_OK, IDB_TPL_OK_BRIGHT}) EXPECT_EQ(Find(number, Region(host, board, game::kRegionOkButton), 25), kNoPoint);
        for (int number : {IDB_TPL_PLAY, IDB_TPL_PLAY_BRIGHT}) EXPECT_EQ(Find(number, Region(host, board, game::kRegionPlayButton), 0), kNoPoint);
        for (int number : {IDB_TPL_POINTS_LABEL, IDB_TPL_LA_LABEL, IDB_TPL_PLA_LABEL}) EXPECT_EQ(Find(number, Region(host, board, game::kRegionResults), 25), kNoPoint);

        // Results: the Points label in region 18 and the OK button in region 12.
        Finish(board, false);
        Capture(host.Window());
        EXPECT_EQ(Find(IDB_TPL_POINTS_LABEL, Region(host, board, game::kRegionResults), 25),
                  host.WindowPointOf(board.ToPage(game::kPointsLabel)));
        // Tolerance 0 accepts only the exact pixels, so the label must be drawn just as its
        // template is.
        EXPECT_EQ(Find(IDB_TPL_POINTS_LABEL, Region(host, board, game::kRegionResults), 0),
                  host.WindowPointOf(board.ToPage(game::kPointsLabel)));
        EXPECT_EQ(Find(IDB_TPL_OK, Region(host, board, game::kRegionOkButton), 25),
                  host.WindowPointOf(board.OkButtonPoint()));
        EXPECT_EQ(Find(IDB_TPL_PLAY, Region(host, board, game::kRegionPlayButton), 0), kNoPoint);

        // Lobby: the PLAY button in region 13 and nothing of the results.
        Finish(board, true);
        Capture(host.Window());
        EXPECT_EQ(Find(IDB_TPL_PLAY, Region(host, board, game::kRegionPlayButton), 0),
                  host.WindowPointOf(board.PlayButtonPoint()));
        EXPECT_EQ(Find(IDB_TPL_OK, Region(host, board, game::kRegionOkButton), 25), kNoPoint);
        EXPECT_EQ(Find(IDB_TPL_POINTS_LABEL, Region(host, board, game::kRegionResults), 25), kNoPoint);
    }
}

// With the second look of the buttons and heading, the first templates must miss and the second
// ones must hit.
TEST_F(BoardOnDesktop, SecondVariantsAreFoundWithTheirOwnTemplates) {
    PracticeBoardOptions o;
    o.okVariant = 1;
    o.playVariant = 1;
    o.resultsHeading = art::ResultsHeading::PlayAgain;
    PracticeBoard board(o);
    SimBoardHost host(desktop, board);
    Finish(board, false);
    Capture(host.Window());
    const Rect okRegion = Region(host, board, game::kRegionOkButton);
    // Even a tolerance of 25 must not take the bright button for the plain one.
    EXPECT_EQ(Find(IDB_TPL_OK, okRegion, 25), kNoPoint);
    EXPECT_EQ(Find(IDB_TPL_OK_BRIGHT, okRegion, 0), host.WindowPointOf(board.OkButtonPoint()));
    EXPECT_EQ(Find(IDB_TPL_POINTS_LABEL, Region(host, board, game::kRegionResults), 25), kNoPoint);
    EXPECT_EQ(Find(IDB_TPL_LA_LABEL, Region(host, board, game::kRegionResults), 25), kNoPoint);
    // This heading takes the place of the Points label, so it is expected at the same point.
    EXPECT_EQ(Find(IDB_TPL_PLA_LABEL, Region(host, board, game::kRegionResults), 25),
              host.WindowPointOf(board.ToPage(game::kPointsLabel)));
    Finish(board, true);
    Capture(host.Window());
    const Rect playRegion = Region(host, board, game::kRegionPlayButton);
    EXPECT_EQ(Find(IDB_TPL_PLAY, playRegion, 0), kNoPoint);
    EXPECT_EQ(Find(IDB_TPL_PLAY_BRIGHT, playRegion, 0), host.WindowPointOf(board.PlayButtonPoint()));
}

TEST_F(BoardOnDesktop, ShooterAndBallColoursReadThroughThePrimitives) {
    PracticeBoardOptions o;
    o.rules.colours = {1, 5, 8};
    o.noise.amplitude = 15;
    PracticeBoard board(o);
    board.ChangeGame([](BoardGame& g) { g.SetShooter(5, 8); });
    SimBoardHost host(desktop, board);
    Capture(host.Window());
    const Rect search = Region(host, board, game::kShooterSearch);
    CxImage cutPicture;
    ASSERT_TRUE(frame.CutPicture(search, cutPicture));
    ScopedBitmap cut(desktop, cutPicture.ToBitmap(desktop));
    bool any = false;
    ScopedBitmap mask(desktop, MaskColour(desktop, cut.Get(), 0x3E4139, 0, 5, any));
    ASSERT_TRUE(any);
    const Rect b = NonBlackBounds(desktop, mask.Get());
    const Point centre{search.left + b.left + (b.right - b.left) / 2, search.top + b.top + (b.bottom - b.top) / 2};
    EXPECT_EQ(centre, host.WindowPointOf(board.ShooterPoint()));
    const Rect probe{centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20};
    EXPECT_EQ(CountColour(frame, 0x0893BC, probe, 5), 0);  // colour 1
    EXPECT_GT(CountColour(frame, 0xFF50A4, probe, 5), 0);  // colour 5
    // Every ball of colour 8 shows in the playfield mask.
    int balls8 = 0;
    for (int s = 0; s < kSlotCount; ++s) balls8 += board.Game().SlotColour(s) == 8;
    const int grey = CountColour(frame, 0x717171, Region(host, board, game::kPlayfield), 5);
    EXPECT_GE(grey, balls8 * 400);
}

TEST_F(BoardOnDesktop, ClicksThroughTheDesktopReachTheBoard) {
    PracticeBoard board;
    // A single ball of the shooter's colour is left, so the click below has one possible hit.
    board.ChangeGame([](BoardGame& g) {
        for (int s = 0; s < kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(20, 3);
        g.SetShooter(3, 3);
    });
    SimBoardHost host(desktop, board);
    desktop.Activate(host.Window());
    EXPECT_EQ(desktop.WindowClassName(host.Window(), 100), "Chrome_WidgetWin_1");
    const Point target = host.ScreenPointOf(board.SlotPoint(20));
    const Rect screen = desktop.VirtualScreen();
    // Absolute mouse moves run from 0 to 65535 across the screen. The division drops the fraction,
    // and the added 1 keeps a truncating conversion back from landing one pixel short: with right
    // - 1 = 1919, x = 500 gives 17075, which converts back to 499, while 17076 gives 500.
    desktop.SendMouseMove(target.x * 65535 / (screen.right - 1) + 1, target.y * 65535 / (screen.bottom - 1) + 1);
    ASSERT_EQ(desktop.CursorPos(), target);
    desktop.SendMouseButton(MouseButton::Left, true);
    EXPECT_TRUE(board.ClickLog().empty());  // the click comes with the release
    desktop.SendMouseButton(MouseButton::Left, false);
    ASSERT_EQ(board.ClickLog().size(), 1u);
    EXPECT_EQ(board.ClickLog()[0].page, board.SlotPoint(20));
    EXPECT_EQ(board.ClickLog()[0].target, ClickTarget::Ball);
    EXPECT_TRUE(board.ClickLog()[0].hit);
    // The next capture shows the ball gone.
    Capture(host.Window());
    const Point w = host.WindowPointOf(board.SlotPoint(20));
    // No pixel near the ball's centre may keep its colour; the scale test below looks for the same
    // colour to prove a ball is there.
    EXPECT_EQ(CountColour(frame, 0xDA6A3F, Rect{w.x - 5, w.y - 5, w.x + 5, w.y + 5}, 10), 0);
    // Presses on the browser chrome are not board clicks.
    const Point chrome = host.ScreenPointOf(Point{10, -30});
    // The point has a negative y on the page, so it lies above the page's top edge.
    desktop.UserMoveCursor(chrome);
    desktop.UserButton(MouseButton::Left, true);
    desktop.UserButton(MouseButton::Left, false);
    EXPECT_EQ(board.ClickLog().size(), 1u);
}

// Window and screen points grow with the display scale while the log stays in page pixels. Each
// round builds its own board and host on the shared desktop.
TEST_F(BoardOnDesktop, ClicksAtADisplayScaleAreLoggedInPagePixels) {
    for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
        PracticeBoardOptions options;
        options.scale = scale;
        PracticeBoard board(options);
        board.ChangeGame([](BoardGame& g) {
            for (int s = 0; s < kSlotCount; ++s) g.SetSlot(s, 0);
            g.SetSlot(20, 3);
            g.SetShooter(3, 3);
        });
        SimBoardHost host(desktop, board);
        desktop.Activate(host.Window());
        Rect r;
        ASSERT_TRUE(desktop.WindowRect(host.Window(), r));
        // The width is taken from the picture as shown at this scale, with 2 pixels added by the
        // window.
        EXPECT_EQ(r.right - r.left, board.Shown().Width() + 2) << scale;
        // The ball shows where the window point of its page point lies.
        Capture(host.Window());
        const Point w = host.WindowPointOf(board.SlotPoint(20));
        // More than 30 pixels of the exact colour within 3 pixels of the point means it lies well
        // inside the ball and not on its rim.
        EXPECT_GT(CountColour(frame, 0xDA6A3F, Rect{w.x - 3, w.y - 3, w.x + 3, w.y + 3}, 0), 30) << scale;
        const Point target = host.ScreenPointOf(board.SlotPoint(20));
        // The user's cursor moves take screen pixels directly, without the 0 to 65535 conversion.
        desktop.UserMoveCursor(target);
        desktop.UserButton(MouseButton::Left, true);
        desktop.UserButton(MouseButton::Left, false);
        ASSERT_EQ(board.ClickLog().size(), 1u) << scale;
        // The way to the screen and back must return the very same page point, without a rounding
        // error at the fractional scales.
        EXPECT_EQ(board.ClickLog()[0].page, board.SlotPoint(20)) << scale;
        EXPECT_TRUE(board.ClickLog()[0].hit) << scale;
    }
}

TEST_F(BoardOnDesktop, ShotClockTakesATurnOnlyAfterAQuietPeriod) {
    PracticeBoard board;
    SimBoardWindowOptions window;
    window.shotClockMs = 10000;
    SimBoardHost host(desktop, board, window);
    desktop.Activate(host.Window());
    const int shots = board.Game().ShotsLeft();
    // Stops 1 ms short of the limit, so the next step shows that the turn is lost at exactly 10000
    // ms.
    desktop.RunFor(9999);
    EXPECT_EQ(host.TurnsLost(), 0);
    desktop.RunFor(1);
    EXPECT_EQ(host.TurnsLost(), 1);
    // A lost turn costs a shot but is not logged as a click.
    EXPECT_EQ(board.Game().ShotsLeft(), shots - 1);
    EXPECT_TRUE(board.ClickLog().empty());

    // A click starts the clock anew: 9.9 s later nothing is lost yet.
    desktop.RunFor(5000);
    const Point chrome = host.ScreenPointOf(Point{10, 10});
    desktop.UserMoveCursor(chrome);
    desktop.UserButton(MouseButton::Left, true);
    desktop.UserButton(MouseButton::Left, false);
    // Page point (10, 10) is on the page, so this click does count and restarts the clock.
    ASSERT_EQ(board.ClickLog().size(), 1u);
    // The click came 5000 ms after the first loss. Had it not restarted the clock, the second loss
    // would fall 5000 ms into this wait; instead it comes 9900 + 100 ms after the click.
    desktop.RunFor(9900);
    EXPECT_EQ(host.TurnsLost(), 1);
    desktop.RunFor(100);
    EXPECT_EQ(host.TurnsLost(), 2);
}

// The host gets no window options here, so this also pins down that the shot clock is off by
// default.
TEST_F(BoardOnDesktop, WithoutAShotClockNoTurnIsLost) {
    PracticeBoard board;
    SimBoardHost host(desktop, board);
    const int shots = board.Game().ShotsLeft();
    // Six times the limit used in the test above.
    desktop.RunFor(60000);
    EXPECT_EQ(host.TurnsLost(), 0);
    EXPECT_EQ(board.Game().ShotsLeft(), shots);
}

TEST_F(BoardOnDesktop, PageConvertsToACxImage) {
    PracticeBoard board;
    CxImage image;
    ASSERT_TRUE(ToCxImage(board.Picture(), image));
    ASSERT_EQ(image.Width(), board.Picture().Width());
    ASSERT_EQ(image.Height(), board.Picture().Height());
    EXPECT_EQ(image.BitsPerPixel(), 24);
    const Point a = board.AnchorPoint();
    const art::Rgb want = board.Picture().Pixel(a.x, a.y);
    // Blue, green, red, as the rows hold them.
    const uint8_t* pixel = image.RowFromTop(a.y) + 3 * a.x;
    EXPECT_EQ(static_cast<art::Rgb>(pixel[0] | (pixel[1] << 8) | (pixel[2] << 16)), want);
    EXPECT_FALSE(ToCxImage(Canvas(), image));
}

}  // namespace
}  // namespace tw::board
