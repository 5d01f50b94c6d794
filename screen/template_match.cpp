#include "screen/template_match.h"

#include <vector>

#include "screen/capture.h"
#include "screen/colour_classes.h"
#include "screen/colour_match.h"
#include "screen/cximage.h"
#include "screen/region_picture.h"
#include "screen/scoped_bitmap.h"

namespace tw {
namespace {

// Pointers to a 24-bit picture's rows, top row first.
std::vector<const uint8_t*> RowsFromTop(const CxImage& picture) {
    std::vector<const uint8_t*> rows(static_cast<std::size_t>(picture.Height()));
    for (int32_t y = 0; y < picture.Height(); ++y) {
        rows[static_cast<std::size_t>(y)] = picture.Rows(picture.Height() - 1 - y);
    }
    return rows;
}

// Template row k (from the top) against area row y + k at column x.
bool TrueColourMatchAt(const std::vector<const uint8_t*>& areaRows, const std::vector<const uint8_t*>& templRows,
                       int32_t rowBytes, int32_t x, int32_t y, int32_t tolerance) {
    const std::size_t column = 3 * static_cast<std::size_t>(x);
    for (std::size_t k = 0; k < templRows.size(); ++k) {
        const uint8_t* a = areaRows[static_cast<std::size_t>(y) + k] + column;
        const uint8_t* t = templRows[k];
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

bool MatchTemplate(BitmapPort& bitmaps, BitmapId area, BitmapId templ, int32_t tolerance, Point& centre) {
    CxImage areaImage;
    CxImage templImage;
    areaImage.FromBitmap(bitmaps, area);
    templImage.FromBitmap(bitmaps, templ);
    return MatchTemplateIn(areaImage, templImage, tolerance, centre);
}

bool MatchTemplateIn(const CxImage& areaImage, const CxImage& templImage, int32_t tolerance, Point& centre) {
    const int32_t width = areaImage.Width();
    const int32_t height = areaImage.Height();
    const int32_t tw = templImage.Width();
    const int32_t th = templImage.Height();
    if (width == 0 || height == 0 || tw == 0 || th == 0) return false;
    if (tw > width || th > height) return false;

    if (areaImage.HasPalette() || templImage.HasPalette()) {
        for (int32_t y = 0; y <= height - th; ++y) {
            for (int32_t x = 0; x <= width - tw; ++x) {
                if (PaletteMatchAt(areaImage, templImage, x, y)) {
                    centre = Point{x + tw / 2, y + th / 2};
                    return true;
                }
            }
        }
        return false;
    }

    const std::vector<const uint8_t*> areaRows = RowsFromTop(areaImage);
    const std::vector<const uint8_t*> templRows = RowsFromTop(templImage);
    const int32_t rowBytes = 3 * tw;
    // Most candidates already fail at the template's top-left pixel; a table
    // test of that pixel skips them before the full comparison.
    const uint8_t* corner = templRows[0];
    ColourClasses first;
    first.Add(static_cast<ColourRef>(corner[2]) | (static_cast<ColourRef>(corner[1]) << 8) |
                  (static_cast<ColourRef>(corner[0]) << 16),
              tolerance);
    for (int32_t y = 0; y <= height - th; ++y) {
        const uint8_t* row = areaRows[static_cast<std::size_t>(y)];
        for (int32_t x = 0; x <= width - tw; ++x) {
            if (first.Of(row + 3 * static_cast<std::size_t>(x)) == 0) continue;
            if (TrueColourMatchAt(areaRows, templRows, rowBytes, x, y, tolerance)) {
                centre = Point{x + tw / 2, y + th / 2};
                return true;
            }
        }
    }
    return false;
}

bool FindTemplate(const Frame& frame, int resourceId, const Rect& rect, int32_t tolerance, Point& found) {
    return RegionPicture(frame, rect).FindTemplate(resourceId, tolerance, found);
}

}  // namespace tw
