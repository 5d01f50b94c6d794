// Template matching on arbitrary pictures: MatchTemplateIn on the pictures
// of two bitmaps and FindTemplate on a rectangle of a simulated window's
// capture, both checked against a straightforward search written here.
//
// Sizes run from 0 (no picture at all) to templates larger than the area;
// depths 24-bit and palette; the template is either free or cut out of the
// area (sometimes with one pixel changed), so that matches are common.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_picture.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "screen/template_match.h"

namespace {

using tw::Point;
using tw::fuzz::FuzzPicture;

constexpr int kTemplateResource = 500;
constexpr int kMissingResource = 501;
constexpr Point kWindowOrigin{200, 150};
constexpr uint32_t kScreenBackground = 0x3A6EA5;
const Point kUnset{-77, -77};

struct Fixture {
    tw::SimDesktop desktop;
    tw::WindowId window = 0;
    Fixture() : desktop(Options()) {
        tw::SimWindowSetup setup;
        setup.className = "TemplateArea";
        setup.rect = tw::Rect{kWindowOrigin.x, kWindowOrigin.y, kWindowOrigin.x + 1, kWindowOrigin.y + 1};
        window = desktop.AddWindow(setup);
    }
    static tw::SimDesktopOptions Options() {
        tw::SimDesktopOptions options;
        options.background = kScreenBackground;
        return options;
    }
};

Fixture* g_fixture = nullptr;

// A picture as the reference search sees it: colours, and whether they are
// palette entries (then only equal colours match).
struct Grid {
    int32_t width = 0;
    int32_t height = 0;
    bool palette = false;
    std::vector<uint32_t> rgb;  // top row first
    uint32_t At(int32_t x, int32_t y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Grid GridOf(const FuzzPicture& picture) {
    Grid grid;
    if (picture.Width() <= 0 || picture.Height() <= 0) return grid;
    grid.width = picture.Width();
    grid.height = picture.Height();
    grid.palette = picture.bits.bitsPerPixel < 24;
    grid.rgb = picture.rgb;
    return grid;
}

bool ColoursMatch(uint32_t a, uint32_t b, bool exact, int32_t tolerance) {
    if (exact) return a == b;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int64_t d = int64_t((a >> shift) & 0xFF) - int64_t((b >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance) return false;
    }
    return true;
}

// The first position, rows from the top and each row from the left, where
// every template pixel matches; its centre.
std::optional<Point> ReferenceSearch(const Grid& area, const Grid& templ, int32_t tolerance) {
    if (area.width == 0 || templ.width == 0) return std::nullopt;
    if (templ.width > area.width || templ.height > area.height) return std::nullopt;
    const bool exact = area.palette || templ.palette;
    for (int32_t y = 0; y + templ.height <= area.height; ++y) {
        for (int32_t x = 0; x + templ.width <= area.width; ++x) {
            bool all = true;
            for (int32_t k = 0; k < templ.height && all; ++k)
                for (int32_t j = 0; j < templ.width && all; ++j)
                    all = ColoursMatch(area.At(x + j, y + k), templ.At(j, k), exact, tolerance);
            if (all) return Point{x + templ.width / 2, y + templ.height / 2};
        }
    }
    return std::nullopt;
}

// The template: free, or a block of the area, sometimes with one pixel off.
FuzzPicture ConsumeTemplate(FuzzedDataProvider& input, const FuzzPicture& area) {
    const bool cut = area.Width() > 0 && area.Height() > 0 && input.ConsumeBool();
    if (!cut) return tw::fuzz::ConsumePicture(input, 56, 40, {0x000000, 0xFFFFFF});
    const int32_t x0 = input.ConsumeIntegralInRange<int32_t>(0, area.Width() - 1);
    const int32_t y0 = input.ConsumeIntegralInRange<int32_t>(0, area.Height() - 1);
    const int32_t w = input.ConsumeIntegralInRange<int32_t>(1, area.Width() - x0);
    const int32_t h = input.ConsumeIntegralInRange<int32_t>(1, area.Height() - y0);
    std::vector<uint32_t> rgb;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) rgb.push_back(area.Pixel(x, y));
    if (input.ConsumeBool()) {
        const std::size_t i = input.ConsumeIntegralInRange<std::size_t>(0, rgb.size() - 1);
        rgb[i] ^= input.ConsumeIntegralInRange<uint32_t>(1, 0x1F);
    }
    const int depth = input.ConsumeIntegralInRange<int>(0, 4) == 0 ? 8 : 24;
    return tw::fuzz::MakePicture(w, h, rgb, depth);
}

// What Frame::Cut gives for `rect` of the window capture: the area, the
// screen background in the capture's extra column and row, black outside.
Grid RegionOf(const FuzzPicture& area, const tw::Rect& rect) {
    Grid grid;
    const int64_t w = int64_t{rect.right} - rect.left + 1;
    const int64_t h = int64_t{rect.bottom} - rect.top + 1;
    if (w <= 0 || h <= 0) return grid;
    grid.width = static_cast<int32_t>(w);
    grid.height = static_cast<int32_t>(h);
    for (int64_t y = rect.top; y <= rect.bottom; ++y) {
        for (int64_t x = rect.left; x <= rect.right; ++x) {
            uint32_t colour = 0;
            if (x >= 0 && y >= 0 && x < area.Width() && y < area.Height()) {
                colour = area.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            } else if (x >= 0 && y >= 0 && x <= area.Width() && y <= area.Height()) {
                colour = kScreenBackground;
            }
            grid.rgb.push_back(colour);
        }
    }
    return grid;
}

tw::Frame ShowAndCapture(const FuzzPicture& area) {
    auto canvas = std::make_shared<tw::Canvas>(area.ToCanvas());
    tw::SimDesktop& desktop = g_fixture->desktop;
    desktop.SetWindowRect(g_fixture->window,
                          tw::Rect{kWindowOrigin.x, kWindowOrigin.y, kWindowOrigin.x + area.Width(),
                                   kWindowOrigin.y + area.Height()});
    desktop.SetPainter(g_fixture->window, [canvas](tw::Canvas& target) { target.Draw(*canvas, 0, 0); });
    return tw::CaptureFrame(desktop, desktop, g_fixture->window);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_fixture = new Fixture;  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int choice = input.ConsumeIntegralInRange<int>(0, 7);
    const int32_t tolerance = choice < 4   ? 0
                              : choice < 7 ? input.ConsumeIntegralInRange<int32_t>(0, 40)
                                           : input.ConsumeIntegral<int32_t>();
    const FuzzPicture area = tw::fuzz::ConsumePicture(input, 48, 32, {0x000000, 0xFFFFFF, 0x808080});
    const FuzzPicture templ = ConsumeTemplate(input, area);

    tw::SimDesktop& desktop = g_fixture->desktop;

    // Two bitmaps, read into pictures (a palette's colours then meant
    // exactly) and searched as views.
    {
        const tw::ScopedBitmap areaBitmap(desktop, desktop.BitmapFromBits(area.bits));
        const tw::ScopedBitmap templBitmap(desktop, desktop.BitmapFromBits(templ.bits));
        tw::CxImage areaPicture;
        tw::CxImage templPicture;
        const bool read = areaPicture.FromBitmap(desktop, areaBitmap.Get()) && areaPicture.ExpandPalette() &&
                          templPicture.FromBitmap(desktop, templBitmap.Get()) && templPicture.ExpandPalette();
        Point centre = kUnset;
        const bool found =
            read && tw::MatchTemplateIn(tw::RowsOf(areaPicture), tw::RowsOf(templPicture), tolerance, centre);
        const std::optional<Point> expected = ReferenceSearch(GridOf(area), GridOf(templ), tolerance);
        FUZZ_CHECK(found == expected.has_value());
        if (found) {
            FUZZ_CHECK(centre.x == expected->x && centre.y == expected->y);
        } else {
            FUZZ_CHECK(centre.x == kUnset.x && centre.y == kUnset.y);
        }
    }

    // A rectangle of the window capture; the template as a resource (loaded
    // as a 24-bit bitmap whatever its depth).
    // Near the capture, now and then at the ends of the coordinate range.
    static constexpr int32_t kBases[] = {0, 0, 0, 0, 0, INT32_MIN, INT32_MAX - 64};
    const int32_t base = kBases[input.ConsumeIntegralInRange<int>(0, 6)];
    const auto coordinate = [&](int32_t from, int32_t lo, int32_t hi) {
        return tw::fuzz::ConsumeCoordinate(input, from, lo, hi);
    };
    const int32_t left = coordinate(base, -6, 52);
    const int32_t top = coordinate(base, -6, 36);
    const int32_t right = coordinate(left, -3, 60);
    const int32_t bottom = coordinate(top, -3, 44);
    const tw::Rect rect{left, top, right, bottom};
    const bool haveResource = desktop.AddBitmapResource(kTemplateResource, templ.bits);
    const tw::Frame frame = ShowAndCapture(area);
    const std::size_t bitmapsBefore = desktop.LiveBitmapCount();
    Point found = kUnset;
    const bool any = tw::FindTemplate(frame, haveResource ? kTemplateResource : kMissingResource, rect,
                                      tolerance, found);
    FUZZ_CHECK(desktop.LiveBitmapCount() == bitmapsBefore);
    Grid templGrid = GridOf(templ);
    templGrid.palette = false;
    const std::optional<Point> expected =
        haveResource ? ReferenceSearch(RegionOf(area, rect), templGrid, tolerance) : std::nullopt;
    FUZZ_CHECK(any == expected.has_value());
    if (any) {
        FUZZ_CHECK(int64_t{found.x} == int64_t{left} + expected->x &&
                   int64_t{found.y} == int64_t{top} + expected->y);
        FUZZ_CHECK(found.x >= left && found.x <= right && found.y >= top && found.y <= bottom);
    } else {
        FUZZ_CHECK(found.x == kUnset.x && found.y == kUnset.y);
    }
    return 0;
}
