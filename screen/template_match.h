// Finding a small template inside a larger picture: one search by exact or
// tolerant comparison and one by least mean difference, both on views of
// 24-bit pictures (screen/pixel_rows.h).
#pragma once

#include "base/geometry.h"

namespace tw {

class Frame;
class PixelRows;
class TemplateSet;

// Searches `templ` in `area`: candidate top-left positions row by row from
// the top, each row from the left; the first position where every template
// pixel matches wins. Pixels match within `tolerance` (each channel); when
// either view's colours came from a palette they must be equal. On success
// `centre` is the match's centre in area pixels (halves rounded towards
// zero); otherwise it is left alone. A template larger than the area, or an
// empty view, is never found.
bool MatchTemplateIn(const PixelRows& area, const PixelRows& templ, int32_t tolerance, Point& centre);

// The search for a frame resampled from another display scale, whose edges
// are smoothed so that no exact or tolerance match can be relied on: the
// candidate whose mean difference per channel is smallest wins, if that mean
// is at most `meanLimit`. Ties go to the first candidate in search order.
// `mean` (when given) receives the winner's mean difference. With
// `maxShift`, a colour drift not yet known is tolerated: each channel of a
// candidate is compared shifted by its mean's difference from the
// template's, up to maxShift levels. Palette colours are never found so.
bool MatchTemplateSmoothedIn(const PixelRows& area, const PixelRows& templ, double meanLimit, Point& centre,
                             double* mean = nullptr, int32_t maxShift = 0);

// The search FindTemplate makes for resource `resourceId` in a rectangle of
// a frame: MatchTemplateIn within `tolerance`, or on a `smoothed` frame
// (resampled from another display scale) MatchTemplateSmoothedIn with the
// template's limit (SmoothedMeanLimit, screen/screen_elements.h).
bool MatchFrameTemplateIn(const PixelRows& area, const PixelRows& templ, int resourceId, int32_t tolerance,
                          bool smoothed, Point& centre);

// Searches template resource `resourceId` (its picture in `templates`) in the
// inclusive rectangle `rect` of the frame within `tolerance`. On success
// `found` is the match's centre in game-window pixels; otherwise it is left
// alone. On a frame resampled from another display scale the smoothed search
// is used.
bool FindTemplate(const Frame& frame, TemplateSet& templates, int resourceId, const Rect& rect, int32_t tolerance,
                  Point& found);
// The same search with the template read from the frame's bitmap port for
// this search alone: for a one-off look, where no set is at hand.
bool FindTemplate(const Frame& frame, int resourceId, const Rect& rect, int32_t tolerance, Point& found);

}  // namespace tw
