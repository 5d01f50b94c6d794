#include "screen/capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "screen/cximage.h"
#include "screen/pixel_rows.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

// Pixel (x, y) of a picture, from its top-left, as a window-system colour.
ColourRef PixelAt(const CxImage& picture, int32_t x, int32_t y) {
    const uint8_t* p = RowsOf(picture).Row(y) + 3 * static_cast<size_t>(x);
    return ColourRef{p[2]} | (ColourRef{p[1]} << 8) | (ColourRef{p[0]} << 16);
}

std::vector<ColourRef> PixelsOf(const CxImage& picture) {
    std::vector<ColourRef> pixels;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) pixels.push_back(PixelAt(picture, x, y));
    return pixels;
}

// `cut` is `rect` of a frame of `part` when `full` is `rect` of the whole
// window: the same pixels where the part reaches, black elsewhere.
void ExpectCutOf(const CxImage& cut, const CxImage& full, const Rect& rect, const Rect& part) {
    ASSERT_EQ(cut.Width(), full.Width());
    ASSERT_EQ(cut.Height(), full.Height());
    for (int32_t y = 0; y < cut.Height(); ++y) {
        for (int32_t x = 0; x < cut.Width(); ++x) {
            const Point p{rect.left + x, rect.top + y};
            const bool covered = p.x >= part.left && p.x <= part.right && p.y >= part.top && p.y <= part.bottom;
            EXPECT_EQ(PixelAt(cut, x, y), covered ? PixelAt(full, x, y) : 0u) << p.x << "," << p.y;
        }
    }
}

// Paints each screen pixel with its own coordinates, x in the low byte and y in the next, so a
// colour found in a bitmap tells where it came from: screen pixel (12, 23) holds 12 | (23 << 8).
class Capture : public test::PixelTest {
protected:
    void SetUp() override {
        for (int32_t y = 0; y < desktop.screen.height; ++y)
            for (int32_t x = 0; x < desktop.screen.width; ++x)
                test::PutPixel(desktop.screen, x, y, static_cast<ColourRef>(x | (y << 8)));
    }
    void CaptureGame() { PixelTest::CaptureGame(kWindowRect); }

    static constexpr Rect kWindowRect{10, 20, 30, 35};  // 20 x 15, right/bottom exclusive
};

TEST_F(Capture, WindowCaptureIsOnePixelLargerThanTheWindow) {
    CaptureGame();
    const CxImage* capture = frame.Pixels();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(frame.Window(), kGameWindow);
    EXPECT_EQ(frame.ScreenRect(), (Rect{10, 20, 30, 35}));
    EXPECT_EQ(capture->Width(), 21);
    EXPECT_EQ(capture->Height(), 16);
    EXPECT_EQ(capture->BitsPerPixel(), 24u);
    EXPECT_EQ(PixelAt(*capture, 0, 0), ColourRef{10 | (20 << 8)});
    EXPECT_EQ(PixelAt(*capture, 20, 15), ColourRef{30 | (35 << 8)});
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);  // the capture's bitmap went when the frame was made
}

TEST_F(Capture, EachFrameHoldsItsOwnPictureAndNoBitmap) {
    CaptureGame();
    ASSERT_NE(frame.Pixels(), nullptr);
    EXPECT_EQ(PixelAt(*frame.Pixels(), 0, 0), ColourRef{10 | (20 << 8)});
    test::PutPixel(desktop.screen, 10, 20, 0x00123456);
    CaptureGame();
    ASSERT_NE(frame.Pixels(), nullptr);
    EXPECT_EQ(PixelAt(*frame.Pixels(), 0, 0), 0x00123456u);
    EXPECT_EQ(frame.Pixels(), frame.Pixels());  // there from the start, kept by the frame
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);

    frame = Frame(desktop);
    EXPECT_FALSE(frame.HasPicture());
    EXPECT_EQ(frame.Pixels(), nullptr);
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);
}

// A capture that cannot be the part's picture gives none, and its bitmap
// goes all the same.
TEST_F(Capture, ACaptureOfAnotherSizeGivesNoPicture) {
    const Frame odd = FrameFromCapture(desktop, kGameWindow, kWindowRect, Rect{0, 0, 9, 9},
                                       CaptureScreenRect(desktop, Rect{10, 20, 18, 29}));
    EXPECT_FALSE(odd.HasPicture());
    EXPECT_EQ(odd.Pixels(), nullptr);
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);
    const Frame none = FrameFromCapture(desktop, kGameWindow, kWindowRect, Rect{0, 0, 9, 9}, 0);
    EXPECT_FALSE(none.HasPicture());
}

TEST(CaptureFrame, TakesTheWindowsOuterRectangleAndNoPictureWithoutOne) {
    SimDesktop desk;
    SimWindowSetup setup;
    setup.rect = Rect{100, 50, 300, 200};
    const WindowId window = desk.AddWindow(setup);
    Frame frame = CaptureFrame(desk, desk, window);
    EXPECT_EQ(frame.Window(), window);
    EXPECT_EQ(frame.ScreenRect(), setup.rect);
    ASSERT_NE(frame.Pixels(), nullptr);
    EXPECT_EQ(frame.Pixels()->Width(), 201);
    EXPECT_EQ(frame.Pixels()->Height(), 151);
    EXPECT_EQ(desk.CaptureCount(), 1u);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);  // read into the picture and deleted at once

    // A window that is gone: no capture rather than a stale one.
    desk.CloseWindow(window);
    frame = CaptureFrame(desk, desk, window);
    EXPECT_FALSE(frame.HasPicture());
    EXPECT_EQ(frame.Pixels(), nullptr);
    EXPECT_EQ(desk.CaptureCount(), 1u);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

// A part is taken in bands, so no single capture limits its size: the
// frame's own limit does, before anything is captured.
TEST(CaptureFrame, APartAboveTheFrameLimitIsNotCaptured) {
    SimDesktop desk;
    SimWindowSetup setup;
    setup.rect = Rect{-100, -100, 39900, 29900};
    const WindowId window = desk.AddWindow(setup);
    struct Case {
        const char* name;
        Rect part;
        bool captured;
    };
    for (const Case& c : {Case{"a game's part", {0, 0, 799, 599}, true},
                          Case{"one row more than the limit allows", {0, 0, 8191, 8192}, false},
                          Case{"the whole window", {0, 0, 39999, 29999}, false}}) {
        SCOPED_TRACE(c.name);
        const size_t before = desk.CaptureCount();
        const Frame frame = CaptureFrame(desk, desk, window, c.part);
        EXPECT_EQ(frame.Covers(Rect{0, 0, 0, 0}), c.captured);
        EXPECT_EQ(frame.Pixels() != nullptr, c.captured);
        if (!c.captured) {
            EXPECT_EQ(desk.CaptureCount(), before);
        }
    }
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

// The whole-window capture (What Tarnwick sees, the look learner, the first
// look at a window) keeps the same limit: a 12000 x 12000 window gives no
// picture and is not captured at all; one just inside the limit is.
TEST(CaptureFrame, AWholeWindowAboveTheFrameLimitIsNotCaptured) {
    SimDesktop desk;
    struct Case {
        const char* name;
        Rect rect;
        bool captured;
    };
    for (const Case& c : {Case{"a 12000 x 12000 window", {0, 0, 12000, 12000}, false},
                          Case{"one row more than the limit allows", {0, 0, 8191, 8192}, false},
                          Case{"a game's window", {10, 10, 810, 610}, true}}) {
        SCOPED_TRACE(c.name);
        SimWindowSetup setup;
        setup.rect = c.rect;
        const WindowId window = desk.AddWindow(setup);
        const size_t before = desk.CaptureCount();
        {
            const Frame frame = CaptureFrame(desk, desk, window);
            EXPECT_EQ(frame.Pixels() != nullptr, c.captured);
        }
        EXPECT_EQ(desk.CaptureCount(), before + (c.captured ? 1 : 0));
    }
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

// A part taken in bands shows one window: a window moved or closed while
// its bands were taken gives no picture, one moved only after the last band
// gives the picture taken before.
TEST(CaptureFrame, AWindowMovedWhileItsBandsAreTakenGivesNoPicture) {
    struct Case {
        const char* name;
        size_t changeAtCapture;  // the change comes before this capture (1: the first)
        bool close;
        bool captured;
    };
    const Rect part{0, 0, 599, 499};  // 300,000 pixels: several bands
    for (const Case& c : {Case{"moved before the second band", 2, false, false},
                          Case{"closed before the second band", 2, true, false},
                          Case{"moved before the last band", 5, false, false},
                          Case{"not moved", 0, false, true}}) {
        SCOPED_TRACE(c.name);
        SimDesktop desk;
        SimWindowSetup setup;
        setup.rect = Rect{10, 10, 810, 610};
        const WindowId window = desk.AddWindow(setup);
        size_t captures = 0;
        desk.SetCaptureHook([&] {
            if (++captures != c.changeAtCapture) return;
            if (c.close) {
                desk.CloseWindow(window);
            } else {
                desk.MoveWindow(window, Point{40, 30});
            }
        });
        const Frame frame = CaptureFrame(desk, desk, window, part);
        EXPECT_GE(captures, c.captured ? 5u : c.changeAtCapture);  // several bands; the change came
        EXPECT_EQ(frame.Pixels() != nullptr, c.captured);
        EXPECT_EQ(frame.Covers(Rect{0, 0, 0, 0}), c.captured);
        desk.SetCaptureHook({});
    }
}

// A part read straight into memory, band by band, is the whole window's
// capture there: its rows, its cuts and its picture; it makes no bitmap,
// and a cut reaching past it is black there.
TEST(CaptureFrame, APartReadIntoMemoryShowsWhatTheWholeWindowShows) {
    SimDesktop desk;
    SimWindowSetup setup;
    setup.rect = Rect{30, 40, 730, 440};
    const WindowId window = desk.AddWindow(setup);
    desk.SetPainter(window, [](Canvas& c) {
        for (int32_t y = 0; y < c.Height(); ++y)
            for (int32_t x = 0; x < c.Width(); ++x)
                c.SetPixel(x, y, static_cast<uint32_t>((x & 0xFF) | ((y & 0xFF) << 8) | (((x * 7 + y) & 0xFF) << 16)));
    });
    const Frame whole = CaptureFrame(desk, desk, window);
    const Rect part{33, 17, 650, 390};  // 618 pixels wide: four bands
    const size_t before = desk.CaptureCount();
    const Frame frame = CaptureFrame(desk, desk, window, part);
    EXPECT_EQ(desk.CaptureCount() - before, 4u);
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);  // neither capture leaves a bitmap
    ASSERT_TRUE(frame.HasPicture());
    EXPECT_EQ(frame.Part(), part);

    struct Case {
        const char* name;
        Rect rect;
        bool inside;
    };
    for (const Case& c : {Case{"the part", part, true}, Case{"one band's edge", {40, 120, 60, 130}, true},
                          Case{"a corner", {640, 380, 650, 390}, true}, Case{"across an edge", {600, 380, 680, 400}, false},
                          Case{"outside", {660, 10, 690, 20}, false}}) {
        SCOPED_TRACE(c.name);
        PixelRows rows;
        EXPECT_EQ(frame.RowsIn(c.rect, rows), c.inside);
        CxImage expected;
        ASSERT_TRUE(whole.CutPicture(c.rect, expected));
        if (c.inside) {
            const PixelRows wanted = RowsOf(expected);
            ASSERT_EQ(rows.Height(), wanted.Height());
            ASSERT_EQ(rows.Width(), wanted.Width());
            for (int32_t y = 0; y < rows.Height(); ++y) {
                EXPECT_EQ(std::memcmp(rows.Row(y), wanted.Row(y), 3 * static_cast<size_t>(rows.Width())), 0) << y;
            }
        } else {
            EXPECT_TRUE(rows.Empty());
        }
        CxImage cut;
        ASSERT_TRUE(frame.CutPicture(c.rect, cut));
        ExpectCutOf(cut, expected, c.rect, part);
    }
    CxImage partOfWhole;
    ASSERT_TRUE(whole.CutPicture(part, partOfWhole));
    ASSERT_NE(frame.Pixels(), nullptr);
    EXPECT_EQ(PixelsOf(*frame.Pixels()), PixelsOf(partOfWhole));
    EXPECT_EQ(frame.Pixels(), frame.Pixels());  // there from the start, kept by the frame
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
}

TEST_F(Capture, CutsComeFromTheCaptureNotTheScreen) {
    CaptureGame();
    test::PutPixel(desktop.screen, 12, 23, 0x00FFFFFF);  // the screen changes after the capture

    CxImage cut;
    ASSERT_TRUE(frame.CutPicture(Rect{2, 3, 5, 4}, cut));
    EXPECT_EQ(cut.Width(), 4);
    EXPECT_EQ(cut.Height(), 2);
    EXPECT_EQ(PixelAt(cut, 0, 0), ColourRef{12 | (23 << 8)});
    EXPECT_EQ(PixelAt(cut, 3, 1), ColourRef{15 | (24 << 8)});
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);
}

TEST_F(Capture, PartsOfACutOutsideTheCaptureAreNotCopied) {
    CaptureGame();
    desktop.freshFill = 0x00ABCDEF;  // no new bitmap shows through
    CxImage cut;
    ASSERT_TRUE(frame.CutPicture(Rect{18, -1, 22, 1}, cut));
    ASSERT_EQ(cut.Width(), 5);
    ASSERT_EQ(cut.Height(), 3);
    EXPECT_EQ(PixelAt(cut, 0, 0), 0u);                         // above the capture
    EXPECT_EQ(PixelAt(cut, 4, 1), 0u);                         // right of it
    EXPECT_EQ(PixelAt(cut, 0, 1), ColourRef{28 | (20 << 8)});  // inside
    EXPECT_EQ(PixelAt(cut, 2, 2), ColourRef{30 | (21 << 8)});
}

// A frame of one part of the window cuts, inside that part, what a frame of
// the whole window cuts; across its edge and outside it the pixels it does
// not hold are black.
TEST_F(Capture, APartGivesTheWholeWindowsCutsAndPictures) {
    CaptureGame();
    const Rect part{4, 2, 15, 11};  // game-window pixels, inclusive
    const Frame partFrame = FrameFromCapture(
        desktop, kGameWindow, kWindowRect, part,
        CaptureScreenRect(desktop, Rect{kWindowRect.left + part.left, kWindowRect.top + part.top,
                                        kWindowRect.left + part.right, kWindowRect.top + part.bottom}));
    ASSERT_TRUE(partFrame.HasPicture());
    struct Case {
        const char* name;
        Rect rect;
        bool inside;
    };
    for (const Case& c : {Case{"the part", part, true}, Case{"one pixel", {7, 9, 7, 9}, true},
                          Case{"a corner", {4, 10, 6, 11}, true}, Case{"across an edge", {12, 0, 18, 3}, false},
                          Case{"outside", {16, 12, 19, 14}, false}, Case{"outside the window", {-5, -5, -1, -1}, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(partFrame.Covers(c.rect), c.inside || c.rect.right < 0);
        CxImage fromPart;
        ASSERT_TRUE(partFrame.CutPicture(c.rect, fromPart));
        CxImage fromWhole;
        ASSERT_TRUE(frame.CutPicture(c.rect, fromWhole));
        if (c.inside) {
            EXPECT_EQ(PixelsOf(fromPart), PixelsOf(fromWhole));
        }
        ExpectCutOf(fromPart, fromWhole, c.rect, part);
    }
    CxImage none;
    EXPECT_FALSE(partFrame.CutPicture(Rect{5, 5, 4, 9}, none));
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);
}

// Frame after frame read into the memory of the one before: each cuts its
// own pixels, and a part that fits the buffer before is read into it.
TEST_F(Capture, AFrameReadIntoThePreviousOnesMemoryCutsItsOwnPixels) {
    CaptureGame();
    struct Case {
        const char* name;
        Rect part;
        bool sameBuffer;
    };
    const Case cases[] = {
        {"first", {4, 2, 15, 11}, false},
        {"moved", {6, 3, 17, 12}, true},
        {"larger", {0, 0, 19, 14}, false},
        {"smaller", {2, 2, 5, 5}, true},
        {"again", {3, 1, 6, 4}, true},
    };
    FrameMemory memory;
    const uint8_t* lastBuffer = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame partFrame = FrameFromCapture(
            desktop, kGameWindow, kWindowRect, c.part,
            CaptureScreenRect(desktop, Rect{kWindowRect.left + c.part.left, kWindowRect.top + c.part.top,
                                            kWindowRect.left + c.part.right, kWindowRect.top + c.part.bottom}),
            std::move(memory));
        CxImage copied;
        ASSERT_TRUE(partFrame.CutPicture(c.part, copied));
        CxImage wanted;
        ASSERT_TRUE(frame.CutPicture(c.part, wanted));
        EXPECT_EQ(PixelsOf(copied), PixelsOf(wanted));
        memory = partFrame.TakeMemory();
        EXPECT_FALSE(partFrame.HasPicture());
        EXPECT_EQ(partFrame.Pixels(), nullptr);
        ASSERT_NE(memory.pixels, nullptr);
        if (c.sameBuffer) {
            EXPECT_EQ(memory.pixels->Rows(0), lastBuffer);
        }
        lastBuffer = memory.pixels->Rows(0);
        EXPECT_EQ(desktop.LiveBitmaps(), 0u);
    }
}

TEST_F(Capture, AFrameWithoutCaptureGivesUncopiedCuts) {
    desktop.freshFill = 0x00ABCDEF;
    CxImage cut;
    ASSERT_TRUE(frame.CutPicture(Rect{0, 0, 1, 1}, cut));
    ASSERT_EQ(cut.Width(), 2);
    ASSERT_EQ(cut.Height(), 2);
    EXPECT_EQ(PixelAt(cut, 1, 1), 0u);
    EXPECT_FALSE(frame.CutPicture(Rect{5, 5, 4, 9}, cut));
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);
}

TEST_F(Capture, ScreenCutsReadTheScreen) {
    // Both edges count, so this is columns 100 and 101 of row 50, in screen coordinates.
    const BitmapId shot = CaptureScreenRect(desktop, Rect{100, 50, 101, 50});
    const BitmapBits* bits = desktop.Find(shot);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->width, 2);
    EXPECT_EQ(bits->height, 1);
    EXPECT_EQ(test::PixelOf(*bits, 1, 0), ColourRef{101 | (50 << 8)});
    desktop.DeleteBitmap(shot);

    EXPECT_EQ(CaptureScreenRect(desktop, Rect{5, 5, 4, 9}), 0u);
}

TEST_F(Capture, TemplatesComeFromResources) {
    desktop.resources[208] = test::MakePicture(7, 3, 24, 0x00112233);
    const BitmapId templ = LoadTemplate(desktop, 208);
    const BitmapDimensions size = BitmapSize(desktop, templ);
    EXPECT_EQ(size.width, 7);
    EXPECT_EQ(size.height, 3);
    desktop.DeleteBitmap(templ);

    // A missing resource yields bitmap 0, whose size is 0 x 0, so a failed load can be measured
    // without a separate check.
    EXPECT_EQ(LoadTemplate(desktop, 999), 0u);
    const BitmapDimensions none = BitmapSize(desktop, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

}  // namespace
}  // namespace tw
