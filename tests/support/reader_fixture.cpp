/*
 * Composes page windows from small generated pictures. The constructor registers the pictures as
 * bitmap resources on the simulated desktop, and the Stick methods put the same pictures into a
 * page, so a template search can match them pixel for pixel. Stickers are kept per window in the
 * order added, and the painter set by AddPage draws them in that order, so later ones go over
 * earlier ones.
 */
#include "tests/support/reader_fixture.h"

#include "platform/sim/sim_bitmap_bits.h"
#include "screen/ball_colours.h"
#include "screen/resources.h"

namespace tw::testing {

// The constructor and StickFrameCorner must use the same seed, here the default, or the page would
// not show the registered template. With shade 0..39, red is 110..149, green 60..79 and blue
// 20..29.
Canvas WoodPatch(uint32_t seed) {
    Canvas patch(11, 11);
    uint32_t state = seed;
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            state = state * 1103515245u + 12345u;
            const uint32_t shade = (state >> 16) % 40;
            patch.SetPixel(x, y, ((110 + shade) << 16) | ((60 + shade / 2) << 8) | (20 + shade / 4));
        }
    }
    return patch;
}

Canvas SideBarMark(int number) {
    if (number == res::kSideBarMarkB) {
        Canvas mark(6, 25, 0xFFF0A0);  // pale yellow
        for (int32_t y = 0; y < 25; ++y) mark.SetPixel(0, y, 0xFF9600);
        for (int32_t y = 1; y < 25; y += 3) mark.SetPixel(4, y, 0xE0C050);
        return mark;
    }
    if (number == res::kSideBarMarkC) {
        Canvas mark(7, 25, 0);
        for (int32_t y = 0; y < 25; ++y) {
            // Green falls from 208 in the top row to 136 in row 24, which makes the fade.
            const uint32_t green = 0xD0 - static_cast<uint32_t>(y) * 3;  // yellow to orange
            for (int32_t x = 1; x < 7; ++x) mark.SetPixel(x, y, 0xFF0040u | (green << 8));
            mark.SetPixel(0, y, 0xFF9600);
        }
        return mark;
    }
    Canvas mark(7, 23, 0xF0E010);  // yellow
    for (int32_t y = 0; y < 23; ++y) mark.SetPixel(0, y, 0xFF9600);  // orange edge
    for (int32_t y = 0; y < 23; y += 4) mark.SetPixel(3, y, 0xC8B400);  // texture
    return mark;
}

Canvas RustPatch() { return Canvas(6, 4, 0xB03E06); }

Canvas PointsLabel() {
    Canvas label(35, 6, 0xFFF4D0);
    for (int32_t x = 1; x < 34; x += 3)
        for (int32_t y = 1; y < 5; ++y) label.SetPixel(x, y, 0x101010);
    return label;
}

// The odd side length gives the disc a real centre pixel. Canvas pixels are RGB, so the
// window-system colour is converted first.
Canvas Ball(ColourRef colour, int radius) {
    Canvas ball(2 * radius + 1, 2 * radius + 1, 0xFFFFFF);
    const uint32_t rgb = RgbFromColourRef(colour);
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) ball.SetPixel(x + radius, y + radius, rgb);
    return ball;
}

ReaderTest::ReaderTest() {
    desk_.AddBitmapResource(res::kFrameCorner, BitsFromCanvas(WoodPatch()));
    for (int mark : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC}) {
        desk_.AddBitmapResource(mark, BitsFromCanvas(SideBarMark(mark)));
    }
    desk_.AddBitmapResource(res::kRustMarker, BitsFromCanvas(RustPatch()));
    desk_.AddBitmapResource(res::kPointsLabel, BitsFromCanvas(PointsLabel()));
    // Created last, so that the resources exist whenever the reader loads them.
    screen_ = std::make_unique<GameScreen>(desk_.Ports());
}

ReaderTest::~ReaderTest() = default;

WindowId ReaderTest::AddPage(const std::string& className, Point topLeft, int32_t width, int32_t height,
                             const std::string& title) {
    SimWindowSetup setup;
    setup.className = className;
    setup.title = title;
    setup.rect = Rect{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
    setup.fill = 0xFFFFFF;
    const WindowId id = desk_.AddWindow(setup);
    // The list is looked up on each paint, so stickers added after AddPage appear at the next one.
    // The painter uses this fixture's members and must not run once they are destroyed.
    desk_.SetPainter(id, [this, id](Canvas& canvas) {
        for (const Sticker& s : stickers_[id]) canvas.Draw(s.picture, s.at.x, s.at.y);
    });
    return id;
}

void ReaderTest::Stick(WindowId window, const Canvas& picture, Point topLeft) {
    stickers_[window].push_back(Sticker{picture, topLeft});
}

void ReaderTest::StickFrameCorner(WindowId window, Point centre) {
    Stick(window, WoodPatch(), Point{centre.x - 5, centre.y - 5});
}

void ReaderTest::StickSideBar(WindowId window, Point centre, int darkPixels) {
    SideBarLook look;
    // The other fields keep their defaults: mark A and a full orange patch of 187 pixels below.
    look.darkPixels = darkPixels;
    StickSideBar(window, centre, look);
}

void ReaderTest::StickSideBar(WindowId window, Point centre, const SideBarLook& look) {
    const Canvas mark = SideBarMark(look.mark);
    // FindTemplate reports the centre with halves rounded down.
    Stick(window, mark, Point{centre.x - mark.Width() / 2, centre.y - mark.Height() / 2});
    // Pixels fill from the top left, the dark ones first: 60 dark and 10 black take columns 0..59
    // and 60..69 of the first row. Together they must not exceed 106 * 19 = 2014.
    Canvas band(106, 19, 0xFFFFFF);
    for (int i = 0; i < look.darkPixels + look.blackPixels; ++i) {
        band.SetPixel(i % 106, i / 106, i < look.darkPixels ? 0x212121 : 0x000000);
    }
    Stick(window, band, Point{centre.x + 35, centre.y - 8});
    // Holds at most 11 * 17 = 187 orange pixels. A count of 0 still sticks a white patch.
    auto patch = [](int pixels) {
        Canvas orange(11, 17, 0xFFFFFF);
        for (int i = 0; i < pixels; ++i) orange.SetPixel(i % 11, i / 11, 0xFF9600);
        return orange;
    };
    Stick(window, patch(look.orangeBelow), Point{centre.x + 20, centre.y + 12});
    Stick(window, patch(look.orangeAbove), Point{centre.x + 20, centre.y - 23});
}

void ReaderTest::StickMiniGame(WindowId window, Point a, int shooterColour, Point cluster, bool resultsPanel) {
    StickFrameCorner(window, a);
    Stick(window, RustPatch(), Point{a.x + 260, a.y + 30});
    // Shooter body inside the shooter search rectangle, its ball on top.
    Stick(window, Canvas(24, 14, RgbFromColourRef(0x39413E)), Point{a.x + 199, a.y - 145});
    // With radius 4 the ball's centre is at a.x + 211, above the middle of the body.
    Stick(window, Ball(BallColour(shooterColour).value, 4), Point{a.x + 207, a.y - 158});
    // A cluster of three balls, each of radius 6.
    for (int i = 0; i < 3; ++i) {
        // Each ball is 13 pixels wide and 13 from the next, so they touch without overlapping. The
        // given cluster point is the centre of the leftmost: x = 100 gives centres at 100, 113 and
        // 126.
        Stick(window, Ball(BallColour(shooterColour).value, 6), Point{a.x + cluster.x - 6 + 13 * i, a.y + cluster.y - 6});
    }
    if (resultsPanel) Stick(window, PointsLabel(), Point{a.x + 200, a.y - 190});
}

}  // namespace tw::testing
