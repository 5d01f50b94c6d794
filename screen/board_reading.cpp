// One read cycle: locate the game area, run the five detectors on the single
// capture taken by the location, find the shooter and the colour it holds,
// and turn the playfield into target and obstacle points.
#include <array>
#include <bit>

#include "platform/mouse_input.h"
#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/colour_classes.h"
#include "screen/cximage.h"
#include "screen/game_screen.h"
#include "screen/colour_scan.h"
#include "screen/colour_tolerance.h"
#include "screen/region_picture.h"
#include "screen/template_match.h"
#include "screen/resources.h"

namespace tw {
namespace {

constexpr ColourRef kShooterBody = 0x39413E;
constexpr int kShooterBodyTolerance = 5;
constexpr int kShooterBallTolerance = 5;
constexpr int32_t kShooterBallReach = 20;
constexpr int32_t kRingStep = 70;

bool Inside(Point p, const Rect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

Rect Offset(Point a, int32_t l, int32_t t, int32_t r, int32_t b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }

// Where a marked playfield pixel goes in a point list. The corner with the
// score display is never listed. With shifted reading the ring is drawn one
// step further on than the balls really are, so each pixel moves one ring
// step clockwise along the first arm that holds it (bottom, left, top,
// right); a pixel in none of the arms is dropped.
class PlayfieldPointMap {
public:
    PlayfieldPointMap(Point a, const Rect& field, bool shifted)
        : field_(field),
          shifted_(shifted),
          excluded_(Offset(a, 335, -326, 499, -204)),
          armBottom_(Offset(a, 146, -96, 402, 21)),
          armLeft_(Offset(a, 21, -216, 146, 21)),
          armTop_(Offset(a, 20, -298, 272, -216)),
          armRight_(Offset(a, 272, -298, 429, -96)) {}

    // Pixel (x, y) of the playfield picture, y from the top; false when it
    // is not listed.
    bool Map(int32_t x, int32_t y, Point& out) const {
        const Point q{field_.left + x, field_.top + y};
        if (Inside(q, excluded_)) return false;
        if (!shifted_) {
            out = q;
        } else if (Inside(q, armBottom_)) {
            out = {q.x - kRingStep, q.y};
        } else if (Inside(q, armLeft_)) {
            out = {q.x, q.y - kRingStep};
        } else if (Inside(q, armTop_)) {
            out = {q.x + kRingStep, q.y};
        } else if (Inside(q, armRight_)) {
            out = {q.x, q.y + kRingStep};
        } else {
            return false;
        }
        return true;
    }

private:
    Rect field_;
    bool shifted_;
    Rect excluded_;
    Rect armBottom_;
    Rect armLeft_;
    Rect armTop_;
    Rect armRight_;
};

// One colour of the point collection and the list its pixels go to.
struct CollectionRun {
    int colour = 0;
    PointList* list = nullptr;
};

}  // namespace

StateString GameScreen::ReadScreen() {
    ScreenRecords& records = Records();
    ReaderState& reader = Reader();

    records.gameAreaFound = false;
    if (!LocateGameArea()) return records.blank;
    if (records.persistent.empty()) records.persistent = records.blank;
    if (mouse_.IsMouseButtonDown()) return records.persistent;

    if (!records.gameAreaFound) {
        reader.shiftedReading = false;
    } else {
        StateString& state = records.persistent;
        state[pos::FallbackColour] = DetectColourZone();
        state[pos::RustMarker] = DetectMarker();
        state[pos::OkButton] = DetectOkButton();
        state[pos::ResultsPanel] = DetectResultsPanel();
        state[pos::PlayButton] = DetectPlayButton();
        SetColourTolerance(0);
        reader.shiftedReading = state[pos::RustMarker] != 'X';
        CollectPoints(ReadShooter());
        CapturePlayfield(records.playfield);
    }
    CapturePositionPictures(records.persistent);
    return records.persistent;
}

char GameScreen::DetectColourZone() {
    const RegionPicture zone(window_, regions_.rows[pos::FallbackColour]);
    if (zone.CountColour(BallColour(3).value, 15) > 0) return 'X';
    return zone.CountColour(BallColour(6).value, 15) > 0 ? 'X' : '.';
}

char GameScreen::DetectMarker() {
    SetColourTolerance(25);
    Point p;
    return FindTemplate(window_, res::kRustMarker, regions_.rows[pos::RustMarker], p) ? 'X' : '.';
}

char GameScreen::DetectOkButton() {
    Rect& region = regions_.rows[pos::OkButton];
    Point p;
    const RegionPicture area(window_, region);
    SetColourTolerance(25);
    bool found = area.FindTemplate(res::kOkButtonA, p);
    if (!found) {
        SetColourTolerance(0);
        found = area.FindTemplate(res::kOkButtonB, p);
    }
    if (!found) return '.';
    region = Rect{p.x - 17, p.y - 11, p.x + 17, p.y + 11};
    return 'X';
}

char GameScreen::DetectPlayButton() {
    Rect& region = regions_.rows[pos::PlayButton];
    Point p;
    SetColourTolerance(0);
    const RegionPicture area(window_, region);
    if (!area.FindTemplate(res::kPlayButtonA, p) && !area.FindTemplate(res::kPlayButtonB, p)) {
        return '.';
    }
    region = Rect{p.x - 24, p.y - 10, p.x + 74, p.y + 10};
    return 'X';
}

char GameScreen::DetectResultsPanel() {
    Rect& region = regions_.rows[pos::ResultsPanel];
    Point p;
    SetColourTolerance(25);
    {
        const RegionPicture panel(window_, region);
        for (int label : {res::kPointsLabel, res::kLaLetters, res::kPlaOnYellow}) {
            if (panel.FindTemplate(label, p)) return 'X';
        }
    }
    SetColourTolerance(35);
    region = Offset(anchor_, -82, -66, 216, 86);
    const RegionPicture around(window_, region);
    bool found = false;
    for (int mark : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC}) {
        if (around.FindTemplate(mark, p)) {
            found = true;
            break;
        }
    }
    if (!found || !CheckSideBarSurroundings(p)) return '.';
    region = Rect{p.x + 30, p.y - 12, p.x + 152, p.y + 15};
    return 'X';
}

int GameScreen::ReadShooter() {
    const Rect search = Offset(anchor_, 156, -192, 273, -97);
    Rect bounds{-1, -1, -1, -1};
    {
        const RegionPicture area(window_, search);
        bounds = MatchingBounds(area.Picture(), kShooterBody, kShooterBodyTolerance);
    }
    if (bounds == Rect{-1, -1, -1, -1}) return 0;

    Point& shooter = Records().board.shooter;
    shooter = Point{search.left + bounds.left + (bounds.right - bounds.left) / 2,
                    search.top + bounds.top + (bounds.bottom - bounds.top) / 2};
    const Rect probe{shooter.x - kShooterBallReach, shooter.y - kShooterBallReach, shooter.x + kShooterBallReach,
                     shooter.y + kShooterBallReach};
    const RegionPicture around(window_, probe);
    for (int i = 1; i <= kBallColourCount; ++i) {
        if (around.CountColour(BallColour(i).value, kShooterBallTolerance) > 0) return i;
    }
    return 0;
}

void GameScreen::CollectPoints(int a) {
    BoardSnapshot& board = Records().board;
    board.targets.clear();
    board.obstacles.clear();
    if (a <= 0 || a > kBallColourCount) return;

    // The lists hold the pixels colour by colour in this order, each colour
    // row by row from the top.
    constexpr int kAllRounder = 7;  // a ball of this colour can hit every other colour
    constexpr int kWildcard = 10;   // balls every shooter except kAllRounder can hit
    // At most: the shooter's colour, colour 10 and nine others (a shooter of
    // colour 10 lists colour 10 twice).
    constexpr int kMaxRuns = kBallColourCount + 1;
    std::array<CollectionRun, kMaxRuns> runs{};
    int runCount = 0;
    if (a != kAllRounder) {
        runs[runCount++] = {a, &board.targets};
        runs[runCount++] = {kWildcard, &board.targets};
    }
    for (int i = 1; i <= 9; ++i) {
        if (i == a) continue;
        runs[runCount++] = {i, a == kAllRounder ? &board.targets : &board.obstacles};
    }

    // One pass over the playfield sorts every pixel into the runs whose
    // colour it matches; the runs are then appended in their order, which
    // gives the same lists as masking the playfield once per colour.
    ColourClasses classes;
    for (int k = 0; k < runCount; ++k) {
        const BallColourInfo colour = BallColour(runs[k].colour);
        classes.Add(colour.value, colour.tolerance);
    }
    const RegionPicture playfield(window_, Records().playfield);
    const CxImage& picture = playfield.Picture();
    const PlayfieldPointMap map(anchor_, Records().playfield, Reader().shiftedReading);
    std::array<PointList, kMaxRuns> found;
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const bool palette = picture.HasPalette();
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up; y counts from the top.
        const int32_t stored = height - 1 - y;
        const uint8_t* row = picture.Rows(stored);
        for (int32_t x = 0; x < width; ++x) {
            auto bits = static_cast<unsigned>(palette ? classes.OfQuad(picture.ColourAt(x, stored))
                                                      : classes.Of(row + 3 * x));
            if (bits == 0) continue;
            Point q;
            if (!map.Map(x, y, q)) continue;
            for (; bits != 0; bits &= bits - 1) found[std::countr_zero(bits)].push_back(q);
        }
    }
    for (int k = 0; k < runCount; ++k) {
        runs[k].list->insert(runs[k].list->end(), found[k].begin(), found[k].end());
    }
}

void GameScreen::AddMaskPoints(BitmapId mask, PointList& list) {
    CxImage picture;
    if (!picture.FromBitmap(mask)) return;
    const PlayfieldPointMap map(anchor_, Records().playfield, Reader().shiftedReading);
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const bool palette = picture.HasPalette();
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up; y counts from the top.
        const int32_t stored = height - 1 - y;
        const uint8_t* row = picture.Rows(stored);
        for (int32_t x = 0; x < width; ++x) {
            const bool black = palette ? (picture.ColourAt(x, stored) & 0x00FFFFFFu) == 0
                                       : (row[3 * x] | row[3 * x + 1] | row[3 * x + 2]) == 0;
            if (black) continue;
            Point q;
            if (map.Map(x, y, q)) list.push_back(q);
        }
    }
}

void GameScreen::CapturePlayfield(Rect rect) {
    ReaderState& reader = Reader();
    reader.playfieldPictureRect = rect;
    reader.playfieldPicture.Reset(CaptureRegion(window_, rect));
}

void GameScreen::CapturePositionPictures(const StateString& state) {
    ReaderState& reader = Reader();
    for (std::size_t p = 0; p < kStatePositions; ++p) {
        if (state[p] == 'X' && !reader.positionPictures[p]) {
            reader.positionPictures[p].Reset(CaptureRegion(window_, regions_.rows[p]));
        }
    }
}

}  // namespace tw
