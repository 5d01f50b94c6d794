#include "screen/colour_scan.h"

#include <algorithm>
#include <climits>

#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/cximage.h"
#include "screen/non_black_bounds.h"
#include "screen/pixel_rows.h"
#include "screen/region_picture.h"

namespace tw {

int32_t CountColour(const Frame& frame, ColourRef colour, const Rect& rect, int32_t tolerance) {
    return RegionPicture(frame, rect).CountColour(colour, tolerance);
}

int32_t CountColourIn(const CxImage& image, ColourRef colour, int32_t tolerance) {
    int32_t count = 0;
    if (image.HasPalette()) {
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                if (QuadMatches(image.ColourAt(x, y), colour, tolerance)) ++count;
        return count;
    }
    return CountColourIn(RowsOf(image), colour, tolerance);
}

int32_t CountColourIn(const PixelRows& pixels, ColourRef colour, int32_t tolerance) {
    int32_t count = 0;
    if (pixels.Empty()) return 0;
    for (int32_t y = 0; y < pixels.Height(); ++y) {
        const uint8_t* pixel = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width(); ++x, pixel += 3) {
            if (PixelMatches(pixel, colour, tolerance)) ++count;
        }
    }
    return count;
}

std::optional<Rect> MatchingBounds(const PixelRows& pixels, ColourRef colour, int32_t tolerance) {
    // A palette picture's mask has no bounds, and a black colour gives an
    // all-black mask.
    if (pixels.Empty() || pixels.ExactColours() || (colour & 0x00FFFFFFu) == 0) return std::nullopt;
    return PixelBounds(pixels, [&](const uint8_t* p) { return PixelMatches(p, colour, tolerance); });
}

int32_t MaskColourIn(CxImage& picture, ColourRef colour, ColourRef background, int32_t tolerance) {
    if (!picture.ExpandPalette()) return 0;
    const uint8_t ink[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    const uint8_t paper[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
    int32_t count = 0;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* pixel = picture.RowFromTop(y);
        for (int32_t x = 0; x < picture.Width(); ++x, pixel += 3) {
            const bool match = PixelMatches(pixel, colour, tolerance);
            if (match) ++count;
            std::copy(match ? ink : paper, (match ? ink : paper) + 3, pixel);
        }
    }
    return count;
}

bool FindColourPixelIn(const PixelRows& image, ColourRef colour, int32_t tolerance, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1, bool fromBottom, Point& point) {
    const int32_t width = image.Empty() ? 0 : image.Width();
    const int32_t height = image.Empty() ? 0 : image.Height();
    // Callers never pass negative starts; clamping them too keeps every
    // visited pixel inside the picture whatever comes in.
    x0 = std::clamp(x0, 0, width);
    y0 = std::clamp(y0, 0, height);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x0 == width || y0 == height) return false;

    point = kNoPoint;
    // A palette's colours are meant exactly.
    if (image.ExactColours()) tolerance = 0;
    const int32_t rowCount = y1 - y0;
    for (int32_t i = 0; i < rowCount; ++i) {
        const int32_t y = fromBottom ? y1 - 1 - i : y0 + i;
        const uint8_t* pixel = image.Row(y) + 3 * static_cast<std::size_t>(x0);
        for (int32_t x = x0; x < x1; ++x, pixel += 3) {
            if (PixelMatches(pixel, colour, tolerance)) {
                point = Point{x, y};
                return true;
            }
        }
    }
    return false;
}

}  // namespace tw
