#include "screen/board_reader.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "screen/area_locator.h"
#include "screen/ball_colours.h"
#include "screen/colour_classes.h"
#include "screen/colour_scan.h"
#include "screen/cximage.h"
#include "screen/region_picture.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"
#include "screen/template_match.h"

namespace tw {
namespace {

// Whether two 24-bit pictures hold the same pixels (row padding aside).
bool SamePixels(const CxImage& a, const CxImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != b.BitsPerPixel() ||
        a.HasPalette() || b.HasPalette()) {
        return false;
    }
    const std::size_t bytes = 3 * static_cast<std::size_t>(a.Width());
    for (int32_t r = 0; r < a.Height(); ++r) {
        if (std::memcmp(a.Rows(r), b.Rows(r), bytes) != 0) return false;
    }
    return true;
}

constexpr ColourRef kShooterBody = 0x39413E;
constexpr int kShooterBodyTolerance = 5;
// The shooter's ball is matched within its colour's own tolerance (the ten
// colours lie at least 31 levels apart in some channel): what undoing a
// drift leaves is up to 8 levels (a gamma on a smoothed page, whose drift is
// undone as a shift; a channel the shift clamped at black).
constexpr int kShooterBallTolerance = 10;
constexpr int32_t kShooterBallReach = 20;
constexpr int32_t kRingStep = 70;
// The ring's ball slots: an 8 x 8 lattice without its 4 x 4 middle, centres
// kSlotPitch apart from the first one's (relative to the anchor).
constexpr int32_t kSlotPitch = 35;
constexpr int32_t kSlotOriginX = 77;
constexpr int32_t kSlotOriginY = -275;
constexpr int32_t kSlotColumns = 8;

bool Inside(Point p, const Rect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

Rect Offset(Point a, int32_t l, int32_t t, int32_t r, int32_t b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }

// Where a screen element is searched for the game area at anchor a: the
// table's region, or the empty row for a position without one.
Rect CalibratedRow(int position, Point a) {
    const ScreenElement* element = ElementById(position);
    if (element == nullptr || !element->hasRegion) return kUnusedRegion;
    return element->region.At(a);
}
Rect PlayfieldAt(Point a) { return Offset(a, 27, -291, 425, 17); }
Rect ShooterSearchAt(Point a) { return Offset(a, 156, -192, 273, -97); }
Rect ShooterProbeAt(Point s) {
    return {s.x - kShooterBallReach, s.y - kShooterBallReach, s.x + kShooterBallReach, s.y + kShooterBallReach};
}
Rect ResultsMarkSearchAt(Point a) { return ElementById(element::SideBarMark)->region.At(a); }
// Where an element found at p is taken to be.
Rect FoundAt(int id, Point p) { return ElementById(id)->foundRegion.At(p); }

// Everything `at` gives for any point of `points`: each of these moves with
// its point, so the corners give the extremes.
Rect Spread(const Rect& points, Rect (*at)(Point)) {
    return Union(at({points.left, points.top}), at({points.right, points.bottom}));
}
Rect Spread(const Rect& points, const Offsets& at) {
    return Union(at.At({points.left, points.top}), at.At({points.right, points.bottom}));
}

// Where a marked playfield pixel goes in a point list. The corner with the
// score display is never listed. With shifted reading the ring is drawn one
// step further on than the balls really are, so each ball moves one ring
// step clockwise along the first arm that holds its centre (bottom, left,
// top, right): a pixel of a ball slot moves with the slot's centre, so that
// a ball across the border of two arms stays one ball; any other pixel
// moves along the first arm that holds it, and one in none is dropped.
class PlayfieldPointMap {
public:
    PlayfieldPointMap(Point a, const Rect& field, bool shifted)
        : anchor_(a),
          field_(field),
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
            return true;
        }
        const Point step = Step(SlotCentreOf(q));
        if (step == kNoPoint) return false;
        out = {q.x + step.x, q.y + step.y};
        return true;
    }

private:
    // The centre of the ring slot whose cell holds q, or q itself outside
    // the ring's cells.
    Point SlotCentreOf(Point q) const {
        auto cell = [](int32_t d) {
            return static_cast<int32_t>(std::floor((d + kSlotPitch / 2.0) / kSlotPitch));
        };
        const int32_t column = cell(q.x - anchor_.x - kSlotOriginX);
        const int32_t row = cell(q.y - anchor_.y - kSlotOriginY);
        const bool onLattice = column >= 0 && column < kSlotColumns && row >= 0 && row < kSlotColumns;
        const bool middle = column >= 2 && column <= 5 && row >= 2 && row <= 5;
        if (!onLattice || middle) return q;
        return {anchor_.x + kSlotOriginX + column * kSlotPitch, anchor_.y + kSlotOriginY + row * kSlotPitch};
    }
    // One ring step at p, or kNoPoint for a point in none of the arms.
    Point Step(Point p) const {
        if (Inside(p, armBottom_)) return {-kRingStep, 0};
        if (Inside(p, armLeft_)) return {0, -kRingStep};
        if (Inside(p, armTop_)) return {kRingStep, 0};
        if (Inside(p, armRight_)) return {0, kRingStep};
        return kNoPoint;
    }

    Point anchor_;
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

BoardReader::BoardReader(TemplateSet& templates)
    : playfieldCut_(std::make_unique<CxImage>()), templates_(templates), blank_(MakeBlankStateString()) {
    for (Rect& row : reading_.regions.rows) row = kUnusedRegion;
    searched_ = reading_.regions;
}

void BoardReader::Calibrate(Point anchor) {
    searched_ = CalibratedRegions(anchor);
    reading_.regions = searched_;
    reading_.playfield = tw::PlayfieldAt(anchor);
    reading_.board.shooter = {anchor.x + 211, anchor.y - 142};
}

RegionTable BoardReader::CalibratedRegions(Point anchor) {
    RegionTable regions{};
    for (std::size_t p = 0; p < kStatePositions; ++p) regions.rows[p] = CalibratedRow(static_cast<int>(p), anchor);
    return regions;
}

Rect BoardReader::PlayfieldAt(Point anchor) { return tw::PlayfieldAt(anchor); }
Rect BoardReader::SideBarMarkSearchAt(Point anchor) { return ResultsMarkSearchAt(anchor); }

Rect BoardReader::ResultsPanelReach(const Rect& anchors) {
    const ScreenElement& mark = *ElementById(element::SideBarMark);
    return Union(Spread(anchors, ElementById(pos::ResultsPanel)->region),
                 Spread(Spread(anchors, mark.region), mark.foundRegion));
}

Rect BoardReader::ReadReach(const Rect& anchors) {
    // Only the elements the detectors look for are read (and pictured); the
    // other rows are never seen.
    Rect reach = Spread(anchors, PlayfieldAt);
    for (const ScreenElement& element : ScreenElements()) {
        if (!IsSearched(element)) continue;
        const Rect searched = Spread(anchors, element.region);
        reach = Union(reach, searched);
        if (element.reportedIn >= 0) reach = Union(reach, Spread(searched, element.foundRegion));
    }
    const Rect shooters = Spread(anchors, ShooterSearchAt);
    reach = Union(reach, Union(shooters, Spread(shooters, ShooterProbeAt)));
    const Rect marks = Spread(anchors, ResultsMarkSearchAt);
    reach = Union(reach, Union(marks, SurroundingsReach(marks)));
    return Union(reach, ResultsPanelReach(anchors));
}

void BoardReader::NoteLocation(bool frameCorner, bool leftThird) {
    reading_.leftThird = leftThird;
    if (frameCorner) reading_.gameAreaFound = true;
}

void BoardReader::StartPersistent() {
    if (persistent_.empty()) persistent_ = blank_;
}

const Reading& BoardReader::ReadNothing() {
    reading_.state = blank_;
    return reading_;
}

const Reading& BoardReader::ReadNothingNew() {
    StartPersistent();
    reading_.state = persistent_;
    return reading_;
}

const Reading& BoardReader::Read(const Frame& frame, Point anchor) {
    StartPersistent();
    if (!reading_.gameAreaFound) {
        reading_.shifted = false;
    } else {
        StateString& state = persistent_;
        for (const ScreenElement& element : ScreenElements()) {
            if (IsSearched(element)) state[static_cast<std::size_t>(element.id)] = Detect(frame, element, anchor);
        }
        reading_.shifted = state[pos::RustMarker] != 'X';
        reading_.shooterColour = ReadShooter(frame, anchor);
        CollectPoints(frame, anchor, reading_.shooterColour);
        CapturePlayfield(frame, reading_.playfield);
    }
    CapturePositionPictures(frame, persistent_);
    reading_.state = persistent_;
    return reading_;
}

char BoardReader::Detect(const Frame& frame, const ScreenElement& element, Point anchor) {
    const RegionPicture area(frame, searched_.rows[element.id]);
    if (element.colours[0] != 0) {
        for (int colour : element.colours) {
            if (colour != 0 && area.CountColour(BallColour(colour).value, element.colourTolerance) > 0) return 'X';
        }
        return '.';
    }
    Point p;
    if (FindAny(area, element.id, p)) {
        if (element.reportedIn >= 0) reading_.regions.rows[element.reportedIn] = FoundAt(element.id, p);
        return 'X';
    }
    if (element.fallback < 0) return '.';
    // Not seen itself: what stands for it is searched, and the row shows
    // where, until it is found.
    const ScreenElement& stand = *ElementById(element.fallback);
    Rect& reported = reading_.regions.rows[element.id];
    reported = stand.region.At(anchor);
    const RegionPicture around(frame, reported);
    if (!FindAny(around, stand.id, p)) return '.';
    if (stand.id == element::SideBarMark && !HasSideBarSurroundings(frame, p)) return '.';
    reading_.regions.rows[stand.reportedIn] = FoundAt(stand.id, p);
    return 'X';
}

bool BoardReader::FindAny(const RegionPicture& area, int id, Point& found) {
    for (const ElementTemplate& t : TemplatesOf(id)) {
        if (area.FindTemplate(templates_.Picture(t.resource), t.resource, t.tolerance, found)) return true;
    }
    return false;
}

int BoardReader::ReadShooter(const Frame& frame, Point anchor) {
    const Rect search = ShooterSearchAt(anchor);
    std::optional<Rect> body;
    {
        const RegionPicture area(frame, search);
        body = MatchingBounds(area.Rows(), kShooterBody, kShooterBodyTolerance);
    }
    if (!body) return 0;
    const Rect& bounds = *body;

    Point& shooter = reading_.board.shooter;
    shooter = Point{search.left + bounds.left + (bounds.right - bounds.left) / 2,
                    search.top + bounds.top + (bounds.bottom - bounds.top) / 2};
    const RegionPicture around(frame, ShooterProbeAt(shooter));
    for (int i = 1; i <= kBallColourCount; ++i) {
        if (around.CountColour(BallColour(i).value, kShooterBallTolerance) > 0) return i;
    }
    return 0;
}

void BoardReader::CollectPoints(const Frame& frame, Point anchor, int a) {
    BoardSnapshot& board = reading_.board;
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
    const RegionPicture playfield(frame, reading_.playfield);
    const PixelRows& picture = playfield.Rows();
    const PlayfieldPointMap map(anchor, reading_.playfield, reading_.shifted);
    std::array<PointList, kMaxRuns> found;
    const int32_t width = picture.Width();
    const int32_t height = picture.Empty() ? 0 : picture.Height();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            auto bits = static_cast<unsigned>(classes.Of(row + 3 * x));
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

void BoardReader::CapturePlayfield(const Frame& frame, Rect rect) {
    // An idle board keeps its picture: no new picture every cycle, and the
    // hint view sees that it need not repaint. A palette capture's picture
    // is not compared, as before.
    const bool read = frame.CutPicture(rect, *playfieldCut_) && playfieldCut_->ExpandPalette();
    const bool comparable = read && !playfieldCut_->ExactColours();
    if (comparable && playfieldComparable_ && reading_.playfieldPicture && rect == reading_.playfieldPictureRect &&
        SamePixels(*playfieldCut_, *reading_.playfieldPicture)) {
        return;
    }
    reading_.playfieldPictureRect = rect;
    reading_.playfieldPictureVersion += 1;
    playfieldComparable_ = comparable;
    if (!read) {
        reading_.playfieldPicture.reset();
        return;
    }
    // The cut becomes the picture; the old picture's block takes the next cut.
    if (!reading_.playfieldPicture) reading_.playfieldPicture = std::make_unique<CxImage>();
    std::swap(reading_.playfieldPicture, playfieldCut_);
}

void BoardReader::CapturePositionPictures(const Frame& frame, const StateString& state) {
    for (std::size_t p = 0; p < kStatePositions; ++p) {
        if (state[p] == 'X' && !reading_.positionPictures[p]) {
            auto picture = std::make_unique<CxImage>();
            if (frame.CutPicture(reading_.regions.rows[p], *picture) && picture->ExpandPalette()) {
                reading_.positionPictures[p] = std::move(picture);
            }
        }
    }
}

}  // namespace tw
