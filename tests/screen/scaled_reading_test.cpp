// The whole read cycle on the practice board shown at display scales from
// 100 % to 200 %: the scale is found, every screen reads as the board says it
// should (no OK or PLAY while playing, no results panel while playing, no
// OK on the lobby, no PLAY on the results), and the results panel's numbers
// read right for every digit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "platform/sim/sim_bitmap_bits.h"
#include "platform/sim/sim_desktop.h"
#include "screen/area_locator.h"
#include "screen/game_screen.h"
#include "screen/resample.h"
#include "screen/template_match.h"
#include "screen/scale_detection.h"
#include "tools/practice_board/board_look.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::board {
namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0};

struct Rig {
    explicit Rig(PracticeBoardOptions options)
        : desktop(Screen()), board(Small(options)), host(desktop, board), screen(desktop.Ports()) {
        InstallGameTemplates(desktop);
        desktop.Activate(host.Window());
    }
    // A page just larger than the game, on a screen that holds it at 200 %.
    static PracticeBoardOptions Small(PracticeBoardOptions o) {
        o.width = 760;
        o.height = 520;
        o.gameOrigin = Point{110, 60};
        return o;
    }
    static SimDesktopOptions Screen() {
        SimDesktopOptions o;
        o.screenWidth = 1640;
        o.screenHeight = 1240;
        return o;
    }
    // Enough cycles for the unlocked search to cover the window twice (at
    // 100 %, then at the other scales too); once locked, one cycle reads the
    // screen.
    const Reading& Settle() {
        for (int i = 0; i < 13 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
        return screen.ReadScreen();
    }
    // The cycle that located the game, 0 if none of `maxCycles` did.
    int CyclesUntilLocated(int maxCycles) {
        for (int cycle = 1; cycle <= maxCycles; ++cycle) {
            screen.ReadScreen();
            if (screen.IsAreaLocated()) return cycle;
        }
        return 0;
    }
    // The board's anchor in 100 % game-window pixels: the page starts on
    // capture pixel (1, 72), which the 100 % grid puts on whole pixels.
    Point ExpectedAnchor() const {
        const DisplayScale& s = screen.Where().scale;
        const Point page0 = s.FromCapture(Point{1, 72});
        return Point{page0.x + board.AnchorPoint().x, page0.y + board.AnchorPoint().y};
    }
    SimDesktop desktop;
    PracticeBoard board;
    SimBoardHost host;
    GameScreen screen;
};

void ShowResults(PracticeBoard& board, int score) {
    board.ChangeGame([score](BoardGame& g) {
        for (int s = 1; s < kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(0, 4);
        g.SetShooter(4, 4);
        g.ShootAt(0);
        g.SetScore(score);
    });
}

TEST(ScaledReading, EveryScreenReadsAsTheBoardShowsIt) {
    for (const double scale : kScales) {
        for (const int variant : {0, 1}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + " variant " + std::to_string(variant));
            PracticeBoardOptions o;
            o.scale = scale;
            o.okVariant = variant;
            o.playVariant = variant;
            o.resultsHeading = variant == 0 ? art::ResultsHeading::Points : art::ResultsHeading::PlayAgain;
            Rig rig(o);
            const Reading& playing = rig.Settle();
            EXPECT_DOUBLE_EQ(rig.screen.Where().scale.factor, scale);
            EXPECT_EQ(rig.screen.Anchor(), rig.ExpectedAnchor());
            EXPECT_EQ(playing.state, rig.board.ExpectedStateString());

            ShowResults(rig.board, 4711);
            EXPECT_EQ(rig.Settle().state, rig.board.ExpectedStateString());
            rig.board.ChangeGame([](BoardGame& g) { g.PressOk(); });
            EXPECT_EQ(rig.Settle().state, rig.board.ExpectedStateString());
        }
    }
}

TEST(ScaledReading, OtherScalesAreTriedOnlyAfterAWholeRoundAt100Percent) {
    // The game's frame corner lies in the window's lower left quarter (the
    // third part searched) at every scale here, so a scaled game is found
    // exactly one round of six cycles after the cycle that finds it at 100 %.
    struct Case {
        double scale;
        int cycle;
    };
    const Case cases[] = {{1.0, 3}, {1.25, 9}, {1.5, 9}, {2.0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        PracticeBoardOptions o;
        o.scale = c.scale;
        Rig rig(o);
        EXPECT_EQ(rig.CyclesUntilLocated(12), c.cycle);
        EXPECT_DOUBLE_EQ(rig.screen.Where().scale.factor, c.scale);
    }
}

// A game shown with its side bar only, without the wooden frame: each of
// the three marks anchors it at every scale, where the 100 % search would
// find it, and the reading is the one at 100 %. A mark enlarged from a
// smaller scale than the game's fits about as well as at the game's own, so
// this is where a wrong scale would show.
TEST(ScaledReading, ASideBarMarkAnchorsTheGameAtEveryScale) {
    for (const int mark : {IDB_TPL_SIDE_MARK_SHORT, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_FADING}) {
        StateString at100;
        for (const double scale : kScales) {
            SCOPED_TRACE("mark " + std::to_string(mark) + " scale " + std::to_string(scale));
            PracticeBoardOptions o;
            o.scale = scale;
            o.anchorKind = AnchorKind::SideBarMark;
            o.sideBarMark = mark;
            Rig rig(o);
            const Reading& reading = rig.Settle();
            ASSERT_TRUE(rig.screen.IsAreaLocated());
            EXPECT_DOUBLE_EQ(rig.screen.Where().scale.factor, scale);
            EXPECT_EQ(rig.screen.Anchor(), rig.ExpectedAnchor());
            if (scale == 1.0) at100 = reading.state;
            EXPECT_EQ(reading.state, at100);
            // Locked on the mark, the next cycles stay on it.
            rig.screen.ReadScreen();
            EXPECT_EQ(rig.screen.Where().searchPhase, 7);
            EXPECT_EQ(rig.screen.Anchor(), rig.ExpectedAnchor());
        }
    }
}

// The capture the unlocked search takes for the other scales holds no more
// than the searched rectangle's reach, and answers as the whole window does:
// the scale, then the anchor template found at it and, for a side-bar mark,
// its surroundings — with the anchor just inside the rectangle's corners,
// where the template, its phase fit and the surroundings reach furthest out.
TEST(ScaleDetection, TheRectanglesReachAnswersAsTheWholeWindow) {
    struct Found {
        bool scaled = false;
        DisplayScale scale;
        bool anchored = false;
        Point anchor;
        bool surroundings = false;
        bool operator==(const Found&) const = default;
    };
    // The side-bar marks share their surroundings; the reach is widest at
    // the largest scale.
    for (const int kind : {IDB_TPL_FRAME_CORNER, IDB_TPL_SIDE_MARK_SHORT}) {
        for (const double scale : {1.5, 2.0}) {
            SCOPED_TRACE("anchor " + std::to_string(kind) + " scale " + std::to_string(scale));
            PracticeBoardOptions o;
            o.scale = scale;
            if (kind != IDB_TPL_FRAME_CORNER) {
                o.anchorKind = AnchorKind::SideBarMark;
                o.sideBarMark = kind;
            }
            Rig rig(o);
            rig.Settle();
            ASSERT_TRUE(rig.screen.IsAreaLocated());
            const Point a = rig.screen.Where().scale.ToCapture(*rig.screen.Anchor());
            const WindowId window = rig.host.Window();
            const Frame whole = CaptureFrame(rig.desktop, rig.desktop, window);
            TemplateSet templates(rig.desktop);
            // What detection and the search at its scale find in `rect`.
            const auto look = [&](const Frame& captured, const Rect& rect, bool wholeWindow) {
                Found f;
                f.scaled = DetectDisplayScale(captured, templates, rect, f.scale);
                if (!f.scaled) return f;
                const Frame at100 = wholeWindow ? ResampleFrame(CaptureFrame(rig.desktop, rig.desktop, window), f.scale)
                                                : ResamplePart(captured, f.scale, WholePixelsIn(captured.Part(), f.scale));
                const Point tl = f.scale.FromCapture(Point{rect.left, rect.top});
                const Point br = f.scale.FromCapture(Point{rect.right, rect.bottom});
                f.anchored = FindTemplate(at100, kind, Rect{tl.x, tl.y, br.x, br.y}, 35, f.anchor);
                if (f.anchored && kind != IDB_TPL_FRAME_CORNER) f.surroundings = HasSideBarSurroundings(at100, f.anchor);
                return f;
            };
            // The template's half in capture pixels, and one pixel more.
            const auto halfW = static_cast<int32_t>(std::ceil((kind == IDB_TPL_FRAME_CORNER ? 6 : 4) * scale)) + 1;
            const auto halfH = static_cast<int32_t>(std::ceil((kind == IDB_TPL_FRAME_CORNER ? 6 : 13) * scale)) + 1;
            constexpr int32_t kSide = 90;
            const Rect rects[] = {{a.x - halfW, a.y - halfH, a.x - halfW + kSide, a.y - halfH + kSide},
                                  {a.x + halfW - kSide, a.y + halfH - kSide, a.x + halfW, a.y + halfH},
                                  {a.x + 4, a.y + 4, a.x + 4 + kSide, a.y + 4 + kSide}};
            int anchored = 0;
            for (const Rect& rect : rects) {
                const Frame around = CaptureFrame(rig.desktop, rig.desktop, window, ScaleDetectionReach(rect));
                EXPECT_NE(around.Part(), Frame::WholeWindow(whole.ScreenRect()));
                const Found inWhole = look(whole, rect, true);
                const Found inReach = look(around, rect, false);
                EXPECT_EQ(inReach.scaled, inWhole.scaled);
                EXPECT_EQ(inReach.scale, inWhole.scale);
                EXPECT_EQ(inReach.anchor, inWhole.anchor);
                EXPECT_EQ(inReach.surroundings, inWhole.surroundings);
                anchored += inWhole.anchored && (kind == IDB_TPL_FRAME_CORNER || inWhole.surroundings) ? 1 : 0;
            }
            // The last rectangle leaves the anchor out; the others hold it.
            EXPECT_EQ(anchored, 2);
        }
    }
}

// A page that does not change (a game still loading, another site) is
// examined once per rectangle; a change of its pixels or of the templates
// looked for, another rectangle, or a found scale is examined again.
TEST(ScaleDetection, APictureExaminedInVainIsNotExaminedAgain) {
    PracticeBoardOptions o;
    o.lookSeed = 3;  // drawn in another look: no built-in template is found
    o.scale = 1.5;
    Rig rig(o);
    const WindowId window = rig.host.Window();
    const Rect rect{0, 0, 500, 400};
    const Rect other{200, 100, 700, 500};
    TemplateSet templates(rig.desktop);
    ScaleDetector detector(templates);
    DisplayScale scale;
    const auto examine = [&](const Rect& r) {
        const Frame around = CaptureFrame(rig.desktop, rig.desktop, window, ScaleDetectionReach(r));
        return detector.Detect(around, r, scale);
    };
    EXPECT_FALSE(examine(rect));
    EXPECT_EQ(detector.Examinations(), 1);
    EXPECT_FALSE(examine(rect));
    EXPECT_EQ(detector.Examinations(), 1);
    EXPECT_FALSE(examine(other));
    EXPECT_EQ(detector.Examinations(), 2);

    // The board changes where the rectangle shows it.
    rig.board.ChangeGame([](BoardGame& g) { g.ShootAt(0); });
    EXPECT_FALSE(examine(rect));
    EXPECT_EQ(detector.Examinations(), 3);
    EXPECT_FALSE(examine(rect));
    EXPECT_EQ(detector.Examinations(), 3);

    // The templates of the board's own look (as a learned look would give):
    // the same pixels are examined again, and now the scale is found, every
    // time it is asked for.
    const std::map<int, Canvas> look = LearnLook(o);
    ASSERT_EQ(look.count(IDB_TPL_FRAME_CORNER), 1u);
    ASSERT_TRUE(rig.desktop.AddBitmapResource(IDB_TPL_FRAME_CORNER, BitsFromCanvas(look.at(IDB_TPL_FRAME_CORNER))));
    // Around the corner: the page starts on capture pixel (1, 72).
    const Point a = DisplayScale{1.5, 0.0, 0.0}.ToCapture(rig.board.AnchorPoint());
    const Rect withCorner{a.x + 1 - 60, a.y + 72 - 60, a.x + 1 + 60, a.y + 72 + 60};
    EXPECT_TRUE(examine(withCorner));
    EXPECT_DOUBLE_EQ(scale.factor, 1.5);
    EXPECT_TRUE(examine(withCorner));
    EXPECT_EQ(detector.Examinations(), 5);
}

TEST(ScaledReading, ClicksLandOnWhatTheReadingShows) {
    for (const double scale : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        PracticeBoardOptions o;
        o.scale = scale;
        Rig rig(o);
        rig.Settle();
        ShowResults(rig.board, 10);
        ASSERT_EQ(rig.Settle().state[pos::OkButton], 'X');
        rig.screen.ExecuteActions(ActionList{pos::OkButton}, Point{}, 0, [] { return true; });
        ASSERT_FALSE(rig.board.ClickLog().empty());
        EXPECT_EQ(rig.board.ClickLog().back().target, ClickTarget::OkButton);
        // Then PLAY, and a shot at the shooter the reading found.
        ASSERT_EQ(rig.Settle().state[pos::PlayButton], 'X');
        rig.screen.ExecuteActions(ActionList{pos::PlayButton}, Point{}, 0, [] { return true; });
        EXPECT_EQ(rig.board.ClickLog().back().target, ClickTarget::PlayButton);
        rig.Settle();
        rig.screen.ExecuteActions(ActionList{action::Shoot}, rig.screen.LastReading().board.shooter, 0, [] { return true; });
        EXPECT_EQ(rig.board.ClickLog().back().target, ClickTarget::Shooter);
    }
}

// Scales no guess holds (custom display settings, other browser zooms): the
// game is found at the nearest guess, its scale measured to within 0.1 %
// (a listed one exactly), and the screens and every digit read as at a
// listed scale; just above 100 % too, where a one-pixel stroke of a '1' or
// '4' falls between two pixels of the capture.
TEST(ScaledReading, AScaleBetweenTheGuessesIsMeasured) {
    const int numbers[] = {4711, 89012, 345678, 60};
    for (const double scale : {1.05, 1.1, 1.17, 1.2, 1.33, 1.45, 1.6, 1.83, 1.93}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        PracticeBoardOptions o;
        o.scale = scale;
        Rig rig(o);
        const Reading& playing = rig.Settle();
        ASSERT_TRUE(rig.screen.IsAreaLocated());
        EXPECT_NEAR(playing.where.scale.factor, scale, scale * 0.001);
        EXPECT_EQ(rig.screen.Anchor(), rig.ExpectedAnchor());
        EXPECT_EQ(playing.state, rig.board.ExpectedStateString());
        for (const int n : numbers) {
            ShowResults(rig.board, n);
            EXPECT_EQ(rig.Settle().state, rig.board.ExpectedStateString());
            const std::optional<ResultsNumbers> read = rig.screen.LastReading().results;
            ASSERT_TRUE(read.has_value()) << "score " << n;
            EXPECT_EQ(read->finalScore, n);
            EXPECT_EQ(read->tokensWon, rig.board.Game().Tokens()) << "score " << n;
            rig.board.ChangeGame([](BoardGame& g) { g.PressOk(); });
            EXPECT_EQ(rig.Settle().state, rig.board.ExpectedStateString());
            rig.board.ChangeGame([](BoardGame& g) { g.PressPlay(); });
        }
    }
}

// The measurement itself, on captures of the board at scales around each
// guess: the factor to within 0.1 % from a guess up to 9 % below or 12 %
// above it, and nothing measured where no playfield's edges are.
TEST(ScaleDetection, TheFactorIsMeasuredFromAGuessNearIt) {
    struct Case {
        double scale, guess;
    };
    const Case cases[] = {{1.2, 1.1}, {1.3, 1.25}, {1.44, 1.5}, {1.83, 1.75}, {1.95, 2.0}, {1.02, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " guess " + std::to_string(c.guess));
        PracticeBoardOptions o;
        o.scale = c.scale;
        Rig rig(o);
        // The board's anchor in capture pixels, and where the guess puts it.
        const Point page0{1, 72};
        const Point shown{page0.x + static_cast<int32_t>(std::lround((rig.board.AnchorPoint().x + 0.5) * c.scale)),
                          page0.y + static_cast<int32_t>(std::lround((rig.board.AnchorPoint().y + 0.5) * c.scale))};
        const DisplayScale guess{c.guess, 0.0, 0.0};
        const Point anchor = guess.FromCapture(shown);
        const Frame captured =
            CaptureFrame(rig.desktop, rig.desktop, rig.host.Window(), ScaleMeasurementReach(guess, anchor));
        TemplateSet templates(rig.desktop);
        DisplayScale measured;
        ASSERT_TRUE(MeasureDisplayScale(captured, templates, guess, anchor, IDB_TPL_FRAME_CORNER, measured));
        EXPECT_NEAR(measured.factor, c.scale, c.scale * 0.001);
        EXPECT_GE(measured.originX, 0.0);
        EXPECT_LT(measured.originX, measured.factor);
        // Off the game: no edges, nothing measured.
        const Point away = guess.FromCapture(Point{shown.x, 40});
        const Frame page =
            CaptureFrame(rig.desktop, rig.desktop, rig.host.Window(), ScaleMeasurementReach(guess, away));
        DisplayScale none{9.0, 0.0, 0.0};
        EXPECT_FALSE(MeasureDisplayScale(page, templates, guess, away, IDB_TPL_FRAME_CORNER, none));
        EXPECT_EQ(none.factor, 9.0);
    }
}

TEST(ScaledReading, ResultsNumbersReadForEveryDigit) {
    // Together the numbers hold every digit, in every position of a number.
    const int numbers[] = {0, 7, 10, 98, 123, 4567, 89012, 345678, 901234};
    for (const double scale : kScales) {
        PracticeBoardOptions o;
        o.scale = scale;
        Rig rig(o);
        rig.Settle();
        for (const int n : numbers) {
            ShowResults(rig.board, n);
            rig.Settle();
            const std::optional<ResultsNumbers> read = rig.screen.LastReading().results;
            ASSERT_TRUE(read.has_value()) << "scale " << scale << " score " << n;
            EXPECT_EQ(read->finalScore, n) << "scale " << scale;
            EXPECT_EQ(read->tokensWon, rig.board.Game().Tokens()) << "scale " << scale << " score " << n;
            rig.board.ChangeGame([](BoardGame& g) { g.PressOk(); });
            rig.board.ChangeGame([](BoardGame& g) { g.PressPlay(); });
            // A reading of the game in play: the next panel is a new one.
            rig.Settle();
        }
    }
}

}  // namespace
}  // namespace tw::board
