// The "Learn the game's look…" dialog without its window: which element the
// next click learns, what the dialog says, and where the capture and the
// magnifier sit in their boxes. The window (ui/win32/learn_look_dlg.h) shows
// this and passes clicks in; a probe that drives the dialog computes its
// clicks with the same geometry.
//
// The capture is drawn scaled to fit its box, where one screen pixel may
// cover several capture pixels; a click there aims the magnifier (a square
// of kMagnifierCells capture pixels around the aim, each cell several screen
// pixels wide), and a click on a magnifier cell learns at exactly that
// capture pixel. Box and capture points are pixels with (0, 0) top-left.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "screen/look_learner.h"

namespace tw {

// The capture as drawn in its box: `scale` box pixels per capture pixel
// (at most 1), centred.
struct PictureFit {
    double scale = 1.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;   // drawn size
    int32_t height = 0;
};
PictureFit FitPicture(int32_t captureWidth, int32_t captureHeight, int32_t boxWidth, int32_t boxHeight);
// The capture pixel under a box point; false outside the drawn picture.
bool BoxToCapture(const PictureFit& fit, Point box, Point& capture);
// The box point at the centre of a capture pixel.
Point CaptureToBox(const PictureFit& fit, Point capture);

// An odd number, so that the aim is the middle cell.
constexpr int32_t kMagnifierCells = 15;
struct MagnifierFit {
    int32_t zoom = 1;  // box pixels per capture pixel
    int32_t left = 0;
    int32_t top = 0;
};
MagnifierFit FitMagnifier(int32_t boxWidth, int32_t boxHeight);
// The capture pixel of the magnifier cell under a box point, with the
// magnifier aimed at `aim`; false outside the cells.
bool MagnifierToCapture(const MagnifierFit& fit, Point aim, Point box, Point& capture);
// The box point at the centre of the cell showing `capture` (which must be
// within kMagnifierCells / 2 of the aim).
Point CaptureToMagnifier(const MagnifierFit& fit, Point aim, Point capture);

// The hint beside an element still to learn.
constexpr const char* kShowThenClickHint = "show it in the game, then click its centre";

class LearnLookModel {
public:
    explicit LearnLookModel(LookBitmaps& look);

    LookLearner& Learner() { return learner_; }
    const LookLearner& Learner() const { return learner_; }

    // A fresh capture; false (and the old one kept) when it is empty.
    bool NewCapture(BitmapBits capture, bool smoothed);

    // The element the next learning click is for: the frame corner until it
    // is learned, then the first one not learned, or whichever the player
    // picks.
    int Selected() const { return selected_; }
    void Select(int number);

    // Where the magnifier looks (capture pixels); the middle of the capture
    // until the player aims it.
    Point Aim() const { return aim_; }
    void AimAt(Point capture);

    // Learns the selected element at `capture`; on success moves on to the
    // next element still to learn.
    bool LearnAt(Point capture);

    // What the dialog says under the picture.
    const std::string& Message() const { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    // One line of the checklist: "OK button: learned", "…: built-in — show
    // it in the game, then click its centre".
    std::string ChecklistLine(const LookElement& element) const;

private:
    void SelectNextToLearn();

    LookBitmaps& look_;
    LookLearner learner_;
    int selected_ = 0;
    Point aim_{0, 0};
    std::string message_;
};

}  // namespace tw
