// The read cycle on practice boards against a reference cycle written the
// straightforward way on a capture of the whole window: every detector search
// on its own cut, the shooter through a mask and its bounds, and the point
// lists through one mask of the playfield per ball colour, appended colour by
// colour. The cycle itself captures only the part of the window it reads;
// both must give the same state string, regions, shooter, point lists (order
// included), pictures and counters. On a board shown at another display scale
// the cycle resamples only the screen pixels under its part, the reference
// the whole window's capture: the 100 % pictures must not differ by a pixel.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "screen/ball_colours.h"
#include "screen/area_locator.h"
#include "screen/capture.h"
#include "screen/colour_scan.h"
#include "screen/counter_reader.h"
#include "screen/cximage.h"
#include "screen/game_screen.h"
#include "screen/non_black_bounds.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/template_match.h"
#include "tools/artwork/game_layout.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::testing {
namespace {

// The pixels of a picture of the reading, as the hint view shows them.
Canvas CanvasOf(SimDesktop& desk, const CxImage* picture) {
    if (picture == nullptr) return Canvas{};
    const ScopedBitmap shown(desk, picture->ToBitmap(desk));
    return desk.BitmapCanvas(shown.Get());
}

// A window-system bitmap of `rect` of the frame, for the primitives on
// bitmaps the reference reader calls; 0 for an empty rectangle.
BitmapId CutBitmap(BitmapPort& bitmaps, const Frame& frame, const Rect& rect) {
    CxImage cut;
    return frame.CutPicture(rect, cut) ? cut.ToBitmap(bitmaps) : 0;
}

bool In(Point p, const Rect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

int64_t Area(const Rect& r) { return int64_t{r.right - r.left + 1} * (r.bottom - r.top + 1); }

Rect Around(Point a, int32_t l, int32_t t, int32_t r, int32_t b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }

struct CycleResult {
    StateString state;
    RegionTable regions{};
    Point shooter{};
    bool shifted = false;
    PointList targets;
    PointList obstacles;
};

// The reference reader: the primitives called once per search, as simply as
// the rules read.
class ReferenceReader {
public:
    ReferenceReader(const Frame& frame, Point anchor, const RegionTable& calibrated, Point calibratedShooter,
                    const Rect& playfield)
        : frame_(frame), bitmaps_(frame.Bitmaps()), a_(anchor), playfield_(playfield) {
        result_.regions = calibrated;
        result_.shooter = calibratedShooter;
    }

    CycleResult Read(StateString before) {
        result_.state = std::move(before);
        StateString& s = result_.state;
        s[20] = ColourZone();
        s[19] = Marker();
        s[12] = OkButton();
        s[18] = ResultsPanel();
        s[13] = PlayButton();
        result_.shifted = s[19] != 'X';
        Collect(Shooter());
        return result_;
    }

private:
    bool Find(int number, const Rect& rect, int tolerance, Point& p) {
        return FindTemplate(frame_, number, rect, tolerance, p);
    }

    char ColourZone() {
        const Rect& zone = result_.regions.rows[20];
        return CountColour(frame_, BallColour(3).value, zone, 15) > 0 ||
                       CountColour(frame_, BallColour(6).value, zone, 15) > 0
                   ? 'X'
                   : '.';
    }

    char Marker() {
        Point p;
        return Find(res::kRustMarker, result_.regions.rows[19], 25, p) ? 'X' : '.';
    }

    char OkButton() {
        Rect& r = result_.regions.rows[12];
        Point p;
        if (!Find(res::kOkButtonA, r, 25, p) && !Find(res::kOkButtonB, r, 0, p)) return '.';
        r = Rect{p.x - 17, p.y - 11, p.x + 17, p.y + 11};
        return 'X';
    }

    char PlayButton() {
        Rect& r = result_.regions.rows[13];
        Point p;
        if (!Find(res::kPlayButtonA, r, 0, p) && !Find(res::kPlayButtonB, r, 0, p)) return '.';
        r = Rect{p.x - 24, p.y - 10, p.x + 74, p.y + 10};
        return 'X';
    }

    char ResultsPanel() {
        Rect& r = result_.regions.rows[18];
        Point p;
        for (int label : {res::kPointsLabel, res::kLaLetters, res::kPlaOnYellow}) {
            if (Find(label, r, 25, p)) return 'X';
        }
        r = Around(a_, -82, -66, 216, 86);
        bool found = false;
        for (int mark : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC}) {
            if (Find(mark, r, 35, p)) {
                found = true;
                break;
            }
        }
        if (!found) return '.';
        const Rect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
        const bool dark = CountColour(frame_, 0x212121, band, 5) >= 50 || CountColour(frame_, 0x000000, band, 5) >= 50;
        const bool orange = CountColour(frame_, 0x0096FF, Rect{p.x + 20, p.y + 12, p.x + 30, p.y + 28}, 35) >= 10 ||
                            CountColour(frame_, 0x0096FF, Rect{p.x + 20, p.y - 23, p.x + 30, p.y - 7}, 35) >= 10;
        if (!dark || !orange) return '.';
        r = Rect{p.x + 30, p.y - 12, p.x + 152, p.y + 15};
        return 'X';
    }

    int Shooter() {
        const Rect search = Around(a_, 156, -192, 273, -97);
        Rect bounds;
        {
            const ScopedBitmap cut(bitmaps_, CutBitmap(bitmaps_, frame_, search));
            bool any = false;
            const ScopedBitmap mask(bitmaps_, MaskColour(bitmaps_, cut.Get(), 0x39413E, 0x000000, 5, any));
            bounds = NonBlackBounds(bitmaps_, mask.Get());
        }
        if (bounds == kNoRect) return 0;
        Point& s = result_.shooter;
        s = Point{search.left + bounds.left + (bounds.right - bounds.left) / 2,
                  search.top + bounds.top + (bounds.bottom - bounds.top) / 2};
        for (int i = 1; i <= kBallColourCount; ++i) {
            if (CountColour(frame_, BallColour(i).value, Rect{s.x - 20, s.y - 20, s.x + 20, s.y + 20}, 5) > 0) return i;
        }
        return 0;
    }

    // The centre of the ring slot (8 x 8 lattice, 35 pixels apart, without
    // its 4 x 4 middle) whose 35 x 35 cell holds q; q outside them all.
    Point SlotCentreAround(Point q) const {
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                if (column >= 2 && column <= 5 && row >= 2 && row <= 5) continue;
                const Point c{a_.x + 77 + 35 * column, a_.y - 275 + 35 * row};
                if (q.x - c.x >= -17 && q.x - c.x <= 17 && q.y - c.y >= -17 && q.y - c.y <= 17) return c;
            }
        return q;
    }

    // Appends the non-black pixels of the mask of colour `index`, row by row
    // from the top, moved along the ring when the reading is shifted.
    void AddColour(BitmapId playfield, int index, PointList& list) const {
        bool any = false;
        const ScopedBitmap mask(
            bitmaps_, MaskColour(bitmaps_, playfield, BallColour(index).value, 0x000000, BallColour(index).tolerance, any));
        CxImage m;
        if (!m.FromBitmap(bitmaps_, mask.Get()) || !m.ExpandPalette()) return;
        for (int32_t y = 0; y < m.Height(); ++y) {
            for (int32_t x = 0; x < m.Width(); ++x) {
                const uint8_t* pixel = m.RowFromTop(y) + 3 * x;
                if ((pixel[0] | pixel[1] | pixel[2]) == 0) continue;
                const Point q{playfield_.left + x, playfield_.top + y};
                if (In(q, Around(a_, 335, -326, 499, -204))) continue;
                // Shifted: a pixel of a ring slot's cell moves by the arm
                // that holds the slot's centre, any other by its own.
                const Point c = result_.shifted ? SlotCentreAround(q) : q;
                if (!result_.shifted) {
                    list.push_back(q);
                } else if (In(c, Around(a_, 146, -96, 402, 21))) {
                    list.push_back({q.x - 70, q.y});
                } else if (In(c, Around(a_, 21, -216, 146, 21))) {
                    list.push_back({q.x, q.y - 70});
                } else if (In(c, Around(a_, 20, -298, 272, -216))) {
                    list.push_back({q.x + 70, q.y});
                } else if (In(c, Around(a_, 272, -298, 429, -96))) {
                    list.push_back({q.x, q.y + 70});
                }
            }
        }
    }

    void Collect(int a) {
        if (a == 0) return;
        const ScopedBitmap p(bitmaps_, CutBitmap(bitmaps_, frame_, playfield_));
        if (a != 7) {
            AddColour(p.Get(), a, result_.targets);
            AddColour(p.Get(), 10, result_.targets);
        }
        for (int i = 1; i <= 9; ++i) {
            if (i != a) AddColour(p.Get(), i, a == 7 ? result_.targets : result_.obstacles);
        }
    }

    const Frame& frame_;
    BitmapPort& bitmaps_;
    Point a_;
    Rect playfield_;
    CycleResult result_;
};

enum class Screen { Playing, Results, Lobby };

struct BoardCase {
    const char* name;
    uint64_t seed;
    std::vector<int> colours;
    int shooter;  // 0: as dealt
    bool markerLamp;
    int noise;
    Screen screen;
    int okVariant;
    int playVariant;
    art::ResultsHeading heading;
    double scale = 1.0;  // the display scale the board is shown at
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

void ShowResults(board::PracticeBoard& practice) {
    practice.ChangeGame([](board::BoardGame& g) {
        for (int s = 1; s < board::kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(0, 4);
        g.SetShooter(4, 4);
        g.ShootAt(0);
    });
}

// A screen that holds the default page at 200 %.
SimDesktopOptions ScreenFor(double scale) {
    SimDesktopOptions o;
    if (scale != 1.0) {
        o.screenWidth = 2100;
        o.screenHeight = 1600;
    }
    return o;
}

class ReadCycleReference : public ::testing::TestWithParam<BoardCase> {
protected:
    SimDesktop desk{ScreenFor(GetParam().scale)};
    // The whole window as the reference reads it: at another display scale
    // its 100 % picture, resampled from one capture of all of it.
    Frame WholeWindow(const GameScreen& screen) {
        return ResampleFrame(CaptureFrame(desk, desk, screen.GameWindow()), screen.Where().scale);
    }
};

TEST_P(ReadCycleReference, GivesWhatTheStraightforwardReadingGives) {
    const BoardCase& c = GetParam();
    board::PracticeBoardOptions options;
    options.rules.seed = c.seed;
    options.rules.colours = c.colours;
    options.markerLamp = c.markerLamp;
    options.noise = {c.noise, static_cast<uint32_t>(c.seed)};
    options.okVariant = c.okVariant;
    options.playVariant = c.playVariant;
    options.resultsHeading = c.heading;
    options.scale = c.scale;

    board::InstallGameTemplates(desk);
    board::PracticeBoard practice(options);
    board::SimBoardHost host(desk, practice);
    desk.Activate(host.Window());
    GameScreen screen(desk.Ports());
    // Another scale is tried from the second round of six search steps on.
    for (int i = 0; i < 13 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    ASSERT_TRUE(screen.IsAreaLocated());
    EXPECT_DOUBLE_EQ(screen.Where().scale.factor, c.scale) << c.name;

    if (c.shooter != 0) {
        practice.ChangeGame([&](board::BoardGame& g) { g.SetShooter(c.shooter, c.shooter); });
    }
    if (c.screen != Screen::Playing) ShowResults(practice);
    if (c.screen == Screen::Lobby) practice.ChangeGame([](board::BoardGame& g) { g.PressOk(); });

    // Two cycles on the same screen: the second starts from the regions and
    // state the first left.
    for (int cycle = 0; cycle < 2; ++cycle) {
        const StateString before = screen.LastReading().state;
        std::array<const CxImage*, kStatePositions> picturesBefore{};
        for (std::size_t p = 0; p < kStatePositions; ++p) {
            picturesBefore[p] = screen.LastReading().positionPictures[p].get();
        }
        const uint64_t playfieldVersion = screen.LastReading().playfieldPictureVersion;
        const Reading& reading = screen.ReadScreen();
        ASSERT_TRUE(reading.gameAreaFound);
        // The second cycle sees the same playfield and keeps its picture.
        if (cycle == 1) {
            EXPECT_EQ(reading.playfieldPictureVersion, playfieldVersion) << c.name;
        }
        CycleResult fast;
        fast.state = reading.state;
        fast.regions = reading.regions;
        fast.shooter = reading.board.shooter;
        fast.shifted = reading.shifted;
        fast.targets = reading.board.targets;
        fast.obstacles = reading.board.obstacles;
        const Canvas picture = CanvasOf(desk, reading.playfieldPicture.get());

        // The cycle took only a part of the window; the reference reads the
        // whole window, from the calibrated regions. The screen stands still
        // meanwhile. The reading carries the part it was read from.
        ASSERT_NE(reading.frame, nullptr) << c.name;
        const Frame& part = *reading.frame;
        const Frame whole = WholeWindow(screen);
        EXPECT_LT(Area(part.Part()), Area(whole.Part()) / 2) << c.name;
        // The counters off the results panel, as the cycle read them for
        // the statistics (from the rows the cycle left): the same numbers
        // from the same pixels.
        TemplateSet templates(desk);
        CounterReader counters(desk, templates, desk.ModulePath());
        const Rect panel = fast.regions.rows[pos::ResultsPanel];
        const ResultsNumbers numbers = reading.results.value_or(ResultsNumbers{});
        EXPECT_EQ(numbers.finalScore, counters.ReadFinalScore(whole, panel)) << c.name;
        EXPECT_EQ(numbers.tokensWon, counters.ReadTokensWon(whole, panel)) << c.name;
        const ScopedBitmap numbersPart(desk, CutBitmap(desk, part, CounterReader::ReadReach(panel)));
        const ScopedBitmap numbersWhole(desk, CutBitmap(desk, whole, CounterReader::ReadReach(panel)));
        EXPECT_TRUE(desk.BitmapCanvas(numbersPart.Get()).Pixels() == desk.BitmapCanvas(numbersWhole.Get()).Pixels())
            << c.name;
        screen.Calibrate();
        ReferenceReader reference(whole, *screen.Anchor(), screen.LastReading().regions, reading.board.shooter, reading.playfield);
        const CycleResult slow = reference.Read(before);

        EXPECT_EQ(fast.state, slow.state) << c.name;
        EXPECT_EQ(fast.state, practice.ExpectedStateString()) << c.name;
        for (std::size_t p = 0; p < kStatePositions; ++p) {
            EXPECT_EQ(fast.regions.rows[p], slow.regions.rows[p]) << c.name << " region " << p;
        }
        EXPECT_EQ(fast.shooter, slow.shooter) << c.name;
        EXPECT_EQ(fast.shifted, slow.shifted) << c.name;
        EXPECT_EQ(fast.shifted, !c.markerLamp) << c.name;
        ASSERT_EQ(fast.targets.size(), slow.targets.size()) << c.name;
        ASSERT_EQ(fast.obstacles.size(), slow.obstacles.size()) << c.name;
        EXPECT_TRUE(fast.targets == slow.targets) << c.name;
        EXPECT_TRUE(fast.obstacles == slow.obstacles) << c.name;

        const ScopedBitmap cut(desk, CutBitmap(desk, whole, reading.playfield));
        EXPECT_TRUE(picture.Pixels() == desk.BitmapCanvas(cut.Get()).Pixels()) << c.name;
        EXPECT_EQ(reading.playfieldPictureRect, reading.playfield) << c.name;
        // The pictures of elements first seen in this cycle (the others were
        // taken in an earlier one, from another screen).
        for (std::size_t p = 0; p < kStatePositions; ++p) {
            if (!reading.positionPictures[p] || reading.positionPictures[p].get() == picturesBefore[p]) continue;
            const ScopedBitmap element(desk, CutBitmap(desk, whole, fast.regions.rows[p]));
            EXPECT_TRUE(CanvasOf(desk, reading.positionPictures[p].get()).Pixels() ==
                        desk.BitmapCanvas(element.Get()).Pixels())
                << c.name << " picture " << p;
        }
    }
    if (c.screen == Screen::Playing) {
        // A board in play always has balls to list.
        EXPECT_FALSE(screen.LastReading().board.targets.empty()) << c.name;
        // A changed playfield gets a new picture.
        const uint64_t playfieldVersion = screen.LastReading().playfieldPictureVersion;
        practice.ChangeGame([](board::BoardGame& g) { g.SetShooter(4, 4); g.ShootAt(0); });
        const Reading& reading = screen.ReadScreen();
        EXPECT_NE(reading.playfieldPictureVersion, playfieldVersion) << c.name;
        const Frame whole = WholeWindow(screen);
        const ScopedBitmap cut(desk, CutBitmap(desk, whole, reading.playfield));
        EXPECT_TRUE(CanvasOf(desk, reading.playfieldPicture.get()).Pixels() == desk.BitmapCanvas(cut.Get()).Pixels())
            << c.name;
    }
}

// The results detector's second way: no heading label in region 18, so it
// looks for a side-bar mark around the anchor. The practice board draws the
// side bar beside the frame; the page is tall enough that the frame corner
// lies in the upper half and the mark in the lower one, so the location
// takes the corner (and the detectors run) before it could meet the mark.
TEST(ResultsThroughASideBarMark, AMarkBesideTheFrameIsTakenForTheResultsPanel) {
    for (const int mark : {0, 998, 997, 996}) {
        SCOPED_TRACE(mark == 0 ? std::string("no mark") : "mark " + std::to_string(mark));
        SimDesktop desk;
        board::InstallGameTemplates(desk);
        board::PracticeBoardOptions options;
        options.height = 1000;
        options.gameOrigin = {200, 120};
        options.sideBarBeside = mark != 0;
        if (mark != 0) options.sideBarMark = mark;
        board::PracticeBoard practice(options);
        board::SimBoardHost host(desk, practice);
        desk.Activate(host.Window());
        const Point a = host.WindowPointOf(practice.AnchorPoint());
        const Point m = host.WindowPointOf(practice.ToPage(art::game::kSideBarBesideFrame));
        Rect outer;
        ASSERT_TRUE(desk.WindowRect(host.Window(), outer));
        const int32_t halfHeight = (outer.bottom - outer.top) / 2;
        ASSERT_LE(a.y + 5, halfHeight);
        ASSERT_GT(m.y - 12, halfHeight);

        GameScreen screen(desk.Ports());
        StateString state;
        for (int i = 0; i < 6 && !screen.IsAreaLocated(); ++i) state = screen.ReadScreen().state;
        ASSERT_TRUE(screen.IsAreaLocated());
        const Reading& reading = screen.LastReading();
        ASSERT_TRUE(reading.gameAreaFound);
        EXPECT_EQ(screen.Anchor(), a);
        EXPECT_EQ(state, practice.ExpectedStateString());
        EXPECT_EQ(state[pos::ResultsPanel], mark != 0 ? 'X' : '.');
        // Found: the rectangle beside the mark. Not found: the search
        // rectangle around the anchor.
        const Rect region18 = mark != 0 ? Rect{m.x + 30, m.y - 12, m.x + 152, m.y + 15}
                                        : Rect{a.x - 82, a.y - 66, a.x + 216, a.y + 86};
        EXPECT_EQ(screen.LastReading().regions.rows[pos::ResultsPanel], region18);
        EXPECT_EQ(reading.board.shooter, host.WindowPointOf(practice.ShooterPoint()));
        EXPECT_FALSE(reading.board.targets.empty());

        // The next cycle is searched around the corner and never meets the
        // mark, so the game stays located through the corner.
        screen.ReadScreen();
        EXPECT_TRUE(reading.gameAreaFound);
        EXPECT_EQ(screen.Where().searchPhase, 7);
    }
}

// The location searches one part of the window at a time and captures only
// that part (and the mark's surroundings): each of the six parts, and the
// locked square, must find on it what it finds on the whole window, wherever
// the game lies on the page and whichever template anchors it.
TEST(LocationOnItsPart, FindsWhatTheWholeWindowShows) {
    struct Layout {
        const char* name;
        Point origin;
        int32_t width;
        int32_t height;
        bool sideBarBeside;
    };
    for (const Layout& layout : {Layout{"frame corner", {200, 150}, 1000, 720, false},
                                 Layout{"top left", {5, 300}, 1000, 720, false},
                                 Layout{"bottom right", {460, 330}, 1000, 720, false},
                                 Layout{"side-bar mark", {200, 120}, 1000, 1000, true},
                                 Layout{"wide page", {640, 520}, 1920, 1080, false}}) {
        SCOPED_TRACE(layout.name);
        SimDesktop desk;
        board::InstallGameTemplates(desk);
        board::PracticeBoardOptions options;
        options.width = layout.width;
        options.height = layout.height;
        options.gameOrigin = layout.origin;
        options.sideBarBeside = layout.sideBarBeside;
        board::PracticeBoard practice(options);
        board::SimBoardHost host(desk, practice);
        desk.Activate(host.Window());
        const Desktop ports = desk.Ports();
        TemplateSet templates(desk);
        AreaLocator onWhole(ports.windows, ports.clock, templates);
        AreaLocator onPart(ports.windows, ports.clock, templates);
        bool locked = false;
        for (int step = 0; step < 8; ++step) {
            const AreaSearch search = onWhole.NextSearch(host.Window());
            EXPECT_EQ(onPart.NextSearch(host.Window()).rect, search.rect);
            const Frame whole = CaptureFrame(desk, desk, host.Window());
            const Frame part = CaptureFrame(desk, desk, host.Window(), SearchReach(search.rect));
            const AreaFound a = onWhole.Search(whole, search);
            const AreaFound b = onPart.Search(part, search);
            EXPECT_EQ(a.located, b.located) << "step " << step;
            EXPECT_EQ(a.frameCorner, b.frameCorner) << "step " << step;
            EXPECT_EQ(a.leftThird, b.leftThird) << "step " << step;
            EXPECT_EQ(onWhole.Anchor(), onPart.Anchor()) << "step " << step;
            EXPECT_EQ(onWhole.LastMatch(), onPart.LastMatch()) << "step " << step;
            locked = locked || onPart.SearchPhase() == 7;
        }
        EXPECT_TRUE(onPart.IsLocated());
        EXPECT_TRUE(locked);
        EXPECT_EQ(onPart.Anchor(), host.WindowPointOf(practice.AnchorPoint()));
    }
}

// Once locked, a cycle captures the game, not the window: on a page of
// 1920 x 1080 the capture is no larger than on one of 1000 x 720, and the
// reading is the same.
TEST(CaptureOfTheGame, DoesNotGrowWithThePage) {
    std::vector<Rect> parts;
    std::vector<std::size_t> targets;
    for (const Point page : {Point{1000, 720}, Point{1920, 1080}}) {
        SimDesktop desk;
        board::InstallGameTemplates(desk);
        board::PracticeBoardOptions options;
        options.width = page.x;
        options.height = page.y;
        board::PracticeBoard practice(options);
        board::SimBoardHost host(desk, practice);
        desk.Activate(host.Window());
        GameScreen screen(desk.Ports());
        for (int i = 0; i < 8 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
        ASSERT_TRUE(screen.IsAreaLocated());
        const Reading& reading = screen.ReadScreen();
        ASSERT_EQ(screen.Where().searchPhase, 7);
        const Rect part = screen.LastFrame().Part();
        const Point anchor = *screen.Anchor();
        parts.push_back({part.left - anchor.x, part.top - anchor.y, part.right - anchor.x, part.bottom - anchor.y});
        targets.push_back(reading.board.targets.size());
    }
    EXPECT_EQ(parts[0], parts[1]);
    EXPECT_EQ(targets[0], targets[1]);
    EXPECT_LT(Area(parts[1]), int64_t{1000} * 720 / 2);
}

const std::vector<int> kAllColours{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(
    PracticeBoards, ReadCycleReference,
    ::testing::Values(
        BoardCase{"dealt", 1, {1, 2, 3, 4, 5, 6}, 0, true, 0, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"shifted", 5, {1, 2, 3, 4, 5, 6}, 2, false, 0, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"all-rounder", 7, kAllColours, 7, true, 0, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"wildcard shooter", 3, kAllColours, 10, false, 0, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"noisy", 11, kAllColours, 8, true, 10, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"noisy shifted", 13, {5, 8, 9, 10}, 9, false, 7, Screen::Playing, 0, 0, art::ResultsHeading::Points},
        BoardCase{"results", 2, kAllColours, 0, true, 0, Screen::Results, 1, 0, art::ResultsHeading::LastGame},
        BoardCase{"noisy results", 4, kAllColours, 0, false, 10, Screen::Results, 0, 0, art::ResultsHeading::PlayAgain},
        BoardCase{"lobby", 6, kAllColours, 0, true, 0, Screen::Lobby, 0, 1, art::ResultsHeading::Points},
        BoardCase{"dealt at 150 %", 1, {1, 2, 3, 4, 5, 6}, 0, true, 0, Screen::Playing, 0, 0,
                  art::ResultsHeading::Points, 1.5},
        BoardCase{"shifted at 125 %", 5, {1, 2, 3, 4, 5, 6}, 2, false, 0, Screen::Playing, 0, 0,
                  art::ResultsHeading::Points, 1.25},
        BoardCase{"all-rounder at 200 %", 7, kAllColours, 7, true, 0, Screen::Playing, 0, 0,
                  art::ResultsHeading::Points, 2.0},
        BoardCase{"results at 150 %", 2, kAllColours, 0, true, 0, Screen::Results, 1, 0,
                  art::ResultsHeading::LastGame, 1.5},
        BoardCase{"lobby at 175 %", 6, kAllColours, 0, true, 0, Screen::Lobby, 0, 1, art::ResultsHeading::Points,
                  1.75}),
    [](const ::testing::TestParamInfo<BoardCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ' || ch == '-') ch = '_';
        }
        std::erase_if(name, [](char ch) { return ch == '%'; });
        return name;
    });

}  // namespace
}  // namespace tw::testing
