// The practice board's page at a display scale: smoothed enlargement and the
// mapping between shown pixels and 100 % page pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/practice_board/board_command_line.h"
#include "tools/practice_board/page_scale.h"

namespace tw::board {
namespace {

constexpr double kScales[] = {1.0, 1.1, 1.25, 1.333, 1.5, 1.75, 2.0};

// A page with hard edges: a black 1-pixel grid line every 7 pixels on white,
// and a red square.
Canvas EdgyPage() {
    Canvas page(61, 43, 0xFFFFFF);
    for (int32_t x = 0; x < page.Width(); x += 7) page.FillRect(x, 0, 1, page.Height(), 0x000000);
    page.FillRect(30, 10, 20, 20, 0xE00928);
    return page;
}

TEST(PageScale, ScaleOneIsTheSamePage) {
    const Canvas page = EdgyPage();
    EXPECT_EQ(ScalePage(page, 1.0), page);
}

TEST(PageScale, EnlargesSmoothlyAndKeepsFlatAreas) {
    const Canvas page = EdgyPage();
    for (const double s : kScales) {
        const Canvas shown = ScalePage(page, s);
        ASSERT_EQ(shown.Width(), ShownLength(page.Width(), s)) << s;
        ASSERT_EQ(shown.Height(), ShownLength(page.Height(), s)) << s;
        // The middle of the red square stays exactly red.
        const Point centre = PageToShown(Point{40, 20}, s);
        EXPECT_EQ(shown.Pixel(centre.x, centre.y), 0xE00928u) << s;
        // Every grey a smoothed edge makes lies between the two colours it joins.
        bool anyGrey = false;
        for (int32_t x = 0; x < ShownLength(14, s); ++x) {
            const uint32_t p = shown.Pixel(x, 2);
            const uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
            EXPECT_TRUE(r == g && g == b) << s << " at " << x;
            anyGrey = anyGrey || (r > 0 && r < 255);
        }
        EXPECT_EQ(anyGrey, s != 1.0) << s;
    }
}

TEST(PageScale, RescalingTheChangesGivesTheWholePageScaledAgain) {
    struct Change {
        const char* name;
        Rect rect;  // page pixels, right/bottom exclusive; empty: no change
    };
    const Change changes[] = {{"none", {0, 0, 0, 0}},          {"one pixel", {20, 20, 21, 21}},
                              {"top left corner", {0, 0, 2, 1}}, {"bottom right corner", {59, 41, 61, 43}},
                              {"a block", {5, 8, 33, 30}},       {"the whole page", {0, 0, 61, 43}}};
    for (const double s : kScales) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s));
            const Canvas before = EdgyPage();
            Canvas after = before;
            after.FillRect(c.rect, 0x2060A0);
            Canvas shown = ScalePage(before, s);
            const Canvas shownBefore = shown;
            const Rect written = RescaleChanges(before, after, s, shown);
            EXPECT_EQ(shown, ScalePage(after, s));
            // Outside the rectangle it names nothing changed, so a window that
            // paints only that rectangle again shows the new page.
            int outsideChanged = 0;
            for (int32_t y = 0; y < shown.Height(); ++y)
                for (int32_t x = 0; x < shown.Width(); ++x) {
                    const bool inside = x >= written.left && x < written.right && y >= written.top && y < written.bottom;
                    if (!inside && shown.Pixel(x, y) != shownBefore.Pixel(x, y)) ++outsideChanged;
                }
            EXPECT_EQ(outsideChanged, 0);
            if (c.rect.right == 0) {
                EXPECT_EQ(written, Rect{});
            } else {
                // Only the neighbourhood of the change is written.
                const Point first = PageToShown(Point{c.rect.left, c.rect.top}, s);
                EXPECT_LE(written.left, first.x);
                EXPECT_LE(written.top, first.y);
                EXPECT_LE(written.right - written.left, ShownLength(c.rect.right - c.rect.left + 3, s) + 2);
            }
        }
    }
    // A page of another size is scaled whole.
    Canvas shown;
    const Canvas page = EdgyPage();
    EXPECT_EQ(RescaleChanges(Canvas(5, 5), page, 1.5, shown), (Rect{0, 0, ShownLength(61, 1.5), ShownLength(43, 1.5)}));
    EXPECT_EQ(shown, ScalePage(page, 1.5));
}

TEST(PageScale, ShownPixelsMapBackToThePagePixelTheyShow) {
    for (const double s : kScales) {
        for (int32_t p = -3; p < 200; ++p) {
            const Point shown = PageToShown(Point{p, p}, s);
            EXPECT_EQ(ShownToPage(shown, s), (Point{p, p})) << s << " page " << p;
        }
        // Every shown pixel belongs to the page pixel whose span holds its
        // centre (a centre on the border between two may go to either).
        constexpr double kBorder = 1e-9;
        for (int32_t x = 0; x < 300; ++x) {
            const int32_t page = ShownToPage(Point{x, 0}, s).x;
            EXPECT_LE(page * s, x + 0.5 + kBorder) << s << " shown " << x;
            EXPECT_GT((page + 1) * s, x + 0.5 - kBorder) << s << " shown " << x;
        }
    }
}

// Views beyond the board's own smoothing: every filter, a colour drift and a
// sub-pixel offset, at scales below and above 100 %.
const PageView kViews[] = {
    {0.8, Enlargement::Bilinear},           {1.0, Enlargement::Board, 0, 1.0, 0.5, 0.25},
    {1.375, Enlargement::Nearest},          {1.5, Enlargement::Bicubic},
    {2.0, Enlargement::Lanczos},            {2.5, Enlargement::Board, -8, 1.0, 0.0, 0.0},
    {3.0, Enlargement::Bilinear, 0, 1.1},   {1.65, Enlargement::Lanczos, 8, 0.9, 0.75, 0.5},
};

TEST(PageView, FlatAreasKeepTheirColourThroughEveryFilter) {
    const Canvas page = EdgyPage();
    for (const PageView& v : kViews) {
        SCOPED_TRACE("scale " + std::to_string(v.scale) + " filter " + std::to_string(static_cast<int>(v.enlarge)));
        const Canvas shown = ScalePage(page, v);
        ASSERT_EQ(shown.Width(), ShownLength(page.Width(), v.scale));
        // The middle of the red square: only the colour change moves it.
        const Point centre = PageToShown(Point{40, 20}, v);
        auto changed = [&](int c) {
            return std::clamp(static_cast<int>(std::lround(255.0 * std::pow(c / 255.0, v.gamma))) + v.colourShift, 0, 255);
        };
        const uint32_t red = static_cast<uint32_t>(changed(0xE0) << 16 | changed(0x09) << 8 | changed(0x28));
        EXPECT_EQ(shown.Pixel(centre.x, centre.y), red);
        // Shown pixels map back to the page pixel they show, offset included
        // (below 100 % a shown pixel shows more than one).
        for (int32_t p = 0; p < 40 && v.scale >= 1.0; ++p) EXPECT_EQ(ShownToPage(PageToShown(Point{p, p}, v), v), (Point{p, p})) << p;
    }
}

TEST(PageView, NearestKeepsHardEdgesAndAnOffsetMovesThePage) {
    const Canvas page = EdgyPage();
    const Canvas nearest = ScalePage(page, PageView{1.75, Enlargement::Nearest});
    for (int32_t x = 0; x < nearest.Width(); ++x) {
        const uint32_t p = nearest.Pixel(x, 2);
        EXPECT_TRUE(p == 0 || p == 0xFFFFFFu) << x;
    }
    // Half a pixel to the right at 100 %: the grid line at x = 7 shows as two
    // half-dark pixels.
    const Canvas moved = ScalePage(page, PageView{1.0, Enlargement::Board, 0, 1.0, 0.5, 0.0});
    EXPECT_EQ(moved.Pixel(7, 2) & 0xFF, moved.Pixel(8, 2) & 0xFF);
    EXPECT_GT(moved.Pixel(7, 2) & 0xFF, 100u);
    EXPECT_LT(moved.Pixel(7, 2) & 0xFF, 160u);
}

TEST(PageView, RescalingTheChangesGivesTheWholePageShownAgain) {
    const Canvas before = EdgyPage();
    Canvas after = before;
    after.FillRect(Rect{20, 12, 27, 19}, 0x2060A0);
    for (const PageView& v : kViews) {
        SCOPED_TRACE("scale " + std::to_string(v.scale));
        Canvas shown = ScalePage(before, v);
        const Rect written = RescaleChanges(before, after, v, shown);
        EXPECT_EQ(shown, ScalePage(after, v));
        EXPECT_LT(written.right - written.left, shown.Width());
    }
}

TEST(PageView, CommandLineTakesTheDisplaysOptions) {
    BoardProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseBoardCommandLine({"--enlarge", "lanczos", "--colour-shift", "-8", "--gamma", "1.1", "--offset",
                                       "0.5,0.25"},
                                      o, error))
        << error;
    EXPECT_EQ(o.board.enlarge, Enlargement::Lanczos);
    EXPECT_EQ(o.board.colourShift, -8);
    EXPECT_DOUBLE_EQ(o.board.gamma, 1.1);
    EXPECT_DOUBLE_EQ(o.board.offsetX, 0.5);
    EXPECT_DOUBLE_EQ(o.board.offsetY, 0.25);
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--enlarge", "sharp"},
                                                                 {"--colour-shift", "65"},
                                                                 {"--gamma", "0.4"},
                                                                 {"--offset", "1,0"},
                                                                 {"--offset", "0.5"}}) {
        BoardProgramOptions p;
        EXPECT_FALSE(ParseBoardCommandLine(bad, p, error)) << bad[0] << " " << bad[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(PageScale, CommandLineTakesAFactorFromPointEightToThree) {
    const struct {
        const char* text;
        bool ok;
        double scale;
    } cases[] = {{"1", true, 1.0},     {"1.25", true, 1.25}, {"1.5", true, 1.5}, {"2.0", true, 2.0},
                 {"1.1", true, 1.1},   {"0.8", true, 0.8},   {"3.0", true, 3.0}, {"0.79", false, 0},
                 {"3.01", false, 0},   {"1,25", false, 0},
                 {"", false, 0},       {".", false, 0},      {"1.2.5", false, 0}, {"-1.5", false, 0}};
    for (const auto& c : cases) {
        BoardProgramOptions o;
        std::string error;
        EXPECT_EQ(ParseBoardCommandLine({"--scale", c.text}, o, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(o.board.scale, c.scale) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

}  // namespace
}  // namespace tw::board
