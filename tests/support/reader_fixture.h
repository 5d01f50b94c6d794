// A simulated desktop with one browser-like page window whose content the
// test composes from small pictures: the base for tests of window discovery,
// game-area location and board reading that do not need the full practice
// board.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "screen/game_screen.h"
#include "screen/resources.h"

namespace tw::testing {

// A picture drawn into a window at a position (window pixels, top-left).
struct Sticker {
    Canvas picture;
    Point at;
};

// An 11 x 11 patch of wood-brown noise: unlike anything else the tests draw.
Canvas WoodPatch(uint32_t seed = 7);
// The side-bar marks: A is 7 x 23 (orange left column, yellow to the
// right), B is 6 x 25 (orange column, pale body), C is 7 x 25 (orange
// column, body fading from yellow to orange). No one of them matches inside
// the picture of another, so a test sees which template was searched.
Canvas SideBarMark(int number = res::kSideBarMarkA);
// Plain patches for the rust marker (6 x 4) and the Points label (35 x 6).
Canvas RustPatch();
Canvas PointsLabel();
// A filled disc of a ball colour (window-system colour value).
Canvas Ball(ColourRef colour, int radius);

// What a side-bar mark has around it. Counts are pixels in the rectangles
// the location checks (relative to the mark's centre P): the dark band
// (P.x + 35 .. P.x + 140, P.y - 8 .. P.y + 10) gets `darkPixels` of 0x212121
// and then `blackPixels` of black, row by row; the orange patch rectangles
// below (P.x + 20 .. P.x + 30, P.y + 12 .. P.y + 28) and above
// (P.x + 20 .. P.x + 30, P.y - 23 .. P.y - 7) get that many orange pixels.
struct SideBarLook {
    int mark = res::kSideBarMarkA;
    int darkPixels = 60;
    int blackPixels = 0;
    int orangeBelow = 11 * 17;
    int orangeAbove = 0;
};

class ReaderTest : public ::testing::Test {
protected:
    ReaderTest();
    ~ReaderTest() override;

    // A visible top-level window of the given class and size at `topLeft`,
    // drawing the stickers listed in `stickers_[window]`.
    WindowId AddPage(const std::string& className, Point topLeft, int32_t width, int32_t height,
                     const std::string& title = "Dalvo - Browser");
    void Stick(WindowId window, const Canvas& picture, Point topLeft);
    // Draws the frame-corner patch so that its centre is `centre`.
    void StickFrameCorner(WindowId window, Point centre);
    // A side-bar mark centred at `centre` with `darkPixels` dark band pixels
    // and an orange patch below it.
    void StickSideBar(WindowId window, Point centre, int darkPixels);
    void StickSideBar(WindowId window, Point centre, const SideBarLook& look);
    // A small game around the anchor: frame corner, rust marker, the
    // shooter holding a ball of `shooterColour` and a cluster of target
    // balls of that colour in the top arm of the ring centred at `cluster`
    // (anchor-relative); optionally the results panel's Points label.
    void StickMiniGame(WindowId window, Point anchor, int shooterColour, Point cluster, bool resultsPanel);
    // A fresh screen reader, as at program start.
    void RestartScreenReader() { screen_ = std::make_unique<GameScreen>(desk_.Ports()); }

    SimDesktop desk_;
    std::unique_ptr<GameScreen> screen_;
    std::map<WindowId, std::vector<Sticker>> stickers_;
};

}  // namespace tw::testing
