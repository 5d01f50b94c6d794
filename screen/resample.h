// Undoing the display scale: a capture of the game at scale s becomes a
// 100 % picture (area averaging) before anything reads it, so every offset,
// colour and table of the reading applies unchanged. At 100 % the frame is
// not touched. Main thread only, like the frames it makes.
#pragma once

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/display_scale.h"

namespace tw {

class CxImage;

// Makes `into` the 100 % pixels `out` (inclusive rectangle, 100 %
// coordinates) of the 24-bit capture `source`: each the area-weighted mean of
// the capture pixels its span covers. Capture pixels outside `source` count
// as black. False (and `into` untouched) for a palette picture or an empty
// rectangle.
bool ResamplePicture(const CxImage& source, const DisplayScale& scale, const Rect& out, CxImage& into);

// The frame as a 100 % picture of the whole window, carrying `scale` so that
// matching knows its pixels are smoothed. A native scale gives the frame
// itself back.
Frame ResampleFrame(Frame captured, const DisplayScale& scale);

// The 100 % picture of `part` (100 % window pixels, inclusive, cut to the
// window) from `captured`, a capture at native scale that holds the capture
// pixels under it; the frame's part is in 100 % pixels and it carries
// `scale`.
Frame ResamplePart(const Frame& captured, const DisplayScale& scale, const Rect& part);

// Captures only what the reading needs of `part` (100 % window pixels,
// inclusive) of the window shown at `scale`: the capture pixels under it and
// a margin for the averaging, resampled to 100 %. At a native scale exactly
// CaptureFrame(windows, bitmaps, window, part, previous), which reads into
// the memory `previous` was read into; otherwise `previous` is released
// before the capture.
Frame CaptureFrameAtScale(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part,
                          const DisplayScale& scale, Frame&& previous);

// The 100 % pixels (inclusive) whose capture spans lie wholly inside the
// inclusive capture rectangle `capture`: what a capture of it resamples
// exactly as a capture of the whole window would.
Rect WholePixelsIn(const Rect& capture, const DisplayScale& scale);

// Of the inclusive rectangle `capture` (capture pixels) of the frame, a
// 100 % picture whose pixel (0, 0) is the first whole 100 % pixel inside it;
// `origin` tells which 100 % pixel that is. The frame carries `scale`.
Frame ResampleRegion(const Frame& captured, const DisplayScale& scale, const Rect& capture, Point& origin);

}  // namespace tw
