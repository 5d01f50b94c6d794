// One rectangle of a frame, cut and read into memory once so that several
// searches in the same rectangle share a single copy.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/cximage.h"

namespace tw {

class RegionPicture {
public:
    // Cuts the inclusive rectangle `rect` of the frame and reads it. An empty
    // rectangle or an unreadable cut gives an empty picture, in which nothing
    // is ever found.
    RegionPicture(const Frame& frame, const Rect& rect);
    RegionPicture(const RegionPicture&) = delete;
    RegionPicture& operator=(const RegionPicture&) = delete;

    const CxImage& Picture() const { return picture_; }

    // What FindTemplate(frame, resourceId, rect, tolerance, found) answers.
    bool FindTemplate(int resourceId, int32_t tolerance, Point& found) const;
    // What CountColour(frame, colour, rect, tolerance) answers.
    int32_t CountColour(ColourRef colour, int32_t tolerance) const;

private:
    BitmapPort& bitmaps_;
    Rect rect_;
    bool smoothed_;  // cut from a frame resampled from another display scale
    CxImage picture_;
};

}  // namespace tw
