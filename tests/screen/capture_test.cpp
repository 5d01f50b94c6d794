#include "screen/capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "screen/cximage.h"
#include "tests/screen/pixel_fixture.h"

namespace tw {
namespace {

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
    const BitmapId capture = frame.Picture();
    ASSERT_NE(capture, 0u);
    EXPECT_EQ(frame.Window(), kGameWindow);
    EXPECT_EQ(frame.ScreenRect(), (Rect{10, 20, 30, 35}));
    const BitmapDimensions size = BitmapSize(desktop, capture);
    EXPECT_EQ(size.width, 21);
    EXPECT_EQ(size.height, 16);
    const BitmapBits* bits = desktop.Find(capture);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(test::PixelOf(*bits, 0, 0), ColourRef{10 | (20 << 8)});
    EXPECT_EQ(test::PixelOf(*bits, 20, 15), ColourRef{30 | (35 << 8)});
}

TEST_F(Capture, EachFrameOwnsItsCapture) {
    CaptureGame();
    const BitmapId first = frame.Picture();
    CaptureGame();
    EXPECT_NE(frame.Picture(), first);
    EXPECT_EQ(desktop.Find(first), nullptr);
    EXPECT_EQ(desktop.LiveBitmaps(), 1u);

    frame = Frame(desktop);
    EXPECT_EQ(frame.Picture(), 0u);
    EXPECT_EQ(desktop.LiveBitmaps(), 0u);

}

TEST(CaptureFrame, TakesTheWindowsOuterRectangleAndNoPictureWithoutOne) {
    SimDesktop desk;
    SimWindowSetup setup;
    setup.rect = Rect{100, 50, 300, 200};
    const WindowId window = desk.AddWindow(setup);
    Frame frame = CaptureFrame(desk, desk, window);
    EXPECT_EQ(frame.Window(), window);
    EXPECT_EQ(frame.ScreenRect(), setup.rect);
    const BitmapDimensions size = BitmapSize(desk, frame.Picture());
    EXPECT_EQ(size.width, 201);
    EXPECT_EQ(size.height, 151);
    EXPECT_EQ(desk.CaptureCount(), 1u);

    // A window that is gone: no capture rather than a stale one.
    desk.CloseWindow(window);
    frame = CaptureFrame(desk, desk, window);
    EXPECT_EQ(frame.Picture(), 0u);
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
        EXPECT_EQ(frame.Picture() != 0, c.captured);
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
            EXPECT_EQ(frame.Picture() != 0, c.captured);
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
        EXPECT_EQ(frame.Picture() != 0, c.captured);
        EXPECT_EQ(frame.Covers(Rect{0, 0, 0, 0}), c.captured);
        desk.SetCaptureHook({});
    }
}

// A part read straight into memory, band by band, is the whole window's
// capture there: its rows, its cuts and its picture; it makes no bitmap
// until one is asked for, and a cut reaching past it is black there.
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
    EXPECT_EQ(desk.LiveBitmapCount(), 1u);  // the whole window's
    ASSERT_TRUE(frame.HasPicture());
    EXPECT_EQ(frame.Part(), part);

    auto pixelsOf = [&](BitmapId bitmap) {
        const Canvas canvas = desk.BitmapCanvas(bitmap);
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < canvas.Height(); ++y)
            for (int32_t x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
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
        const ScopedBitmap cut(desk, frame.Cut(c.rect));
        const ScopedBitmap wholeCut(desk, whole.Cut(c.rect));
        const std::vector<uint32_t> got = pixelsOf(cut.Get());
        const std::vector<uint32_t> want = pixelsOf(wholeCut.Get());
        ASSERT_EQ(got.size(), want.size());
        const int32_t w = c.rect.right - c.rect.left + 1;
        for (size_t i = 0; i < got.size(); ++i) {
            const Point p{c.rect.left + static_cast<int32_t>(i) % w, c.rect.top + static_cast<int32_t>(i) / w};
            const bool covered = p.x >= part.left && p.x <= part.right && p.y >= part.top && p.y <= part.bottom;
            EXPECT_EQ(got[i], covered ? want[i] : 0u) << p.x << "," << p.y;
        }
    }
    const std::vector<uint32_t> picture = pixelsOf(frame.Picture());
    const ScopedBitmap partOfWhole(desk, whole.Cut(part));
    EXPECT_EQ(picture, pixelsOf(partOfWhole.Get()));
    EXPECT_EQ(frame.Picture(), frame.Picture());  // made once, kept by the frame
}

TEST_F(Capture, CutsComeFromTheCaptureNotTheScreen) {
    CaptureGame();
    test::PutPixel(desktop.screen, 12, 23, 0x00FFFFFF);  // the screen changes after the capture

    const BitmapId cut = frame.Cut(Rect{2, 3, 5, 4});
    const BitmapBits* bits = desktop.Find(cut);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->width, 4);
    EXPECT_EQ(bits->height, 2);
    EXPECT_EQ(test::PixelOf(*bits, 0, 0), ColourRef{12 | (23 << 8)});
    EXPECT_EQ(test::PixelOf(*bits, 3, 1), ColourRef{15 | (24 << 8)});
    desktop.DeleteBitmap(cut);
}

TEST_F(Capture, PartsOfACutOutsideTheCaptureAreNotCopied) {
    CaptureGame();
    desktop.freshFill = 0x00ABCDEF;
    const BitmapId cut = frame.Cut(Rect{18, -1, 22, 1});
    const BitmapBits* bits = desktop.Find(cut);
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(bits->width, 5);
    ASSERT_EQ(bits->height, 3);
    EXPECT_EQ(test::PixelOf(*bits, 0, 0), 0x00ABCDEFu);                 // above the capture
    EXPECT_EQ(test::PixelOf(*bits, 4, 1), 0x00ABCDEFu);                 // right of it
    EXPECT_EQ(test::PixelOf(*bits, 0, 1), ColourRef{28 | (20 << 8)});  // inside
    EXPECT_EQ(test::PixelOf(*bits, 2, 2), ColourRef{30 | (21 << 8)});
    desktop.DeleteBitmap(cut);
}

// A frame of one part of the window cuts, inside that part, what a frame of
// the whole window cuts; the pictures read from the frame's own copy are what
// reading each cut gives, inside the part, across its edge and outside it.
TEST_F(Capture, APartGivesTheWholeWindowsCutsAndPictures) {
    CaptureGame();
    const Rect part{4, 2, 15, 11};  // game-window pixels, inclusive
    const Frame partFrame(desktop, kGameWindow, kWindowRect, part,
                          CaptureScreenRect(desktop, Rect{kWindowRect.left + part.left, kWindowRect.top + part.top,
                                                          kWindowRect.left + part.right, kWindowRect.top + part.bottom}));
    desktop.freshFill = 0;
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
        const ScopedBitmap fromPart(desktop, partFrame.Cut(c.rect));
        const ScopedBitmap fromWhole(desktop, frame.Cut(c.rect));
        if (c.inside) {
            ASSERT_NE(desktop.Find(fromPart.Get()), nullptr);
            EXPECT_EQ(desktop.Find(fromPart.Get())->rows, desktop.Find(fromWhole.Get())->rows);
        }
        CxImage read;
        ASSERT_TRUE(read.FromBitmap(desktop, fromPart.Get()));
        CxImage copied;
        ASSERT_TRUE(partFrame.CutPicture(c.rect, copied));
        ASSERT_EQ(copied.Width(), read.Width());
        ASSERT_EQ(copied.Height(), read.Height());
        for (int32_t y = 0; y < read.Height(); ++y) {
            for (int32_t x = 0; x < read.Width(); ++x) {
                EXPECT_EQ(copied.ColourAt(x, y), read.ColourAt(x, y)) << x << "," << y;
            }
        }
    }
    CxImage none;
    EXPECT_FALSE(partFrame.CutPicture(Rect{5, 5, 4, 9}, none));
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
        Frame partFrame(desktop, kGameWindow, kWindowRect, c.part,
                        CaptureScreenRect(desktop, Rect{kWindowRect.left + c.part.left, kWindowRect.top + c.part.top,
                                                        kWindowRect.left + c.part.right, kWindowRect.top + c.part.bottom}));
        partFrame.UseMemory(std::move(memory));
        CxImage copied;
        ASSERT_TRUE(partFrame.CutPicture(c.part, copied));
        const ScopedBitmap cut(desktop, frame.Cut(c.part));
        CxImage read;
        ASSERT_TRUE(read.FromBitmap(desktop, cut.Get()));
        ASSERT_EQ(copied.Width(), read.Width());
        ASSERT_EQ(copied.Height(), read.Height());
        for (int32_t y = 0; y < read.Height(); ++y) {
            for (int32_t x = 0; x < read.Width(); ++x) {
                EXPECT_EQ(copied.ColourAt(x, y), read.ColourAt(x, y)) << x << "," << y;
            }
        }
        memory = partFrame.TakeMemory();
        EXPECT_EQ(partFrame.Picture(), 0u);
        ASSERT_NE(memory.pixels, nullptr);
        if (c.sameBuffer) {
            EXPECT_EQ(memory.pixels->Rows(0), lastBuffer);
        }
        lastBuffer = memory.pixels->Rows(0);
    }
}

TEST_F(Capture, AFrameWithoutCaptureGivesUncopiedCuts) {
    desktop.freshFill = 0x00ABCDEF;
    const BitmapId cut = frame.Cut(Rect{0, 0, 1, 1});
    const BitmapBits* bits = desktop.Find(cut);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(test::PixelOf(*bits, 1, 1), 0x00ABCDEFu);
    desktop.DeleteBitmap(cut);
    EXPECT_EQ(frame.Cut(Rect{5, 5, 4, 9}), 0u);
}

TEST_F(Capture, ScreenCutsReadTheScreen) {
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

    EXPECT_EQ(LoadTemplate(desktop, 999), 0u);
    const BitmapDimensions none = BitmapSize(desktop, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

}  // namespace
}  // namespace tw
