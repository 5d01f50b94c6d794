#include "ui/hint_view.h"

#include "screen/screen_elements.h"

namespace tw {

// The rectangle's right and bottom are inclusive, hence the + 1. Each side is capped on its own,
// so proportions may change: 420 x 160 becomes 210 x 160.
void ThumbnailSize(const Rect& playfield, int32_t& width, int32_t& height) {
    const int32_t w = playfield.right - playfield.left + 1;
    const int32_t h = playfield.bottom - playfield.top + 1;
    width = w <= kThumbnailMaxWidth ? w : kThumbnailMaxWidth;
    height = h <= kThumbnailMaxHeight ? h : kThumbnailMaxHeight;
}

Point PositionPoint(int p) {
    if (p >= 0 && p < pos::FirstButton) return Point{16 * ((p % 4) + 1), 16 * (p / 4) + 8};
    const ScreenElement* element = ElementById(p);
    return element != nullptr ? element->hintMarker : ScreenElement{}.hintMarker;
}

HintLook LookOf(const Reading& reading) {
    HintLook look;
    look.state = reading.state;
    look.gameAreaFound = reading.gameAreaFound;
    look.playfield = reading.playfieldPictureRect;
    look.playfieldVersion = reading.playfieldPictureVersion;
    for (std::size_t p = 0; p < kStatePositions; ++p) look.pictures[p] = reading.positionPictures[p].get();
    return look;
}

bool HintView::ShowReading(const HintLook& look) {
    stateText_ = look.state;
    const bool changed = !(look == look_);
    look_ = look;
    // An expired marker is already gone from marker_ but still on screen; shown_.markerDrawn asks
    // for the paint that wipes it.
    return changed || marker_.x >= 0 || shown_.markerDrawn;
}

void HintView::ShowActions(const ActionList& actions, Point aim, const Rect& playfield) {
    paintCounter_ = 0;
    marker_ = Point{-1, -1};
    if (!actions.empty()) {
        const int32_t code = actions.front();
        if (code == action::Shoot) {
            int32_t sw = 0;
            int32_t sh = 0;
            ThumbnailSize(playfield, sw, sh);
            const double w = playfield.right - playfield.left + 1;
            const double h = playfield.bottom - playfield.top + 1;
            // A degenerate rectangle has no scale; leave the marker off
            // rather than divide by zero.
            if (w > 0 && h > 0) {
                // The offsets 1 and 6 match kThumbnailOrigin. With a playfield 420 wide drawn at
                // 210, an aim 208 from its left edge gives 104 + 1 = 105.
                marker_.x = static_cast<int32_t>((sw / w) * (aim.x - playfield.left) + 1);
                marker_.y = static_cast<int32_t>((sh / h) * (aim.y - playfield.top) + 6);
            }
        } else if (code >= 0 && code < static_cast<int32_t>(kStatePositions)) {
            marker_ = PositionPoint(code);
        }
    }
    // A moved marker shows at the very next paint; an unchanged one keeps its blink rhythm.
    if (marker_ != lastMarker_) blinkPhase_ = false;
    lastMarker_ = marker_;
}

std::string DescribeHint(const HintShown& shown) {
    std::string text;
    switch (shown.content) {
        case HintShown::Content::Nothing:
            text = "empty";
            break;
        case HintShown::Content::Thumbnail:
            text = "board";
            break;
        case HintShown::Content::ButtonPicture:
            if (const ScreenElement* element = ElementById(shown.picture)) text = element->name;
            else text = "game button " + std::to_string(shown.picture);
            break;
    }
    if (shown.markerDrawn) {
        text += ", hint at " + std::to_string(shown.marker.x) + ", " + std::to_string(shown.marker.y);
    }
    return text;
}

void HintView::Paint(HintCanvas& canvas, bool alwaysHint, bool gameAreaFound, const Rect& playfield) {
    canvas.DrawBackground();
    shown_ = HintShown{};
    if (stateText_.empty()) return;

    int button = -1;
    for (int p = pos::FirstButton; p <= pos::LastButton; ++p) {
        if (p < static_cast<int>(stateText_.size()) && stateText_[p] == 'X') {
            button = p;
            break;
        }
    }
    if (button >= 0) {
        canvas.DrawPositionPicture(button, PositionPoint(button));
        shown_.content = HintShown::Content::ButtonPicture;
        shown_.picture = button;
    } else if (gameAreaFound) {
        int32_t sw = 0;
        int32_t sh = 0;
        ThumbnailSize(playfield, sw, sh);
        canvas.DrawThumbnail(kThumbnailOrigin, sw, sh);
        shown_.content = HintShown::Content::Thumbnail;
    }

    if (marker_.x >= 0 && marker_.y >= 0) {
        if (!(alwaysHint && blinkPhase_)) {
            canvas.DrawMarker(Point{marker_.x - kMarkerHalfSize, marker_.y - kMarkerHalfSize});
            shown_.markerDrawn = true;
            shown_.marker = marker_;
        }
        if (paintCounter_ > 5 || !alwaysHint) marker_ = Point{-1, -1};
    }
    paintCounter_ += 1;
    blinkPhase_ = !blinkPhase_;
}

}  // namespace tw
