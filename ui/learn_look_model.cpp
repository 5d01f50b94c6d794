/*
 * Converts points between the game capture, its scaled drawing and the magnifier, and keeps the
 * learning dialog's selected element, aim and message. A click on the drawing becomes a capture
 * pixel for AimAt; a click on a magnifier cell, read against that aim, becomes the pixel for
 * LearnAt. The fits depend only on the sizes passed in, so compute them again when those change.
 */
#include "ui/learn_look_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "screen/resources.h"

namespace tw {

PictureFit FitPicture(int32_t captureWidth, int32_t captureHeight, int32_t boxWidth, int32_t boxHeight) {
    PictureFit fit;
    // The fit returned here has width and height 0, so BoxToCapture rejects every point.
    if (captureWidth <= 0 || captureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return fit;
    // The tighter side decides: 1600x900 in a 400x300 box gives min(1, 0.25, 0.333) = 0.25, so
    // 400x225 with top at 37.
    fit.scale = std::min({1.0, static_cast<double>(boxWidth) / captureWidth, static_cast<double>(boxHeight) / captureHeight});
    fit.width = std::max<int32_t>(1, static_cast<int32_t>(std::floor(captureWidth * fit.scale)));
    fit.height = std::max<int32_t>(1, static_cast<int32_t>(std::floor(captureHeight * fit.scale)));
    fit.left = (boxWidth - fit.width) / 2;
    fit.top = (boxHeight - fit.height) / 2;
    return fit;
}

bool BoxToCapture(const PictureFit& fit, Point box, Point& capture) {
    const int32_t x = box.x - fit.left;
    const int32_t y = box.y - fit.top;
    if (x < 0 || y < 0 || x >= fit.width || y >= fit.height || fit.scale <= 0.0) return false;
    // Adding 0.5 takes the middle of the box pixel: at scale 0.25, x = 1 gives 1.5 / 0.25 = 6, and
    // CaptureToBox brings 6 back to 1.
    capture = Point{static_cast<int32_t>(std::floor((x + 0.5) / fit.scale)),
                    static_cast<int32_t>(std::floor((y + 0.5) / fit.scale))};
    return true;
}

Point CaptureToBox(const PictureFit& fit, Point capture) {
    return Point{fit.left + static_cast<int32_t>(std::floor((capture.x + 0.5) * fit.scale)),
                 fit.top + static_cast<int32_t>(std::floor((capture.y + 0.5) * fit.scale))};
}

MagnifierFit FitMagnifier(int32_t boxWidth, int32_t boxHeight) {
    MagnifierFit fit;
    // A whole zoom keeps the cells equal: a 200x160 box gives 160 / 15 = 10, a 150-pixel square at
    // left 25, top 5.
    fit.zoom = std::max<int32_t>(1, std::min(boxWidth, boxHeight) / kMagnifierCells);
    fit.left = (boxWidth - fit.zoom * kMagnifierCells) / 2;
    fit.top = (boxHeight - fit.zoom * kMagnifierCells) / 2;
    return fit;
}

bool MagnifierToCapture(const MagnifierFit& fit, Point aim, Point box, Point& capture) {
    const int32_t x = box.x - fit.left;
    const int32_t y = box.y - fit.top;
    const int32_t span = fit.zoom * kMagnifierCells;
    // Negative offsets must be refused before the division, which rounds towards zero and would
    // put -3 in the first cell.
    if (x < 0 || y < 0 || x >= span || y >= span) return false;
    capture = Point{aim.x - kMagnifierCells / 2 + x / fit.zoom, aim.y - kMagnifierCells / 2 + y / fit.zoom};
    return true;
}

Point CaptureToMagnifier(const MagnifierFit& fit, Point aim, Point capture) {
    return Point{fit.left + (capture.x - aim.x + kMagnifierCells / 2) * fit.zoom + fit.zoom / 2,
                 fit.top + (capture.y - aim.y + kMagnifierCells / 2) * fit.zoom + fit.zoom / 2};
}

LearnLookModel::LearnLookModel(LookBitmaps& look) : look_(look), learner_(look), selected_(res::kFrameCorner) {
    message_ = "Step 1: click the game's frame in the picture, then its exact centre in the magnifier.";
}

bool LearnLookModel::NewCapture(BitmapBits capture, bool smoothed) {
    // Must be read before UseCapture fills the rows; only a first capture centres the aim, later
    // ones keep it.
    const bool first = learner_.Capture().rows.empty();
    if (!learner_.UseCapture(std::move(capture), smoothed)) {
        message_ = "No picture of the game window: is the game open in the browser?";
        return false;
    }
    if (first) aim_ = Point{learner_.Capture().width / 2, learner_.Capture().height / 2};
    return true;
}

void LearnLookModel::Select(int number) {
    if (learner_.Element(number) != nullptr) selected_ = number;
}

void LearnLookModel::AimAt(Point capture) { aim_ = capture; }

bool LearnLookModel::LearnAt(Point capture) {
    const bool learned = learner_.LearnElement(selected_, capture, message_);
    if (learned) SelectNextToLearn();
    return learned;
}

// Searches from the start of the list, so an element passed over earlier comes up again; when all
// are learned the selection stays.
void LearnLookModel::SelectNextToLearn() {
    for (const LookElement& e : learner_.Elements()) {
        if (!learner_.IsLearned(e.number)) {
            selected_ = e.number;
            return;
        }
    }
}

std::string LearnLookModel::ChecklistLine(const LookElement& element) const {
    if (learner_.IsLearned(element.number)) return element.name + ": learned";
    const std::string now = look_.Replaces(element.number) ? "from the look in use" : "built-in";
    return element.name + ": " + now + " \xE2\x80\x94 " + kShowThenClickHint;
}

}  // namespace tw
