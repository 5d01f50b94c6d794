#include "screen/template_match.h"

#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/colour_tolerance.h"
#include "screen/cximage.h"
#include "screen/scoped_bitmap.h"

namespace tw {
namespace {

// Template pixel row k (from the top) against area row y + k at column x.
bool TrueColourMatchAt(const CxImage& area, const CxImage& templ, int32_t x, int32_t y,
                       int32_t tolerance) {
    const int32_t rowBytes = 3 * templ.Width();
    for (int32_t k = 0; k < templ.Height(); ++k) {
        const uint8_t* a = area.Rows(area.Height() - 1 - (y + k)) + 3 * static_cast<std::size_t>(x);
        const uint8_t* t = templ.Rows(templ.Height() - 1 - k);
        for (int32_t i = 0; i < rowBytes; ++i) {
            if (!ChannelMatches(a[i], t[i], tolerance)) return false;
        }
    }
    return true;
}

bool PaletteMatchAt(const CxImage& area, const CxImage& templ, int32_t x, int32_t y) {
    for (int32_t k = 0; k < templ.Height(); ++k) {
        const int32_t areaRow = area.Height() - 1 - (y + k);
        const int32_t templRow = templ.Height() - 1 - k;
        for (int32_t j = 0; j < templ.Width(); ++j) {
            const RgbQuad a = area.ColourAt(x + j, areaRow) & 0x00FFFFFFu;
            const RgbQuad t = templ.ColourAt(j, templRow) & 0x00FFFFFFu;
            if (a != t) return false;
        }
    }
    return true;
}

}  // namespace

bool MatchTemplate(BitmapId area, BitmapId templ, Point& centre) {
    CxImage areaImage;
    CxImage templImage;
    areaImage.FromBitmap(area);
    templImage.FromBitmap(templ);
    const int32_t width = areaImage.Width();
    const int32_t height = areaImage.Height();
    const int32_t tw = templImage.Width();
    const int32_t th = templImage.Height();
    if (width == 0 || height == 0 || tw == 0 || th == 0) return false;
    if (tw > width || th > height) return false;

    const bool anyPalette = areaImage.HasPalette() || templImage.HasPalette();
    const int32_t tolerance = ColourTolerance();
    for (int32_t y = 0; y <= height - th; ++y) {
        for (int32_t x = 0; x <= width - tw; ++x) {
            const bool match = anyPalette ? PaletteMatchAt(areaImage, templImage, x, y)
                                          : TrueColourMatchAt(areaImage, templImage, x, y, tolerance);
            if (match) {
                centre = Point{x + tw / 2, y + th / 2};
                return true;
            }
        }
    }
    return false;
}

bool FindTemplate(WindowId window, int resourceId, const Rect& rect, Point& found) {
    const ScopedBitmap templ(LoadTemplate(resourceId));
    const ScopedBitmap area(CaptureRegion(window, rect));
    Point centre;
    if (!MatchTemplate(area.Get(), templ.Get(), centre)) return false;
    found = Point{rect.left + centre.x, rect.top + centre.y};
    return true;
}

}  // namespace tw
