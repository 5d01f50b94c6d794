// One rectangle of the window capture, cut and read into memory once so that
// several searches in the same rectangle share a single copy.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/desktop.h"
#include "screen/cximage.h"

namespace tw {

class RegionPicture {
public:
    // Cuts the inclusive rectangle `rect` of `window` with CaptureRegion and
    // reads it. An empty rectangle or an unreadable cut gives an empty
    // picture, in which nothing is ever found.
    RegionPicture(WindowId window, const Rect& rect);
    virtual ~RegionPicture() = default;
    RegionPicture(const RegionPicture&) = delete;
    RegionPicture& operator=(const RegionPicture&) = delete;

    const Rect& Frame() const { return frame_; }
    const CxImage& Picture() const { return picture_; }

    // What FindTemplate(window, resourceId, rect, found) answers.
    bool FindTemplate(int resourceId, Point& found) const;
    // What CountColour(window, colour, rect, tolerance) answers.
    int32_t CountColour(ColourRef colour, int32_t tolerance) const;

private:
    Rect frame_;
    CxImage picture_;
};

}  // namespace tw
