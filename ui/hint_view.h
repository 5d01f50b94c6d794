// What the hint view shows and when: the game board thumbnail or the picture
// of the button to press, and one blinking marker on the next suggested
// action. Window-free, so its rules can be tested natively; the Win32 view
// (PellixDisplay) supplies a HintCanvas that draws with the skin's bitmaps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "screen/actions.h"
#include "screen/reading.h"

namespace tw {

// Drawing operations of one paint, in view pixels.
class HintCanvas {
public:
    virtual ~HintCanvas() = default;
    // The part of the skin under the view.
    virtual void DrawBackground() = 0;
    // Position picture p, white-transparent, unscaled.
    virtual void DrawPositionPicture(int position, Point topLeft) = 0;
    // The playfield picture, white-transparent, stretched to the size.
    virtual void DrawThumbnail(Point topLeft, int32_t width, int32_t height) = 0;
    // The 23 x 23 marker image, white-transparent.
    virtual void DrawMarker(Point topLeft) = 0;
};

// Where the thumbnail sits and how large it may get.
constexpr Point kThumbnailOrigin{1, 6};
constexpr int32_t kThumbnailMaxWidth = 210;
constexpr int32_t kThumbnailMaxHeight = 160;
constexpr int32_t kMarkerHalfSize = 12;

// Size the playfield picture is drawn at.
void ThumbnailSize(const Rect& playfield, int32_t& width, int32_t& height);

// View point of each state position / action code.
Point PositionPoint(int position);

// What one paint put into the view, for those who cannot see it (the
// accessible value of the view).
struct HintShown {
    enum class Content { Nothing, Thumbnail, ButtonPicture };
    Content content = Content::Nothing;
    int picture = -1;           // state position of the button picture
    bool markerDrawn = false;
    Point marker{-1, -1};       // the point the marker marks, view pixels
    friend bool operator==(const HintShown&, const HintShown&) = default;
};

// The view's content in words, e.g. "board, hint at 105, 80", "OK button",
// "empty".
std::string DescribeHint(const HintShown& shown);

// What of a reading a paint shows (the pictures by their bitmaps and the
// playfield picture's version): a reading that looks like the last one needs
// no repaint.
struct HintLook {
    StateString state;
    bool gameAreaFound = false;
    Rect playfield{};
    uint64_t playfieldVersion = 0;
    std::array<const CxImage*, kStatePositions> pictures{};
    friend bool operator==(const HintLook&, const HintLook&) = default;
};

HintLook LookOf(const Reading& reading);

class HintView {
public:
    HintView() = default;

    void SetStateText(const StateString& state) { stateText_ = state; }
    // Takes a new reading's look (its state text included). True when the
    // view must repaint: the look changed, or a marker is up or still to be
    // drawn (it blinks, expires, or must be wiped).
    bool ShowReading(const HintLook& look);
    // Sets the marker for the first code of the list (aim point scaled into
    // the thumbnail for a shot, the position point for a button).
    void ShowActions(const ActionList& actions, Point aim, const Rect& playfield);
    // One paint. `alwaysHint` is the setting; `gameAreaFound` whether the
    // thumbnail may be drawn.
    void Paint(HintCanvas& canvas, bool alwaysHint, bool gameAreaFound, const Rect& playfield);

    Point Marker() const { return marker_; }
    bool BlinkPhase() const { return blinkPhase_; }
    int32_t PaintCounter() const { return paintCounter_; }
    // What the last paint drew (nothing before the first).
    const HintShown& Shown() const { return shown_; }

private:
    StateString stateText_;
    Point marker_{-1, -1};
    bool blinkPhase_ = false;
    int32_t paintCounter_ = 0;
    Point lastMarker_{0, 0};
    HintShown shown_;
    HintLook look_;
};

}  // namespace tw
