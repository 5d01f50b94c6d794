#include "screen/region_picture.h"

#include "screen/colour_scan.h"
#include "screen/screen_elements.h"
#include "screen/template_match.h"

namespace tw {

RegionPicture::RegionPicture(const Frame& frame, const Rect& rect)
    : frame_(frame), rect_(rect), smoothed_(!frame.Scale().IsNative()) {
    if (frame.RowsIn(rect, rows_)) return;
    Picture();
    rows_ = RowsOf(picture_);
}

const CxImage& RegionPicture::Picture() const {
    if (!cut_) {
        cut_ = true;
        // A cut of a palette capture is searched by its colours, exactly.
        if (frame_.CutPicture(rect_, picture_)) picture_.ExpandPalette();
    }
    return picture_;
}

bool RegionPicture::FindTemplate(int resourceId, int32_t tolerance, Point& found, int32_t maxShift) const {
    CxImage templ;
    if (templ.FromBitmapResource(frame_.Bitmaps(), resourceId)) templ.ExpandPalette();
    return FindTemplate(templ, resourceId, tolerance, found, maxShift);
}

bool RegionPicture::FindTemplate(const CxImage& templ, int resourceId, int32_t tolerance, Point& found,
                                 int32_t maxShift) const {
    const PixelRows pattern = RowsOf(templ);
    Point centre;
    const bool match = smoothed_ && maxShift > 0
                           ? MatchTemplateSmoothedIn(rows_, pattern, SmoothedMeanLimit(resourceId), centre, nullptr,
                                                     maxShift)
                           : MatchFrameTemplateIn(rows_, pattern, resourceId, tolerance, smoothed_, centre);
    if (!match) return false;
    found = Point{rect_.left + centre.x, rect_.top + centre.y};
    return true;
}

int32_t RegionPicture::CountColour(ColourRef colour, int32_t tolerance) const {
    return rows_.Empty() ? CountColourIn(Picture(), colour, tolerance) : CountColourIn(rows_, colour, tolerance);
}

}  // namespace tw
