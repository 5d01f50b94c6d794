#include "screen/look_learner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/file_io.h"
#include "screen/capture.h"
#include "screen/board_reader.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"
#include "screen/template_match.h"

namespace tw {
namespace {

// How far the shooter's body may lie from where the anchor puts it: its
// centre is the middle of the pixels of its colour, which the ball in it
// and the smoothing at another display scale move by a few pixels; a spot
// of the frame beside the corner moves it by that spot's distance.
constexpr int32_t kShooterSlack = 6;
// Ball-coloured pixels the playfield must hold: a couple of balls.
constexpr std::size_t kMinBallPixels = 600;

// Bytes per 24-bit row, rounded up to a multiple of four as bitmap rows are padded: width 11 needs
// 33 bytes and takes 36.
std::size_t Stride(int32_t width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

// The row copies below rely on this check for their bounds. The sizes are tested before Stride is
// called, since its cast would turn a negative width into a huge number.
bool IsWhole24Bit(const BitmapBits& bits) {
    return bits.bitsPerPixel == 24 && bits.width > 0 && bits.height > 0 &&
           bits.rows.size() >= Stride(bits.width) * static_cast<std::size_t>(bits.height);
}

// The picture as the matcher reads it.
bool ToImage(const BitmapBits& bits, CxImage& image) { return IsWhole24Bit(bits) && image.FromBits(bits); }

// Edges are inclusive, so a piece that touches the region's border still counts as inside.
bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Where(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

std::string LookElementName(int number) {
    const ElementTemplate* t = TemplateOf(number);
    return t != nullptr ? std::string(t->name) : "template " + std::to_string(number);
}

BitmapBits CaptureForLearning(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const DisplayScale& scale) {
    BitmapBits bits;
    const Frame frame = ResampleFrame(CaptureFrame(windows, bitmaps, window), scale);
    const CxImage* picture = frame.Pixels();
    if (picture == nullptr) return {};
    bits = picture->ToBits();
    if (!IsWhole24Bit(bits)) return {};
    return bits;
}

LookLearner::LookLearner(LookBitmaps& look) : look_(look) {
    for (const int number : LookTemplateNumbers()) {
        CxImage picture;
        if (!picture.FromBitmapResource(look_, number) || picture.Width() <= 0 || picture.Height() <= 0) continue;
        elements_.push_back({number, LookElementName(number), picture.Width(), picture.Height()});
    }
}

// The pointer stays good as long as the learner does, since elements_ is filled only in the
// constructor.
const LookElement* LookLearner::Element(int number) const {
    for (const LookElement& e : elements_) {
        if (e.number == number) return &e;
    }
    return nullptr;
}

bool LookLearner::UseCapture(BitmapBits capture, bool smoothed) {
    if (!IsWhole24Bit(capture)) return false;
    capture_ = std::move(capture);
    smoothed_ = smoothed;
    const auto corner = learned_.find(res::kFrameCorner);
    if (corner != learned_.end()) {
        Point found;
        hasAnchor_ = FindFirst(corner->second, res::kFrameCorner, found);
        if (hasAnchor_) anchor_ = found;
    }
    if (hasAnchor_) NoteAnchorFit();
    const BitmapBits lookCorner = Picture(res::kFrameCorner);
    lookCornerFound_ = !lookCorner.rows.empty() && FindFirst(lookCorner, res::kFrameCorner, lookCorner_);
    return true;
}

AnchorCheck LookLearner::CheckAnchor() const {
    AnchorCheck check;
    if (!hasAnchor_ || !IsWhole24Bit(capture_)) return check;
    TemplateSet templates(look_);
    BoardReader reader(templates);
    reader.Calibrate(anchor_);
    check.shooterExpected = reader.Current().board.shooter;
    FrameMemory memory;
    memory.pixels = std::make_unique<CxImage>();
    if (!memory.pixels->FromBits(capture_)) return check;
    const Frame frame(look_, 0, Rect{0, 0, capture_.width, capture_.height},
                      Rect{0, 0, capture_.width - 1, capture_.height - 1}, std::move(memory));
    check.shooterColour = reader.ReadShooter(frame, anchor_);
    const Point found = reader.Current().board.shooter;
    if (check.shooterColour == 0 && found == check.shooterExpected) {
        // No shooter body in its search region, or one without a ball (the
        // results panel, the lobby): nothing to judge the anchor by.
        return check;
    }
    check.shooterFound = found;
    check.expectedCorner = {anchor_.x + found.x - check.shooterExpected.x, anchor_.y + found.y - check.shooterExpected.y};
    reader.CollectPoints(frame, anchor_, check.shooterColour);
    check.ballPixels = reader.Current().board.targets.size() + reader.Current().board.obstacles.size();
    const bool inPlace = std::abs(found.x - check.shooterExpected.x) <= kShooterSlack &&
                         std::abs(found.y - check.shooterExpected.y) <= kShooterSlack;
    if (inPlace && check.shooterColour == 0) {
        // The shooter in place without a ball: between two shots, nothing to judge by.
        check.fit = AnchorFit::NoGameInPlay;
        return check;
    }
    check.fit = inPlace && check.ballPixels >= kMinBallPixels ? AnchorFit::Fits : AnchorFit::Misfit;
    return check;
}

void LookLearner::NoteAnchorFit() {
    const AnchorCheck check = CheckAnchor();
    if (check.fit == AnchorFit::NoGameInPlay) return;
    anchorChecked_ = true;
    anchorFits_ = check.fit == AnchorFit::Fits;
    lastCheck_ = check;
}

bool LookLearner::ExpectedCorner(Point& corner) const {
    if (anchorChecked_ && !anchorFits_ && lastCheck_.shooterFound != lastCheck_.shooterExpected) {
        corner = lastCheck_.expectedCorner;
        return true;
    }
    if (hasAnchor_ || !lookCornerFound_) return false;
    corner = lookCorner_;
    return true;
}

std::string AnchorCheckMessage(const AnchorCheck& check, Point anchor) {
    const std::string corner = "The frame corner at " + std::to_string(anchor.x) + "," + std::to_string(anchor.y);
    switch (check.fit) {
        case AnchorFit::Fits: return {};
        case AnchorFit::NoGameInPlay:
            return "Not checked yet: show the game while it is played (a ball in the shooter), press Take a fresh "
                   "capture, then Save.";
        case AnchorFit::Misfit: break;
    }
    const int32_t dx = check.shooterFound.x - check.shooterExpected.x;
    const int32_t dy = check.shooterFound.y - check.shooterExpected.y;
    if (std::abs(dx) > kShooterSlack || std::abs(dy) > kShooterSlack) {
        std::string away;
        if (dx != 0) away = std::to_string(std::abs(dx)) + " px " + (dx < 0 ? "left of" : "right of");
        if (dx != 0 && dy != 0) away += " and ";
        if (dy != 0) away += std::to_string(std::abs(dy)) + " px " + (dy < 0 ? "above" : "below");
        return corner + " does not fit the game: the shooter is " + away +
               " where it puts it. That spot is not the corner: click the corner at about " +
               std::to_string(check.expectedCorner.x) + "," + std::to_string(check.expectedCorner.y) +
               " (the red cross).";
    }
    if (check.shooterColour == 0) return corner + " does not fit the game: the shooter holds no ball of a known colour.";
    return corner + " does not fit the game: the playfield it puts over the board holds no balls.";
}

bool LookLearner::Cut(Point click, int32_t width, int32_t height, BitmapBits& out) const {
    const int32_t left = click.x - width / 2;
    const int32_t top = click.y - height / 2;
    CxImage from;
    CxImage cut;
    if (!IsWhole24Bit(capture_) || left < 0 || top < 0 || left + width > capture_.width ||
        top + height > capture_.height || !from.FromBits(capture_) ||
        cut.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24, CxImage::kTypeNone) == nullptr) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = cut.RowFromTop(y);
        std::memcpy(row, from.RowFromTop(top + y) + static_cast<std::size_t>(left) * 3, bytes);
        std::memset(row + bytes, 0, cut.RowStride() - bytes);
    }
    out = cut.ToBits();
    return true;
}

bool LookLearner::FindFirst(const BitmapBits& picture, int number, Point& centre) const {
    CxImage area;
    CxImage templ;
    if (!ToImage(capture_, area) || !ToImage(picture, templ)) return false;
    return MatchFrameTemplateIn(RowsOf(area), RowsOf(templ), number, TemplateTolerance(res::kFrameCorner), smoothed_,
                                centre);
}

bool LookLearner::LearnFrameCorner(Point click, std::string& message) {
    const LookElement* corner = Element(res::kFrameCorner);
    if (capture_.rows.empty()) {
        message = "No picture of the game yet: take a capture first.";
        return false;
    }
    BitmapBits cut;
    if (corner == nullptr || !Cut(click, corner->width, corner->height, cut)) {
        message = "Too near the edge of the picture: click the middle of the game's frame.";
        return false;
    }
    Point first;
    if (!FindFirst(cut, res::kFrameCorner, first)) {
        // Cannot happen for a picture cut from the capture itself, but a
        // matcher that says so is believed.
        message = "The piece of frame at " + Where(click) + " is not found again; click another spot of the frame.";
        return false;
    }
    if (first != click) {
        message = "The piece of frame at " + Where(click) + " is also found at " + Where(first) +
                  ": it is not unique. Click a spot of the frame that looks unlike the rest of the window.";
        return false;
    }
    // A corner that does not fit a game in play is refused at once; on a
    // capture without one the check waits for a later capture.
    const bool hadAnchor = hasAnchor_;
    const Point oldAnchor = anchor_;
    hasAnchor_ = true;
    anchor_ = click;
    const AnchorCheck check = CheckAnchor();
    if (check.fit == AnchorFit::Misfit) {
        hasAnchor_ = hadAnchor;
        anchor_ = oldAnchor;
        anchorChecked_ = true;
        anchorFits_ = false;
        lastCheck_ = check;
        message = AnchorCheckMessage(check, click);
        return false;
    }
    learned_[res::kFrameCorner] = std::move(cut);
    anchorChecked_ = check.fit == AnchorFit::Fits;
    anchorFits_ = anchorChecked_;
    lastCheck_ = check;
    message = "Frame corner learned at " + Where(click) +
              ". Check that the drawn regions sit on the game, then learn the other elements.";
    if (!anchorChecked_) {
        message += " Before Save, take a capture while the game is played: the corner is checked on it.";
    }
    return true;
}

LearnRegions LookLearner::Regions() const {
    LearnRegions regions;
    if (!hasAnchor_) return regions;
    const RegionTable all = BoardReader::CalibratedRegions(anchor_);
    // Only the rows an element is searched in, and the colour zone, which
    // shows where the board is read.
    for (const ScreenElement& element : ScreenElements()) {
        if (IsSearched(element)) regions.rows.rows[element.id] = all.rows[element.id];
    }
    regions.playfield = BoardReader::PlayfieldAt(anchor_);
    regions.sideBarMarks = BoardReader::SideBarMarkSearchAt(anchor_);
    return regions;
}

Rect LookLearner::RegionOf(int number) const {
    if (!hasAnchor_) return Rect{};
    const ElementTemplate* t = TemplateOf(number);
    const ScreenElement* element = t != nullptr ? ElementById(t->element) : nullptr;
    if (element == nullptr || !element->hasRegion) return Rect{};
    return element->region.At(anchor_);
}

bool LookLearner::LearnElement(int number, Point click, std::string& message) {
    // The corner takes its own path because it sets the anchor that the other elements need.
    if (number == res::kFrameCorner) return LearnFrameCorner(click, message);
    const LookElement* element = Element(number);
    if (element == nullptr) {
        message = "Not an element of a look: " + std::to_string(number) + ".";
        return false;
    }
    if (!hasAnchor_) {
        message = "Learn the frame corner first: the " + element->name + " is checked against the regions it gives.";
        return false;
    }
    BitmapBits cut;
    if (!Cut(click, element->width, element->height, cut)) {
        message = "The " + element->name + " at " + Where(click) + " does not fit in the picture.";
        return false;
    }
    const Rect region = RegionOf(number);
    // Must halve as Cut does, so that the rectangle checked is exactly the pixels cut. The right
    // and bottom edges are inclusive: a 40 x 20 element clicked at 200,100 spans 180 to 219 and 90
    // to 109, and a region ending at x 218 refuses it.
    const int32_t left = click.x - element->width / 2;
    const int32_t top = click.y - element->height / 2;
    const Rect taken{left, top, left + element->width - 1, top + element->height - 1};
    if (!Encloses(region, taken)) {
        message = "The " + element->name + " at " + Where(click) +
                  " is outside its region (the yellow rectangle): show it in the game, take a new capture, then "
                  "click its centre.";
        return false;
    }
    // Learning an element again replaces its earlier picture.
    learned_[number] = std::move(cut);
    message = "The " + element->name + " learned.";
    return true;
}

BitmapBits LookLearner::Picture(int number) const {
    const auto learned = learned_.find(number);
    if (learned != learned_.end()) return learned->second;
    CxImage picture;
    if (!picture.FromBitmapResource(look_, number)) return {};
    return picture.ToBits();
}

bool LookLearner::Save(const std::string& folder, std::string& message) const {
    if (learned_.empty()) {
        message = "Nothing learned yet: nothing to save.";
        return false;
    }
    if (!AnchorFits()) {
        message = anchorChecked_ ? AnchorCheckMessage(lastCheck_, anchor_)
                                 : "The frame corner is not checked yet: show the game while it is played (a ball in "
                                   "the shooter), press Take a fresh capture, then Save.";
        return false;
    }
    std::map<int, BitmapBits> pictures = look_.Pictures();
    for (const auto& [number, bits] : learned_) pictures[number] = bits;

    const bool slashes = folder.find('\\') == std::string::npos && folder.find('/') != std::string::npos;
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += slashes ? '/' : '\\';
    if (!EnsureFolder(base)) {
        message = "Cannot make the folder " + folder + ".";
        return false;
    }
    for (const auto& [number, bits] : pictures) {
        const std::string path = base + std::to_string(number) + ".bmp";
        CxImage picture;
        std::string failure = "no picture";
        if (picture.FromBits(bits)) {
            if (picture.SaveAs(path, CxImage::kTypeBmp)) continue;
            // A file that cannot be opened leaves no text of the picture's own.
            failure = *picture.LastError() != '\0' ? picture.LastError() : "the file cannot be opened";
        }
        message = "Cannot write " + path + " (" + failure + ").";
        return false;
    }
    message = "Saved " + std::to_string(pictures.size()) + (pictures.size() == 1 ? " picture" : " pictures") +
              " into " + folder + ".";
    return true;
}

}  // namespace tw
