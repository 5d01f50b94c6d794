#include "screen/outline.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

class RecordingTarget : public DrawTarget {
public:
    Pen current{0x00123456, 3};
    std::vector<Pen> selected;
    std::vector<std::vector<Point>> lines;
    std::vector<Pen> linePens;

    Pen SelectPen(const Pen& pen) override {
        selected.push_back(pen);
        const Pen previous = current;
        current = pen;
        return previous;
    }
    void Polyline(std::span<const Point> points) override {
        lines.emplace_back(points.begin(), points.end());
        linePens.push_back(current);
    }
};

TEST(OutlineRect, DrawsTheClosedOutlineWithThePenAndRestoresTheOldOne) {
    RecordingTarget target;
    OutlineRect(target, 10, 20, 30, 40, kOutlinePen);
    ASSERT_EQ(target.lines.size(), 1u);
    EXPECT_EQ(target.lines[0], (std::vector<Point>{{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}));
    EXPECT_EQ(target.linePens[0], kOutlinePen);
    EXPECT_EQ(target.current, (Pen{0x00123456, 3}));
    EXPECT_EQ(kOutlinePen, (Pen{0x00FF00, 1}));
}

class OutlineOnScreen : public test::PixelTest {};

TEST_F(OutlineOnScreen, OutlineRegionDrawsGreenOnTheWindowNotTheCapture) {
    desktop.windowRects[kGameWindow] = Rect{0, 0, 50, 50};
    CaptureWindow(kGameWindow);
    const BitmapBits before = *desktop.Find(WindowCapture());

    OutlineRegion(kGameWindow, Rect{3, 4, 20, 12});
    ASSERT_EQ(desktop.outlines.size(), 1u);
    EXPECT_EQ(desktop.outlines[0].window, kGameWindow);
    EXPECT_EQ(desktop.outlines[0].rect, (Rect{3, 4, 20, 12}));
    EXPECT_EQ(desktop.outlines[0].colour, 0x00FF00u);
    EXPECT_EQ(desktop.Find(WindowCapture())->rows, before.rows);
}

}  // namespace
}  // namespace tw
