/*
 * Keeps one region cut from a frame and answers template and colour queries on that piece alone.
 */
#include "screen/region_picture.h"

#include "screen/colour_scan.h"
#include "screen/template_match.h"

namespace tw {

RegionPicture::RegionPicture(const Frame& frame, const Rect& rect)
    : bitmaps_(frame.Bitmaps()), rect_(rect), smoothed_(!frame.Scale().IsNative()) {
    frame.CutPicture(rect, picture_);
}

bool RegionPicture::FindTemplate(int resourceId, int32_t tolerance, Point& found) const {
    CxImage templ;
    templ.FromBitmapResource(bitmaps_, resourceId);
    Point centre;
    if (!MatchFrameTemplateIn(picture_, templ, resourceId, tolerance, smoothed_, centre)) return false;
    // The match is relative to the cut piece: (5, 7) in a region starting at (100, 200) becomes
    // (105, 207).
    found = Point{rect_.left + centre.x, rect_.top + centre.y};
    return true;
}

int32_t RegionPicture::CountColour(ColourRef colour, int32_t tolerance) const {
    return CountColourIn(picture_, colour, tolerance);
}

}  // namespace tw
