#include "screen/region_picture.h"

#include "screen/capture.h"
#include "screen/colour_scan.h"
#include "screen/scoped_bitmap.h"
#include "screen/template_match.h"

namespace tw {

RegionPicture::RegionPicture(WindowId window, const Rect& rect) : frame_(rect) {
    const ScopedBitmap cut(CaptureRegion(window, rect));
    picture_.FromBitmap(cut.Get());
}

bool RegionPicture::FindTemplate(int resourceId, Point& found) const {
    CxImage templ;
    {
        const ScopedBitmap loaded(LoadTemplate(resourceId));
        templ.FromBitmap(loaded.Get());
    }
    Point centre;
    if (!MatchTemplateIn(picture_, templ, centre)) return false;
    found = Point{frame_.left + centre.x, frame_.top + centre.y};
    return true;
}

int32_t RegionPicture::CountColour(ColourRef colour, int32_t tolerance) const {
    return CountColourIn(picture_, colour, tolerance);
}

}  // namespace tw
