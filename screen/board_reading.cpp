// One read cycle: locate the game area, run the five detectors on the single
// capture taken by the location, find the shooter and the colour it holds,
// and turn the playfield into target and obstacle points.
#include "engine/mouse_input.h"
#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/game_screen.h"
#include "screen/colour_scan.h"
#include "screen/colour_tolerance.h"
#include "screen/non_black_bounds.h"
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

}  // namespace

StateString GameScreen::ReadScreen() {
    ScreenRecords& records = Records();
    ReaderState& reader = Reader();

    records.gameAreaFound = false;
    if (!LocateGameArea()) return records.blank;
    if (records.persistent.empty()) records.persistent = records.blank;
    if (IsMouseButtonDown()) return records.persistent;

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
    const Rect& zone = regions_.rows[pos::FallbackColour];
    if (CountColour(window_, BallColour(3).value, zone, 15) > 0) return 'X';
    return CountColour(window_, BallColour(6).value, zone, 15) > 0 ? 'X' : '.';
}

char GameScreen::DetectMarker() {
    SetColourTolerance(25);
    Point p;
    return FindTemplate(window_, res::kRustMarker, regions_.rows[pos::RustMarker], p) ? 'X' : '.';
}

char GameScreen::DetectOkButton() {
    Rect& region = regions_.rows[pos::OkButton];
    Point p;
    SetColourTolerance(25);
    bool found = FindTemplate(window_, res::kOkButtonA, region, p);
    if (!found) {
        SetColourTolerance(0);
        found = FindTemplate(window_, res::kOkButtonB, region, p);
    }
    if (!found) return '.';
    region = Rect{p.x - 17, p.y - 11, p.x + 17, p.y + 11};
    return 'X';
}

char GameScreen::DetectPlayButton() {
    Rect& region = regions_.rows[pos::PlayButton];
    Point p;
    SetColourTolerance(0);
    if (!FindTemplate(window_, res::kPlayButtonA, region, p) && !FindTemplate(window_, res::kPlayButtonB, region, p)) {
        return '.';
    }
    region = Rect{p.x - 24, p.y - 10, p.x + 74, p.y + 10};
    return 'X';
}

char GameScreen::DetectResultsPanel() {
    Rect& region = regions_.rows[pos::ResultsPanel];
    Point p;
    SetColourTolerance(25);
    for (int label : {res::kPointsLabel, res::kLaLetters, res::kPlaOnYellow}) {
        if (FindTemplate(window_, label, region, p)) return 'X';
    }
    SetColourTolerance(35);
    region = Offset(anchor_, -82, -66, 216, 86);
    bool found = false;
    for (int mark : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC}) {
        if (FindTemplate(window_, mark, region, p)) {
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
        ScopedBitmap area(CaptureRegion(window_, search));
        bool any = false;
        ScopedBitmap mask(MaskColour(area.Get(), kShooterBody, 0x000000, kShooterBodyTolerance, any));
        bounds = NonBlackBounds(mask.Get());
    }
    if (bounds == Rect{-1, -1, -1, -1}) return 0;

    Point& shooter = Records().board.shooter;
    shooter = Point{search.left + bounds.left + (bounds.right - bounds.left) / 2,
                    search.top + bounds.top + (bounds.bottom - bounds.top) / 2};
    const Rect probe{shooter.x - kShooterBallReach, shooter.y - kShooterBallReach, shooter.x + kShooterBallReach,
                     shooter.y + kShooterBallReach};
    for (int i = 1; i <= kBallColourCount; ++i) {
        if (CountColour(window_, BallColour(i).value, probe, kShooterBallTolerance) > 0) return i;
    }
    return 0;
}

void GameScreen::CollectPoints(int a) {
    BoardSnapshot& board = Records().board;
    board.targets.clear();
    board.obstacles.clear();
    if (a == 0) return;

    ScopedBitmap playfield(CaptureRegion(window_, Records().playfield));
    auto addColour = [&](int index, PointList& list) {
        bool any = false;
        const BallColourInfo colour = BallColour(index);
        ScopedBitmap mask(MaskColour(playfield.Get(), colour.value, 0x000000, colour.tolerance, any));
        AddMaskPoints(mask.Get(), list);
    };
    constexpr int kAllRounder = 7;  // a ball of this colour can hit every other colour
    constexpr int kWildcard = 10;   // balls every shooter except kAllRounder can hit
    if (a != kAllRounder) {
        addColour(a, board.targets);
        addColour(kWildcard, board.targets);
    }
    for (int i = 1; i <= 9; ++i) {
        if (i == a) continue;
        addColour(i, a == kAllRounder ? board.targets : board.obstacles);
    }
}

void GameScreen::AddMaskPoints(BitmapId mask, PointList& list) {
    CxImage picture;
    if (!picture.FromBitmap(mask)) return;
    const Point a = anchor_;
    const Rect excluded = Offset(a, 335, -326, 499, -204);
    const Rect armBottom = Offset(a, 146, -96, 402, 21);
    const Rect armLeft = Offset(a, 21, -216, 146, 21);
    const Rect armTop = Offset(a, 20, -298, 272, -216);
    const Rect armRight = Offset(a, 272, -298, 429, -96);
    const bool shifted = Reader().shiftedReading;
    const Rect& field = Records().playfield;
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up; y counts from the top.
        const uint8_t* row = picture.Rows(height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + 3 * x;
            if (px[0] == 0 && px[1] == 0 && px[2] == 0) continue;
            const Point q{field.left + x, field.top + y};
            if (Inside(q, excluded)) continue;
            if (!shifted) {
                list.push_back(q);
            } else if (Inside(q, armBottom)) {
                list.push_back({q.x - kRingStep, q.y});
            } else if (Inside(q, armLeft)) {
                list.push_back({q.x, q.y - kRingStep});
            } else if (Inside(q, armTop)) {
                list.push_back({q.x + kRingStep, q.y});
            } else if (Inside(q, armRight)) {
                list.push_back({q.x, q.y + kRingStep});
            }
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
