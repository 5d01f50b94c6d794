// One rectangle of a frame, read once so that several searches in the same
// rectangle share it: the frame's own rows where the rectangle lies inside
// the captured part (nothing copied), otherwise a cut of it. The frame must
// outlive the region picture and keep its capture meanwhile.
#pragma once

#include <cstdint>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"

namespace tw {

class RegionPicture {
public:
    // The inclusive rectangle `rect` of the frame. An empty rectangle or an
    // unreadable cut gives an empty picture, in which nothing is ever found.
    RegionPicture(const Frame& frame, const Rect& rect);
    RegionPicture(const RegionPicture&) = delete;
    RegionPicture& operator=(const RegionPicture&) = delete;

    // The rectangle as a picture of its own (cut on first use when the rows
    // are the frame's).
    const CxImage& Picture() const;
    // Its 24-bit rows, top first: the frame's own where the rectangle lies
    // in the captured part, else the cut's; empty when nothing could be read.
    const PixelRows& Rows() const { return rows_; }

    // What FindTemplate(frame, resourceId, rect, tolerance, found) answers.
    // On a smoothed frame `maxShift` tolerates a colour drift not yet known
    // (MatchTemplateSmoothedIn); the tolerance covers it at 100 %.
    bool FindTemplate(int resourceId, int32_t tolerance, Point& found, int32_t maxShift = 0) const;
    // The same with the template's picture already read (a TemplateSet's).
    bool FindTemplate(const CxImage& templ, int resourceId, int32_t tolerance, Point& found,
                      int32_t maxShift = 0) const;
    // What CountColour(frame, colour, rect, tolerance) answers.
    int32_t CountColour(ColourRef colour, int32_t tolerance) const;

private:
    const Frame& frame_;
    Rect rect_;
    bool smoothed_;  // cut from a frame resampled from another display scale
    // The 24-bit rows searched: the frame's, or picture_'s. Empty when the
    // cut has a palette; picture_ is searched then.
    PixelRows rows_;
    mutable CxImage picture_;
    mutable bool cut_ = false;
};

}  // namespace tw
