// Finding a small template bitmap inside a larger bitmap.
#pragma once

#include "base/geometry.h"
#include "base/desktop_types.h"
#include "platform/bitmap_port.h"

namespace tw {

class CxImage;
class Frame;
struct PixelRows;

// Searches `templ` in `area`: candidate top-left positions row by row from
// the top, each row from the left; the first position where every template
// pixel matches wins. 24-bit pixels match within `tolerance` (each
// channel); when either picture has a palette the colours
// must be equal. On success `centre` is the match's centre in area pixels
// (halves rounded towards zero); otherwise it is left alone. A template larger
// than the area, or an unreadable bitmap, is never found.
bool MatchTemplate(BitmapPort& bitmaps, BitmapId area, BitmapId templ, int32_t tolerance, Point& centre);

// The same search on pictures already in memory: a whole picture, or rows
// of 24-bit pixels (a palette template is then never found).
bool MatchTemplateIn(const CxImage& area, const CxImage& templ, int32_t tolerance, Point& centre);
bool MatchTemplateIn(const PixelRows& area, const CxImage& templ, int32_t tolerance, Point& centre);

// The search for a frame resampled from another display scale, whose edges
// are smoothed so that no exact or tolerance match can be relied on: the
// candidate whose mean difference per channel is smallest wins, if that mean
// is at most `meanLimit`. Ties go to the first candidate in search order.
// `mean` (when given) receives the winner's mean difference. With
// `maxShift`, a colour drift not yet known is tolerated: each channel of a
// candidate is compared shifted by its mean's difference from the
// template's, up to maxShift levels.
bool MatchTemplateSmoothedIn(const CxImage& area, const CxImage& templ, double meanLimit, Point& centre,
                             double* mean = nullptr, int32_t maxShift = 0);
bool MatchTemplateSmoothedIn(const PixelRows& area, const CxImage& templ, double meanLimit, Point& centre,
                             double* mean = nullptr, int32_t maxShift = 0);

// The search FindTemplate makes for resource `resourceId` in a picture cut
// from a frame: MatchTemplateIn within `tolerance`, or on a `smoothed` frame
// (resampled from another display scale) MatchTemplateSmoothedIn with the
// template's limit (SmoothedMeanLimit, screen/screen_elements.h).
bool MatchFrameTemplateIn(const CxImage& area, const CxImage& templ, int resourceId, int32_t tolerance, bool smoothed,
                          Point& centre);
bool MatchFrameTemplateIn(const PixelRows& area, const CxImage& templ, int resourceId, int32_t tolerance, bool smoothed,
                          Point& centre);

// Searches template resource `resourceId` in the inclusive rectangle `rect` of
// the frame (see Frame::Cut) within `tolerance`. On success `found` is the
// match's centre in game-window pixels; otherwise it is left alone. On a
// frame resampled from another display scale the smoothed search is used.
bool FindTemplate(const Frame& frame, int resourceId, const Rect& rect, int32_t tolerance, Point& found);

}  // namespace tw
