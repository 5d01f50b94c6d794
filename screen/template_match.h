// Finding a small template bitmap inside a larger bitmap.
#pragma once

#include "base/geometry.h"
#include "platform/desktop.h"

namespace tw {

class CxImage;

// Searches `templ` in `area`: candidate top-left positions row by row from
// the top, each row from the left; the first position where every template
// pixel matches wins. 24-bit pixels match within the process-wide colour
// tolerance (each channel); when either picture has a palette the colours
// must be equal. On success `centre` is the match's centre in area pixels
// (halves rounded towards zero); otherwise it is left alone. A template larger
// than the area, or an unreadable bitmap, is never found.
bool MatchTemplate(BitmapId area, BitmapId templ, Point& centre);

// The same search on pictures already in memory.
bool MatchTemplateIn(const CxImage& area, const CxImage& templ, Point& centre);

// Searches template resource `resourceId` in the inclusive rectangle `rect` of
// `window` (see CaptureRegion). On success `found` is the match's centre in
// the rectangle's frame (game-window pixels); otherwise it is left alone.
bool FindTemplate(WindowId window, int resourceId, const Rect& rect, Point& found);

}  // namespace tw
