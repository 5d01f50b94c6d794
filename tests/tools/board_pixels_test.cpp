// The board's pixels as the assistant sees them: every template is found
// exactly where the layout puts it and nowhere else, ball and shooter
// colours appear only where balls and the shooter are, and the results
// panel's digits have the game's run-length rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "res/artwork_ids.h"
#include "tests/tools/canvas_search.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_layout.h"
#include "tools/artwork/results_digits.h"
#include "tools/practice_board/practice_board.h"

namespace tw::board {
namespace {

namespace game = art::game;

// The colour tolerance the assistant searches each template with.
int SearchTolerance(int number) {
    // The tolerance test below compares this result with the one each ShownTemplate carries, so a
    // change here needs the same change on the board's side. A 0 asks for identical pixels, and a
    // number without a case of its own gets 25.
    switch (number) {
        case IDB_TPL_SIDE_MARK_FADING:
        case IDB_TPL_SIDE_MARK_NARROW:
        case IDB_TPL_SIDE_MARK_SHORT: return 35;
        case IDB_TPL_OK_BRIGHT:
        case IDB_TPL_PLAY:
        case IDB_TPL_PLAY_BRIGHT: return 0;
        default: return 25;
    }
}

// Built on first use and kept for the rest of the run, since the scenes ask for the same pictures
// over and over. Returning a reference is sound because inserting into a std::map leaves
// references to its other entries valid.
const Canvas& Template(int number) {
    static std::map<int, Canvas> cache;
    auto it = cache.find(number);
    if (it == cache.end()) it = cache.emplace(number, art::GameTemplate(number)).first;
    return it->second;
}

// Shifts a box given relative to the anchor into page coordinates. The right and bottom edges are
// carried over as they are, and the callers loop with <=, so both edges belong to the rectangle.
Rect PageRect(const PracticeBoard& board, const game::Box& b) {
    const Point a = board.AnchorPoint();
    return Rect{a.x + b.left, a.y + b.top, a.x + b.right, a.y + b.bottom};
}

// One board setup; the name goes into the trace of a failure, next to the phase and the template
// number.
struct Scene {
    std::string name;
    PracticeBoardOptions options;
};

// Gives nine setups: the base, two for each of the three side bar marks, the second variants and
// the noise. With three phases each, the template test builds 27 boards.
std::vector<Scene> Scenes() {
    std::vector<Scene> scenes;
    PracticeBoardOptions base;
    base.width = 800;
    base.height = 560;
    base.gameOrigin = {60, 90};
    // All ten colours are in play, so a template that happened to match some ball's pixels has the
    // chance to show up as a match too many.
    base.rules.colours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    scenes.push_back({"frame corner", base});
    for (int mark : {IDB_TPL_SIDE_MARK_SHORT, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_FADING}) {
        PracticeBoardOptions o = base;
        // Here the mark itself is the anchor. In the scene called "beside the frame" below, the
        // anchor kind stays as in the base and the mark is merely drawn as well.
        o.anchorKind = AnchorKind::SideBarMark;
        o.sideBarMark = mark;
        o.gameOrigin = {150, 60};
        scenes.push_back({"side bar " + std::to_string(mark), o});
        PracticeBoardOptions beside = base;
        beside.sideBarBeside = true;
        beside.sideBarMark = mark;
        scenes.push_back({"side bar " + std::to_string(mark) + " beside the frame", beside});
    }
    PracticeBoardOptions variants = base;
    variants.okVariant = 1;
    variants.playVariant = 1;
    variants.markerLamp = false;
    variants.resultsHeading = art::ResultsHeading::LastGame;
    variants.gameOrigin = {233, 41};
    scenes.push_back({"second variants", variants});
    PracticeBoardOptions pla = base;
    pla.resultsHeading = art::ResultsHeading::PlayAgain;
    pla.tokensInMiddleRow = true;
    pla.noise.amplitude = 30;
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    pla.noise.seed = 99;
    scenes.push_back({"noise", pla});
    return scenes;
}

TEST(BoardPixels, EveryTemplateIsFoundOnlyWhereTheBoardShowsIt) {
    for (const Scene& scene : Scenes()) {
        for (Phase phase : {Phase::Playing, Phase::Results, Phase::Lobby}) {
            // Each phase starts from a new board, because GoToPhase changes the game it is given.
            PracticeBoard board(scene.options);
            GoToPhase(board, phase);
            ASSERT_EQ(board.Game().CurrentPhase(), phase);
            std::map<int, ShownTemplate> shown;
            // Keyed by number for the lookup below; a number listed twice would keep just its last
            // entry.
            for (const ShownTemplate& t : board.ShownTemplates()) shown[t.number] = t;
            // Walks the whole catalogue and not just what is shown, so that templates absent from
            // this screen are searched for as well and must give no match.
            for (int number : art::GameTemplateNumbers()) {
                SCOPED_TRACE(scene.name + ", " + PhaseName(phase) + ", template " + std::to_string(number));
                const int tolerance = SearchTolerance(number);
                const std::vector<Point> found =
                    test::AllMatches(board.Picture(), Template(number), tolerance);
                const auto it = shown.find(number);
                if (it == shown.end()) {
                    // The streamed found[0] is evaluated only when the expectation fails, which is
                    // exactly when the list has an entry.
                    EXPECT_TRUE(found.empty()) << found.size() << " matches, first at " << found[0].x << ","
                                               << found[0].y;
                    continue;
                }
                EXPECT_EQ(it->second.tolerance, tolerance);
                // Has to be an ASSERT, as front() on an empty vector is undefined.
                ASSERT_FALSE(found.empty());
                // AllMatches goes down the rows and from left to right, so the front is the
                // topmost match, and the leftmost of its row: the one a search that stops at its
                // first hit would return.
                EXPECT_EQ(found.front(), it->second.centre);
                if (number == IDB_TPL_RUST_MARKER) {
                    // A flat patch matches anywhere on the lamp's lens, and only there.
                    for (Point p : found) EXPECT_TRUE(game::kRegionMarker.Contains(board.ToGame(p).x, board.ToGame(p).y));
                } else {
                    EXPECT_EQ(found.size(), 1u);
                }
            }
        }
    }
}

// Searches with 0 where SearchTolerance would give 25, so the noise may not change a single pixel
// of the label.
TEST(BoardPixels, TheResultsLabelMatchesExactlyForTheCounterReading) {
    PracticeBoardOptions o;
    o.noise.amplitude = 20;
    PracticeBoard board(o);
    GoToPhase(board, Phase::Results);
    const std::vector<Point> found = test::AllMatches(board.Picture(), Template(IDB_TPL_POINTS_LABEL), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], board.ToPage(game::kPointsLabel));
}

TEST(BoardPixels, SideBarMarkHasItsDarkBandAndOrangePatch) {
    for (int mark : {IDB_TPL_SIDE_MARK_SHORT, IDB_TPL_SIDE_MARK_NARROW, IDB_TPL_SIDE_MARK_FADING}) {
        PracticeBoardOptions o;
        o.anchorKind = AnchorKind::SideBarMark;
        o.sideBarMark = mark;
        o.noise.amplitude = 40;
        PracticeBoard board(o);
        const Point p = board.AnchorPoint();
        const Canvas& c = board.Picture();
        // Both rectangles are relative to the mark's centre and include their edges: the band
        // covers 106 x 19 = 2014 pixels, of which 50 must be dark, and the patch 11 x 17 = 187, of
        // which 10 must be orange.
        const Rect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
        EXPECT_GE(test::CountNear(c, band, art::kSideBarBand, 5), 50) << mark;
        const Rect patch{p.x + 20, p.y + 12, p.x + 30, p.y + 28};
        EXPECT_GE(test::CountNear(c, patch, art::kSideBarOrange, 35), 10) << mark;
    }
}

// Is a page pixel on a ball of colour `colour` (ring, or the shooter's)?
bool OnBallOf(const PracticeBoard& board, Point page, int colour) {
    const Point g = board.ToGame(page);
    for (int s = 0; s < kSlotCount; ++s) {
        if (board.Game().SlotColour(s) != colour) continue;
        const Point c = SlotCentre(s);
        // Compares squared distances, so no root is needed. The limit 14 * 14 + 14 = 210 is a
        // radius of about 14.5: an offset of (14, 3) gives 205 and counts, (14, 4) gives 212 and
        // does not.
        if ((g.x - c.x) * (g.x - c.x) + (g.y - c.y) * (g.y - c.y) <= 14 * 14 + 14) return true;
    }
    const Point sc = game::kShooterCentre;
    // The shooter's ball is smaller: 110 is a radius of about 10.5, so (10, 3) with 109 is on it
    // and (10, 4) with 116 is not.
    return board.Game().ShooterColour() == colour && (g.x - sc.x) * (g.x - sc.x) + (g.y - sc.y) * (g.y - sc.y) <= 110;
}

// Checks both directions: a pixel near a colour must lie on a ball of that colour, and each ball
// must supply enough such pixels.
TEST(BoardPixels, BallColoursAppearOnlyOnBallsOfThatColour) {
    for (int amplitude : {0, 30}) {
        PracticeBoardOptions o;
        o.rules.colours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        o.noise.amplitude = amplitude;
        PracticeBoard board(o);
        const Canvas& c = board.Picture();
        std::map<int, int> ballsOf;
        // Counts the ring's balls alone. The shooter's pixels can add to the matches below, which
        // does no harm to a lower bound.
        for (int s = 0; s < kSlotCount; ++s) ++ballsOf[board.Game().SlotColour(s)];
        const Rect field = PageRect(board, game::kPlayfield);
        const Rect corner = PageRect(board, game::kExcludedCorner);
        for (int colour = 1; colour <= 10; ++colour) {
            SCOPED_TRACE("colour " + std::to_string(colour) + " noise " + std::to_string(amplitude));
            int matched = 0;
            for (int y = field.top; y <= field.bottom; ++y)
                for (int x = field.left; x <= field.right; ++x) {
                    // The excluded corner lies outside the claim, so its pixels are passed over,
                    // edges included.
                    if (x >= corner.left && x <= corner.right && y >= corner.top && y <= corner.bottom) continue;
                    if (art::ChannelDistance(c.Pixel(x, y), art::BallColour(colour)) > art::BallColourTolerance(colour))
                        continue;
                    ++matched;
                    EXPECT_TRUE(OnBallOf(board, Point{x, y}, colour)) << x << "," << y;
                }
            // Most of each ball is its exact colour.
            EXPECT_GE(matched, ballsOf[colour] * 400);
        }
    }
}

TEST(BoardPixels, ShooterBodyIsCentredAndHoldsOnlyItsBallsColour) {
    for (int shooter = 1; shooter <= 10; ++shooter) {
        PracticeBoardOptions o;
        o.rules.colours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        o.noise.amplitude = 30;
        PracticeBoard board(o);
        // The picture is fetched after the shooter has been set, so it shows the new colour. The
        // ball waiting next is colour 1 in each round.
        board.ChangeGame([&](BoardGame& g) { g.SetShooter(shooter, 1); });
        const Canvas& c = board.Picture();
        const Rect search = PageRect(board, game::kShooterSearch);
        // Start values that any hit replaces: 1 << 20 lies far beyond the canvas, and -1 lies
        // before it. If r is still -1 after the loops, no body pixel was found.
        int l = 1 << 20, t = 1 << 20, r = -1, b = -1;
        for (int y = search.top; y <= search.bottom; ++y)
            for (int x = search.left; x <= search.right; ++x)
                if (art::ChannelDistance(c.Pixel(x, y), art::kShooterBody) <= 5) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    // The right and bottom bounds are one past the last pixel, so r - l is the
                    // width. Columns 10 to 30 give l = 10, r = 31 and the centre 10 + 21 / 2 = 20,
                    // rounded down as in AllMatches.
                    r = std::max(r, x + 1);
                    b = std::max(b, y + 1);
                }
        ASSERT_GE(r, 0);
        EXPECT_EQ((Point{l + (r - l) / 2, t + (b - t) / 2}), board.ShooterPoint()) << shooter;
        // The colour probe around the centre finds the shooter's colour first.
        const Point s = board.ShooterPoint();
        const Rect probe{s.x - 20, s.y - 20, s.x + 20, s.y + 20};
        int first = 0;
        // Stops at the lowest colour that has a pixel in the probe. For shooter 7 this demands
        // that colours 1 to 6 have none there; colours 8 to 10 are not looked at.
        for (int i = 1; i <= 10 && first == 0; ++i)
            if (test::CountNear(c, probe, art::BallColour(i), 5) > 0) first = i;
        EXPECT_EQ(first, shooter);
    }
    // Without a shooter on the screen there is no dark olive in the search area.
    PracticeBoard board;
    GoToPhase(board, Phase::Results);
    EXPECT_EQ(test::CountNear(board.Picture(), PageRect(board, game::kShooterSearch), art::kShooterBody, 5), 0);
}

// The glyph table of the game's results digits: run lengths per row.
const std::map<std::string, char>& DigitRows() {
    // Each key has nine rows split by '|', with run lengths that start with white and alternate.
    // "2,5,1" is 2 white, 5 black, 1 white. The runs of a row add up to the glyph's width with one
    // empty column on each side: 6 for the '1', 8 for the other digits.
    static const std::map<std::string, char> rows = {
        {"2,5,1|2,2,4|1,2,5|1,5,2|1,2,2,2,1|5,2,1|5,2,1|1,2,2,2,1|2,4,2", '5'},
        {"3,3,2|2,1,2,2,1|1,2,5|1,5,2|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|2,4,2", '6'},
        {"2,4,2|1,2,2,2,1|5,2,1|5,2,1|4,2,2|3,2,3|2,2,4|1,2,5|1,6,1", '2'},
        {"2,4,2|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|2,4,2", '0'},
        {"1,6,1|5,2,1|4,2,2|4,2,2|3,2,3|3,2,3|2,2,4|2,2,4|2,2,4", '7'},
        {"2,4,2|1,2,2,2,1|5,2,1|3,3,2|5,2,1|5,2,1|5,2,1|1,2,2,2,1|2,4,2", '3'},
        {"3,2,1|2,3,1|1,4,1|1,1,1,2,1|3,2,1|3,2,1|3,2,1|3,2,1|3,2,1", '1'},
        {"4,2,2|3,3,2|3,3,2|2,1,1,2,2|2,1,1,2,2|1,1,2,2,2|1,6,1|4,2,2|4,2,2", '4'},
        {"2,4,2|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|2,4,2|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|2,4,2", '8'},
        {"2,4,2|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|1,2,2,2,1|2,5,1|5,2,1|1,2,2,1,2|2,3,3", '9'},
    };
    return rows;
}

// Reads a strip as the glyph reader does: black ink within 25, glyphs cut at
// empty columns (the empty columns on both sides belong to the glyph),
// trimmed to their inked rows, described by run lengths per row. An
// undescribed glyph reads as '?'.
std::string ReadStrip(const Canvas& c, const Rect& r) {
    const int w = r.right - r.left + 1;
    auto ink = [&](int x, int y) { return art::ChannelDistance(c.Pixel(r.left + x, r.top + y), art::kBlack) <= 25; };
    auto columnEmpty = [&](int x) {
        for (int y = 0; y <= r.bottom - r.top; ++y)
            if (ink(x, y)) return false;
        return true;
    };
    std::string text;
    int x = 0;
    while (x < w && !columnEmpty(x)) ++x;  // a glyph needs an empty column before it
    while (true) {
        // Moves to the last empty column before the ink, so a glyph takes in one empty column on
        // its left however wide the gap is.
        int start = x;
        while (start + 1 < w && columnEmpty(start + 1)) ++start;
        if (start + 1 >= w) break;
        int end = start + 1;
        while (end < w && !columnEmpty(end)) ++end;
        if (end >= w) break;  // touches the right edge
        int top = -1, bottom = -1;
        for (int y = 0; y < r.bottom - r.top; ++y)
            for (int xx = start; xx < end; ++xx)
                if (ink(xx, y)) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        std::string desc;
        for (int y = top; y <= bottom; ++y) {
            if (y > top) desc += '|';
            int run = 0;
            // False stands for white. The first column is empty, so a row begins with a white run
            // of at least 1 and never with a 0.
            bool cls = false;
            std::string row;
            for (int xx = start; xx <= end; ++xx) {
                if (ink(xx, y) != cls) {
                    row += (row.empty() ? "" : ",") + std::to_string(run);
                    run = 0;
                    cls = !cls;
                }
                ++run;
            }
            // The last run has no colour change after it to write it out, so it is added here.
            row += (row.empty() ? "" : ",") + std::to_string(run);
            desc += row;
        }
        const auto it = DigitRows().find(desc);
        text += it == DigitRows().end() ? '?' : it->second;
        // The empty column that closes this glyph also opens the next one, so digits one column
        // apart are both read.
        x = end;
    }
    return text;
}

TEST(BoardPixels, ResultsDigitsHaveTheGlyphTablesRows) {
    struct Case {
        int score;
        bool middleRow;
    };
    for (const Case k : {Case{1234567, false}, Case{908, true}, Case{0, false}}) {
        PracticeBoardOptions o;
        o.tokensInMiddleRow = k.middleRow;
        PracticeBoard board(o);
        GoToPhase(board, Phase::Results);
        // The number boxes are relative to the label and not to the anchor, which is why PageRect
        // is not used here.
        const Point p = board.ToPage(game::kPointsLabel);
        board.ChangeGame([&](BoardGame& g) { g.SetScore(k.score); });
        const Canvas& c = board.Picture();
        auto rect = [&](const game::Box& b) { return Rect{p.x + b.left, p.y + b.top, p.x + b.right, p.y + b.bottom}; };
        const std::string score = std::to_string(k.score);
        // Whole hundreds, rounded down: 1234567 gives 12345, 908 gives 9 and 0 gives 0, which must
        // still be drawn as a digit.
        const std::string tokens = std::to_string(k.score / 100);
        EXPECT_EQ(ReadStrip(c, rect(game::kScoreDigits)), score);
        const game::Box& first = game::kTokenDigits;
        const game::Box& second = game::kTokenDigitsAlternative;
        EXPECT_EQ(ReadStrip(c, rect(k.middleRow ? second : first)), tokens);
        // The row that is not in use must hold no glyph at all, not even an unknown one, which
        // would read as '?'.
        EXPECT_EQ(ReadStrip(c, rect(k.middleRow ? first : second)), "");
    }
}

TEST(BoardPixels, EveryDigitIsDrawnWithItsRows) {
    // All ten digits side by side in the score box.
    Canvas c(80, 15, art::kWhite);
    art::DrawResultsNumber(c, "5620731489", 1, 3);
    EXPECT_EQ(ReadStrip(c, Rect{0, 0, 79, 14}), "5620731489");
    // One pixel off in a row is no longer the digit.
    c.SetPixel(2, 3, c.Pixel(2, 3) == art::kBlack ? art::kWhite : art::kBlack);
    EXPECT_EQ(ReadStrip(c, Rect{0, 0, 79, 14})[0], '?');
}

}  // namespace
}  // namespace tw::board
