// Proves the Win32 desktop against the real window system: windows, capture,
// bitmaps, input, timers, INI files, download and GDI bookkeeping. Runs as a
// console program (under Wine on the build machine); exit code 0 = all checks
// passed, each failed check is printed.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/bmp_rows.h"
#include "base/file_io.h"
#include "base/rotating_log.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop.h"
#include "tests/win32/check.h"
#include "tests/win32/loopback_http.h"
#include "tests/win32/pattern_window.h"
#include "tests/win32/test_resources.h"

using tw::BitmapBits;
using tw::BitmapId;
using Desktop = tw::win32::Win32Desktop;
using tw::Point;
using tw::Rect;
using tw::WindowId;
using tw::wintest::PatternColour;
using tw::wintest::PatternWindow;

namespace {

// Copy targets start out in this colour, so a pixel that is still magenta shows that the copy left
// it alone.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// COLORREF holds red in the lowest byte and blue in the third; pure green has the same value,
// 0x00FF00, in either byte order.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The desktop interface passes windows around as plain integers, so a real HWND has to be cast
// before it can be given to it or compared with its results.
WindowId Id(HWND window) { return reinterpret_cast<WindowId>(window); }

// Pumps the thread's messages until `done` holds or `ms` have passed.
template <typename Predicate>
bool WaitUntil(Desktop& desktop, uint32_t ms, Predicate done) {
    // Both tick values are unsigned 32-bit, so the difference further down stays right when the
    // counter wraps: a start of 0xFFFFFFF0 and a current value of 0x10 give 32 ms.
    const uint32_t start = desktop.TickCount();
    for (;;) {
        desktop.PumpMessages();
        // Tested after pumping and before the deadline, so the condition gets at least one try
        // even with ms = 0, and a result that arrives in the last round still counts.
        if (done()) return true;
        if (desktop.TickCount() - start >= ms) return false;
        desktop.Sleep(5);
    }
}

void PumpFor(Desktop& desktop, uint32_t ms) {
    // The condition is never met, so the wait runs its full time and serves purely to let messages
    // through; the result is of no interest.
    WaitUntil(desktop, ms, [] { return false; });
}

// Position in the list, or -1 when the window is missing. As -1 is smaller than any real position,
// a comparison of two positions needs a separate check that the first one was found.
ptrdiff_t IndexOf(const std::vector<WindowId>& windows, WindowId window) {
    auto it = std::find(windows.begin(), windows.end(), window);
    return it == windows.end() ? -1 : std::distance(windows.begin(), it);
}

// Bytes per row including padding. BMP rows end on a four-byte boundary, so 41 pixels at 24 bits
// need 123 bytes but take up 124.
size_t Stride(const BitmapBits& bits) {
    return static_cast<size_t>(tw::BmpRowStride(bits.width, bits.bitsPerPixel));
}

// Pixel (x, y), counted from the top, of a 24-bit picture as a COLORREF.
COLORREF PixelAt(const BitmapBits& bits, int x, int y) {
    const uint8_t* pixel = bits.RowFromTop(y) + static_cast<size_t>(x) * 3;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Builds a 24-bit picture in memory without a GDI bitmap. Row order plays no part because the rows
// are all alike, and the padding bytes keep the zero they were assigned.
BitmapBits SolidPicture(int32_t w, int32_t h, COLORREF colour) {
    BitmapBits bits;
    bits.width = w;
    bits.height = h;
    bits.bitsPerPixel = 24;
    bits.rows.assign(Stride(bits) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t offset = static_cast<size_t>(y) * Stride(bits) + static_cast<size_t>(x) * 3;
            bits.rows[offset] = GetBValue(colour);
            bits.rows[offset + 1] = GetGValue(colour);
            bits.rows[offset + 2] = GetRValue(colour);
        }
    }
    return bits;
}

// The result of ReadBitmap is dropped. A failed read shows up in the caller's size check instead,
// since for a bad id the picture stays empty, as TestBitsRoundTrip confirms for id 0.
BitmapBits Read(Desktop& desktop, BitmapId bitmap) {
    BitmapBits bits;
    desktop.ReadBitmap(bitmap, bits);
    return bits;
}

// The captured bitmap belongs to the caller of CaptureScreen, so it is deleted here once its
// pixels are copied out; callers get plain memory with nothing to release.
BitmapBits CaptureBits(Desktop& desktop, int32_t x, int32_t y, int32_t w, int32_t h) {
    const BitmapId capture = desktop.CaptureScreen(x, y, w, h);
    BitmapBits bits = Read(desktop, capture);
    desktop.DeleteBitmap(capture);
    return bits;
}

// Pixels of a picture that differ from the window pattern seen from client
// position (originX, originY); every pixel counts when the size is wrong.
int PatternMismatches(const BitmapBits& bits, int32_t w, int32_t h, int originX, int originY) {
    // Besides giving the worst score, this early return keeps PixelAt from indexing beyond the
    // rows of a picture that is smaller than expected.
    if (bits.width != w || bits.height != h || bits.bitsPerPixel != 24) return w * h;
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pattern depends on the client position, so a capture that is shifted by one
            // pixel, flipped or has swapped colours is caught, which a plain fill would not do.
            if (PixelAt(bits, x, y) != PatternColour(originX + x, originY + y)) ++mismatches;
        }
    }
    return mismatches;
}

// Live GDI objects of this process.
int GdiObjectCount() {
    // Zero cannot be a real count in a process that has drawn windows, so it is taken as "not
    // supported" and the slower scan below is used.
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0) return static_cast<int>(counted);
    // Wine does not count (GetGuiResources returns 0), but its handle table
    // accepts an object's bare index as a handle: count the live indices.
    int live = 0;
    // Index 0 is left out as the null handle. GetObjectType returns 0 for an index with no object
    // behind it, so no list of handles is needed.
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    }
    return live;
}

std::string TempFolder() {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    // GetTempPathA ends its result with a backslash, so the name follows directly. The process id
    // keeps two runs at the same time out of each other's files.
    std::string folder = std::string(base) + "tw_wintest_desktop_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The query is meant to fail: "buffer too small" proves that the entry exists, while any other
// error means it does not. The error code is read straight after the call, before another call can
// replace it.
bool InInternetCache(const std::string& url) {
    DWORD size = 0;
    // Asked without a buffer, an existing entry reports the size it needs.
    return !::GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size) && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

std::string FileContents(const std::string& path) {
    // Binary mode keeps the "\r\n" pairs that callers compare. A file that cannot be opened gives
    // an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------

void TestWindowQueries(Desktop& desktop, PatternWindow& window, PatternWindow& other) {
    const WindowId mainId = Id(window.Handle());
    const WindowId otherId = Id(other.Handle());

    const std::vector<WindowId> windows = desktop.TopLevelWindows();
    TW_CHECK(IndexOf(windows, mainId) >= 0);
    TW_CHECK(IndexOf(windows, otherId) >= 0);
    // The desktop window is the parent of the top-level windows and must not appear among them.
    TW_CHECK(IndexOf(windows, desktop.DesktopWindow()) < 0);

    TW_CHECK_EQ(desktop.WindowClassName(mainId, 100), std::string(PatternWindow::ClassName()));
    // The limit counts the terminating zero: 6 leaves room for the five characters "TwPat". In the
    // same way 9 gives the eight characters of "Tarnwick" below, and 0 gives an empty text.
    TW_CHECK_EQ(desktop.WindowClassName(mainId, 6), std::string("TwPat"));
    TW_CHECK_EQ(desktop.WindowTitle(mainId, 250), std::string("Tarnwick desktop test"));
    TW_CHECK_EQ(desktop.WindowTitle(mainId, 9), std::string("Tarnwick"));
    TW_CHECK_EQ(desktop.WindowTitle(mainId, 0), std::string());

    Rect rect;
    TW_CHECK(desktop.WindowRect(mainId, rect));
    // Right and bottom are exclusive, left + width and top + height, giving {100, 100, 420, 360}.
    // The numbers must match the ones main() creates the window with.
    TW_CHECK(rect == (Rect{100, 100, 100 + 320, 100 + 260}));
    TW_CHECK(desktop.IsWindow(mainId));
    TW_CHECK(desktop.IsWindowVisible(mainId));
    TW_CHECK(!desktop.IsMinimised(mainId));
    TW_CHECK(!desktop.IsWindow(0));
    TW_CHECK_EQ(desktop.DesktopWindow(), Id(::GetDesktopWindow()));
    TW_CHECK_EQ(desktop.ParentWindow(mainId), WindowId{0});

    // Descendants at every depth, hidden ones included.
    HWND child = ::CreateWindowExA(0, "STATIC", "child", WS_CHILD, 0, 0, 10, 10, window.Handle(), nullptr,
                                   nullptr, nullptr);
    HWND grandchild = ::CreateWindowExA(0, "STATIC", "grandchild", WS_CHILD, 0, 0, 5, 5, child, nullptr,
                                        nullptr, nullptr);
    const std::vector<WindowId> descendants = desktop.DescendantWindows(mainId);
    // The exact count matters: it shows that the grandchild is reported once, not both as a
    // child's child and as a direct entry.
    TW_CHECK_EQ(descendants.size(), size_t{2});
    TW_CHECK(IndexOf(descendants, Id(child)) >= 0);
    TW_CHECK(IndexOf(descendants, Id(grandchild)) >= 0);
    TW_CHECK_EQ(desktop.ParentWindow(Id(grandchild)), Id(child));
    TW_CHECK_EQ(desktop.ParentWindow(Id(child)), mainId);
    // The child was created without WS_VISIBLE, yet it had to be in the list above.
    TW_CHECK(!desktop.IsWindowVisible(Id(child)));
    ::DestroyWindow(child);
    // Destroying a window destroys its children too, so the grandchild's handle is dead although
    // it was not destroyed directly.
    TW_CHECK(!desktop.IsWindow(Id(grandchild)));
    // A dead handle must be reported as a failure; rect is not looked at afterwards.
    TW_CHECK(!desktop.WindowRect(Id(grandchild), rect));
    TW_CHECK(desktop.DescendantWindows(mainId).empty());

    // Minimised state, by the style the window system sets.
    ::ShowWindow(other.Handle(), SW_MINIMIZE);
    TW_CHECK(desktop.IsMinimised(otherId));
    ::ShowWindow(other.Handle(), SW_RESTORE);
    TW_CHECK(!desktop.IsMinimised(otherId));

    // Foreground and stacking order follow each other. Wine raises the new
    // foreground window only while the thread pumps messages, a few ms later,
    // and only above windows it overlaps (the two test windows do).
    auto raised = [&](WindowId upper, WindowId lower) {
        // A lower index means nearer the top. The order is read anew on each try, and the test for
        // >= 0 stops a missing upper window, at -1, from passing as the topmost.
        return WaitUntil(desktop, 1000, [&] {
            const std::vector<WindowId> order = desktop.TopLevelWindows();
            return IndexOf(order, upper) >= 0 && IndexOf(order, upper) < IndexOf(order, lower);
        });
    };
    // Two rounds make both windows come up from behind the other. Each round ends with the main
    // window in front, the state in which the later captures and clicks start.
    for (int round = 0; round < 2; ++round) {
        TW_CHECK(desktop.SetForegroundWindow(otherId));
        TW_CHECK_EQ(desktop.ForegroundWindow(), otherId);
        TW_CHECK(raised(otherId, mainId));
        TW_CHECK(desktop.SetForegroundWindow(mainId));
        TW_CHECK_EQ(desktop.ForegroundWindow(), mainId);
        TW_CHECK(raised(mainId, otherId));
    }

    const POINT mainOrigin = window.ClientOrigin();
    const POINT otherOrigin = other.ClientOrigin();
    // Both points lie where the windows do not overlap. The main window ends at x = 420 and the
    // second starts at x = 380: 150 pixels into the main one is well left of 380, and 150 into the
    // second is past 420.
    TW_CHECK_EQ(desktop.WindowFromPoint(Point{mainOrigin.x + 150, mainOrigin.y + 100}), mainId);
    TW_CHECK_EQ(desktop.WindowFromPoint(Point{otherOrigin.x + 150, otherOrigin.y + 100}), otherId);
}

void TestCapture(Desktop& desktop, PatternWindow& window) {
    const POINT origin = window.ClientOrigin();
    const SIZE size = window.ClientSize();
    TW_CHECK(size.cx >= 200 && size.cy >= 150);

    // The first capture may come before the window reached the screen.
    BitmapBits whole;
    const bool shown = WaitUntil(desktop, 3000, [&] {
        whole = CaptureBits(desktop, origin.x, origin.y, size.cx, size.cy);
        return PatternMismatches(whole, size.cx, size.cy, 0, 0) == 0;
    });
    TW_CHECK_MSG(shown, std::to_string(PatternMismatches(whole, size.cx, size.cy, 0, 0)) + " pixels differ");
    TW_CHECK(whole.palette.empty());
    TW_CHECK_EQ(whole.rows.size(), Stride(whole) * static_cast<size_t>(size.cy));

    // An odd-sized part away from the origin: every pixel where it belongs.
    TW_CHECK_EQ(PatternMismatches(CaptureBits(desktop, origin.x + 5, origin.y + 7, 41, 29), 41, 29, 5, 7), 0);

    const BitmapId capture = desktop.CaptureScreen(origin.x, origin.y, 41, 29);
    int32_t w = 0, h = 0;
    int depth = 0;
    TW_CHECK(desktop.BitmapInfo(capture, w, h, depth));
    TW_CHECK_EQ(w, 41);
    TW_CHECK_EQ(h, 29);
    TW_CHECK(depth > 8);
    desktop.DeleteBitmap(capture);
    TW_CHECK(!desktop.BitmapInfo(capture, w, h, depth));

    TW_CHECK_EQ(desktop.CaptureScreen(origin.x, origin.y, 0, 10), BitmapId{0});

    // Read straight into memory: the pixels a capture and its read give, for
    // captures of other sizes one after the other (larger, smaller, the same
    // again), into one buffer.
    struct Part {
        int32_t x, y, w, h;
    };
    BitmapBits direct;
    for (const Part& p : {Part{0, 0, 41, 29}, Part{5, 7, 200, 140}, Part{3, 2, 17, 5},
                          Part{0, 0, static_cast<int32_t>(size.cx), static_cast<int32_t>(size.cy)}, Part{11, 13, 41, 29}}) {
        TW_CHECK(desktop.CaptureScreenBits(origin.x + p.x, origin.y + p.y, p.w, p.h, direct));
        TW_CHECK_EQ(PatternMismatches(direct, p.w, p.h, p.x, p.y), 0);
        TW_CHECK(direct.palette.empty());
    }
    // Right after the pattern, a part reaching past every monitor: black
    // there, as a new capture shows it, not what the last capture left.
    const Rect screen = desktop.VirtualScreen();
    TW_CHECK(desktop.CaptureScreenBits(screen.right - 10, screen.top, 60, 40, direct));
    TW_CHECK(direct.rows == CaptureBits(desktop, screen.right - 10, screen.top, 60, 40).rows);
    TW_CHECK_EQ(PixelAt(direct, 59, 39), COLORREF{0});
    TW_CHECK(!desktop.CaptureScreenBits(origin.x, origin.y, 0, 10, direct));
    TW_CHECK(direct.rows.empty());
}

void TestCopyBitmap(Desktop& desktop, PatternWindow& window) {
    const POINT origin = window.ClientOrigin();
    const BitmapId source = desktop.CaptureScreen(origin.x, origin.y, 60, 50);

    // One copy: (dx, dy) is the destination corner, (sx, sy) the source corner and w x h the size
    // asked for, before any clipping.
    struct Case {
        const char* name;
        int32_t dx, dy, sx, sy, w, h;
    };
    // Destination 40 x 30 (magenta), source 60 x 50 (the pattern).
    const Case cases[] = {
        {"inside both", 5, 6, 10, 12, 20, 15},
        {"source left of and above the bitmap", 2, 3, -5, -4, 20, 15},
        {"destination left of and above the bitmap", -3, -2, 10, 10, 20, 15},
        {"past the destination's right and bottom", 30, 25, 0, 0, 20, 15},
        {"past the source's right and bottom", 0, 0, 50, 45, 20, 15},
        {"entirely outside", 0, 0, 60, 0, 10, 10},
    };
    // Each case gets a fresh magenta target, so pixels from an earlier copy cannot hide a mistake.
    for (const Case& c : cases) {
        const BitmapId target = desktop.BitmapFromBits(SolidPicture(40, 30, kMagenta));
        desktop.CopyBitmap(target, c.dx, c.dy, source, c.sx, c.sy, c.w, c.h);
        const BitmapBits bits = Read(desktop, target);
        desktop.DeleteBitmap(target);
        // 1200 is 40 x 30, every pixel wrong. It also ends the loop before PixelAt could read
        // outside a picture of another size. Since the loop stops after the first faulty row, a
        // smaller count covers that row and not the whole picture.
        int wrong = bits.width == 40 && bits.height == 30 ? 0 : 1200;
        for (int y = 0; y < 30 && wrong == 0; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Maps a target pixel back to its source pixel. In the second case x = 2 gives 2 -
                // 2 - 5 = -5, outside the source, and x = 7 gives 0, so columns 2 to 6 must stay
                // magenta and the copy begins at column 7.
                const int srcX = x - c.dx + c.sx;
                const int srcY = y - c.dy + c.sy;
                // A pixel is copied when it is inside the requested area and its source pixel
                // exists. Clipping must cut pixels off, not shift or stretch the rest.
                const bool copied = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h && srcX >= 0 &&
                                    srcX < 60 && srcY >= 0 && srcY < 50;
                // Checks both directions: copied pixels carry the pattern, and all others still
                // hold the fill, so a write outside the area counts as wrong too.
                if (PixelAt(bits, x, y) != (copied ? PatternColour(srcX, srcY) : kMagenta)) ++wrong;
            }
        }
        TW_CHECK_MSG(wrong == 0, std::string(c.name) + ": " + std::to_string(wrong) + " pixels wrong");
    }

    // Within one bitmap.
    const BitmapId same = desktop.CreateBitmap(60, 50);
    desktop.CopyBitmap(same, 0, 0, source, 0, 0, 60, 50);
    // The 10 x 10 square from the top left corner goes to (30, 20), where it covers (30, 20) to
    // (39, 29).
    desktop.CopyBitmap(same, 30, 20, same, 0, 0, 10, 10);
    const BitmapBits sameBits = Read(desktop, same);
    // The first and last pixel of the moved square come from (0, 0) and (9, 9); (40, 30) lies just
    // past it and must still show its own pattern.
    TW_CHECK(sameBits.width == 60 && PixelAt(sameBits, 30, 20) == PatternColour(0, 0) &&
             PixelAt(sameBits, 39, 29) == PatternColour(9, 9) && PixelAt(sameBits, 40, 30) == PatternColour(40, 30));
    desktop.DeleteBitmap(same);

    int32_t w = 0, h = 0;
    int depth = 0;
    const BitmapId created = desktop.CreateBitmap(30, 20);
    TW_CHECK(desktop.BitmapInfo(created, w, h, depth) && w == 30 && h == 20 && depth > 8);
    desktop.DeleteBitmap(created);
    TW_CHECK_EQ(desktop.CreateBitmap(0, 20), BitmapId{0});
    TW_CHECK(!desktop.BitmapInfo(0, w, h, depth));
    // A pen is a valid GDI object of the wrong type, so a check for a live handle alone would let
    // it through.
    const tw::win32::Pen pen(::CreatePen(PS_SOLID, 1, 0));
    TW_CHECK(!desktop.BitmapInfo(reinterpret_cast<BitmapId>(pen.Get()), w, h, depth));
    desktop.DeleteBitmap(reinterpret_cast<BitmapId>(pen.Get()));  // not a bitmap: left alone
    // The pen is still there, which shows that DeleteBitmap looks at the object's type before it
    // deletes.
    TW_CHECK_EQ(::GetObjectType(pen.Get()), static_cast<DWORD>(OBJ_PEN));

    desktop.DeleteBitmap(source);
}

void TestBitsRoundTrip(Desktop& desktop) {
    struct Case {
        int bitsPerPixel;
        int32_t w, h;
    };
    // Small odd widths leave rows that do not fill their last byte or their padding: five pixels
    // at 4 bits are 20 bits, nine at 1 bit are 9 bits, both in a four-byte row.
    const Case cases[] = {{24, 5, 3}, {8, 3, 2}, {4, 5, 3}, {1, 9, 2}};
    for (const Case& c : cases) {
        BitmapBits bits;
        bits.width = c.w;
        bits.height = c.h;
        bits.bitsPerPixel = c.bitsPerPixel;
        const size_t stride = Stride(bits);
        // Starts from zero and then fills just the used bits. The comparison below covers complete
        // rows, so the unused bits and the padding have to come back as zero as well.
        bits.rows.assign(stride * static_cast<size_t>(c.h), 0);
        const size_t usedBits = static_cast<size_t>(c.w) * static_cast<size_t>(c.bitsPerPixel);
        // A fixed seed gives the same pixels on each run, so a failure can be repeated.
        uint32_t seed = 12345;
        for (int y = 0; y < c.h; ++y) {
            for (size_t bit = 0; bit < usedBits; ++bit) {
                // A linear congruential step; unsigned overflow is well defined and intended. The
                // lowest bits of such a series repeat after very few steps, so the next line takes
                // bit 16.
                seed = seed * 1103515245u + 12345u;
                // The leftmost pixel sits in the highest bits of a byte, so bit 0 is mask 0x80,
                // and bit 9 is mask 0x40 in the second byte.
                if ((seed >> 16) & 1) bits.rows[static_cast<size_t>(y) * stride + bit / 8] |= 0x80 >> (bit % 8);
            }
        }
        if (c.bitsPerPixel <= 8) {
            // A full palette: 2, 16 or 256 entries. The first is 0x010305 and the second 0x02060A.
            // The factor is odd, so the entries stay distinct after the cut to 24 bits, and a
            // swapped or shifted entry shows.
            for (int i = 0; i < (1 << c.bitsPerPixel); ++i) bits.palette.push_back((0x10305u * static_cast<uint32_t>(i + 1)) & 0xFFFFFFu);
        }
        const BitmapId bitmap = desktop.BitmapFromBits(bits);
        int32_t w = 0, h = 0;
        int depth = 0;
        const std::string name = std::to_string(c.bitsPerPixel) + " bits";
        // The bitmap must keep the depth it was given and not take on that of the screen.
        TW_CHECK_MSG(desktop.BitmapInfo(bitmap, w, h, depth) && w == c.w && h == c.h && depth == c.bitsPerPixel,
                     name);
        const BitmapBits back = Read(desktop, bitmap);
        TW_CHECK_MSG(back.width == c.w && back.height == c.h && back.bitsPerPixel == c.bitsPerPixel, name);
        TW_CHECK_MSG(back.rows == bits.rows, name + ": pixels differ");
        TW_CHECK_MSG(back.palette == bits.palette, name + ": palette differs");
        desktop.DeleteBitmap(bitmap);
    }

    // Starting from a valid picture, four descriptions that must be refused with id 0: a byte
    // missing from the rows, 16 bits per pixel, no width, and three palette entries where one bit
    // can address two.
    BitmapBits good = SolidPicture(4, 4, kGreen);
    BitmapBits shortRows = good;
    shortRows.rows.pop_back();
    BitmapBits oddDepth = good;
    oddDepth.bitsPerPixel = 16;
    BitmapBits empty = good;
    empty.width = 0;
    BitmapBits longPalette = good;
    longPalette.bitsPerPixel = 1;
    longPalette.palette = {0, 1, 2};
    for (const BitmapBits* bad : {&shortRows, &oddDepth, &empty, &longPalette}) {
        TW_CHECK_EQ(desktop.BitmapFromBits(*bad), BitmapId{0});
    }
    BitmapBits none;
    TW_CHECK(!desktop.ReadBitmap(0, none));
    // A failed read leaves the output as it was, here an empty picture.
    TW_CHECK(none.rows.empty() && none.width == 0);
}

void TestResourceBitmap(Desktop& desktop) {
    const BitmapId bitmap = desktop.LoadBitmapResource(TW_TEST_BITMAP);
    TW_CHECK(bitmap != 0);
    int32_t w = 0, h = 0;
    int depth = 0;
    TW_CHECK(desktop.BitmapInfo(bitmap, w, h, depth) && w == 6 && h == 4);
    const BitmapBits bits = Read(desktop, bitmap);
    int wrong = bits.width == 6 && bits.height == 4 ? 0 : 24;
    for (int y = 0; y < 4 && wrong == 0; ++y) {
        for (int x = 0; x < 6; ++x) {
            // This formula has to agree with the picture in the resource. Pixel (5, 3) is RGB(210,
            // 200, 157). Red follows x and green follows y, so a mirrored or upside-down picture
            // fails.
            if (PixelAt(bits, x, y) != RGB((x * 40 + 10) & 255, (y * 60 + 20) & 255, (x * 13 + y * 29 + 5) & 255))
                ++wrong;
        }
    }
    TW_CHECK_EQ(wrong, 0);
    desktop.DeleteBitmap(bitmap);
    // An id without a bitmap behind it gives 0.
    TW_CHECK_EQ(desktop.LoadBitmapResource(TW_TEST_BITMAP + 1), BitmapId{0});
}

void TestOutline(Desktop& desktop, PatternWindow& window) {
    const POINT origin = window.ClientOrigin();
    Rect frame;
    desktop.WindowRect(Id(window.Handle()), frame);
    // Client rectangle (10, 10)-(40, 30), both edges inclusive, in window pixels.
    const int ox = origin.x - frame.left;
    // OutlineOnWindow counts from the window's outer corner, captures from the client area, so the
    // offset between them is added. With a client area starting 4 right of and 26 below the frame,
    // (10, 10) becomes (14, 36).
    const int oy = origin.y - frame.top;
    desktop.OutlineOnWindow(Id(window.Handle()), Rect{10 + ox, 10 + oy, 40 + ox, 30 + oy}, 0x00FF00);

    struct Expect {
        int x, y;
        bool green;
    };
    // The corners and the middles of the edges are green; points one pixel outside, the inner
    // point (11, 11) and the centre still show the pattern. Together they prove a line one pixel
    // thick, no fill, and right and bottom edges on 40 and 30.
    const Expect expected[] = {{10, 10, true}, {40, 10, true}, {40, 30, true}, {10, 30, true}, {25, 10, true},
                               {40, 20, true}, {25, 30, true}, {10, 20, true}, {25, 20, false}, {9, 10, false},
                               {41, 30, false}, {40, 31, false}, {11, 11, false}};
    BitmapBits bits;
    // Only the capture is repeated, not the drawing: the outline may take a moment to reach the
    // screen.
    const bool drawn = WaitUntil(desktop, 2000, [&] {
        bits = CaptureBits(desktop, origin.x, origin.y, 50, 40);
        // A capture of the wrong size would make PixelAt read outside the rows.
        if (bits.width != 50) return false;
        for (const Expect& e : expected) {
            if (PixelAt(bits, e.x, e.y) != (e.green ? kGreen : PatternColour(e.x, e.y))) return false;
        }
        return true;
    });
    TW_CHECK(drawn);
    // The outline lies over the window's own picture, so the window repaints before the next test
    // uses it.
    window.Redraw();
}

void TestMouse(Desktop& desktop, PatternWindow& window) {
    // One monitor here: the virtual screen is the primary one.
    const Rect screen = desktop.VirtualScreen();
    TW_CHECK(screen.left == 0 && screen.top == 0);
    // Right and bottom serve as width and height because left and top were just checked to be 0.
    const int32_t width = screen.right;
    const int32_t height = screen.bottom;
    // moveTo divides by width - 1 and height - 1, so a size of 1 would divide by zero.
    TW_CHECK(width > 1 && height > 1);
    // The last pixel is (width - 1, height - 1); a point with y = height is already off the
    // screen, as the next check shows.
    TW_CHECK(desktop.IsOnMonitor(Point{0, 0}) && desktop.IsOnMonitor(Point{width - 1, height - 1}));
    TW_CHECK(!desktop.IsOnMonitor(Point{-1, 0}) && !desktop.IsOnMonitor(Point{0, height}));
    // With swapped buttons a left press would arrive as WM_RBUTTONDOWN and the table of clicks
    // below would not hold.
    TW_CHECK(!desktop.MouseButtonsSwapped());
    // Absolute mouse input runs from 0 to 65535 across the screen, whatever its size. At a width
    // of 1920, x = 57 becomes 65535 / 1919 * 57, cut to 1946. The wait then confirms that the
    // cursor landed on the exact pixel.
    auto moveTo = [&](int32_t x, int32_t y) {
        desktop.SendMouseMove(static_cast<int32_t>(65535.0 / (width - 1) * x),
                              static_cast<int32_t>(65535.0 / (height - 1) * y));
        return WaitUntil(desktop, 1000, [&] { return desktop.CursorPos() == Point{x, y}; });
    };

    // Kept so that the cursor can be put back at the end of the test.
    const Point start = desktop.CursorPos();
    TW_CHECK(moveTo(0, 0));
    TW_CHECK(moveTo(width - 1, height - 1));
    const POINT origin = window.ClientOrigin();
    // Client position (57, 43), which the button messages below must report.
    TW_CHECK(moveTo(origin.x + 57, origin.y + 43));

    struct Click {
        tw::MouseButton button;
        int heldKey;
        UINT downMessage, upMessage;
    };
    const Click clicks[] = {{tw::MouseButton::Left, tw::vk::LButton, WM_LBUTTONDOWN, WM_LBUTTONUP},
                            {tw::MouseButton::Right, tw::vk::RButton, WM_RBUTTONDOWN, WM_RBUTTONUP}};
    for (const Click& click : clicks) {
        // Without this, messages of the previous click could satisfy the searches below.
        window.ClearReceived();
        desktop.SendMouseButton(click.button, true);
        TW_CHECK(WaitUntil(desktop, 1000, [&] { return window.Find(click.downMessage) != nullptr; }));
        TW_CHECK(desktop.IsKeyDown(click.heldKey));
        const tw::wintest::ReceivedMessage* down = window.Find(click.downMessage);
        TW_CHECK(down != nullptr && down->x == 57 && down->y == 43);
        // Pressing must not release by itself: the up message may come only after the second call.
        TW_CHECK(window.Find(click.upMessage) == nullptr);

        desktop.SendMouseButton(click.button, false);
        TW_CHECK(WaitUntil(desktop, 1000, [&] { return window.Find(click.upMessage) != nullptr; }));
        TW_CHECK(!desktop.IsKeyDown(click.heldKey));
        const tw::wintest::ReceivedMessage* up = window.Find(click.upMessage);
        TW_CHECK(up != nullptr && up->x == 57 && up->y == 43);
    }
    moveTo(start.x, start.y);
}

void TestKeys(Desktop& desktop, PatternWindow& window) {
    // Keyboard input goes to the focused window of the foreground thread. The short pumping lets
    // the messages of this change arrive before the record is cleared.
    desktop.SetForegroundWindow(Id(window.Handle()));
    ::SetFocus(window.Handle());
    PumpFor(desktop, 20);
    window.ClearReceived();
    // Searches the complete record for a message with this key code, so other messages in between
    // do no harm; the order of arrival is not checked.
    auto received = [&](UINT message, int key) {
        return WaitUntil(desktop, 1000, [&] {
            for (const tw::wintest::ReceivedMessage& m : window.Received()) {
                if (m.message == message && m.wParam == static_cast<WPARAM>(key)) return true;
            }
            return false;
        });
    };
    // Control stays down while 0 is pressed and released, as in a shortcut. Unlike Alt, Control
    // does not turn the key messages into WM_SYSKEYDOWN.
    desktop.SendKey(tw::vk::Control, true);
    TW_CHECK(received(WM_KEYDOWN, tw::vk::Control));
    TW_CHECK(desktop.IsKeyDown(tw::vk::Control));
    desktop.SendKey(tw::vk::Num0, true);
    desktop.SendKey(tw::vk::Num0, false);
    TW_CHECK(received(WM_KEYDOWN, tw::vk::Num0));
    TW_CHECK(received(WM_KEYUP, tw::vk::Num0));
    // Key state reaches beyond this window, so a Control key left down would affect whatever
    // receives input next.
    desktop.SendKey(tw::vk::Control, false);
    TW_CHECK(received(WM_KEYUP, tw::vk::Control));
    TW_CHECK(!desktop.IsKeyDown(tw::vk::Control));
}

// Timer target that notes each firing and can act on its own timer from inside the callback. The
// tests stop a target's timers before it goes out of scope.
class RecordingTarget : public tw::TimerTarget {
public:
    RecordingTarget(Desktop& desktop, WindowId window) : desktop_(desktop), window_(window) {}
    void OnTimer(unsigned id) override {
        fired.push_back(id);
        // Kill comes before re-arm. With both options set the timer goes on, one period at a time;
        // with the kill alone it fires once. In the reverse order the new timer would be killed at
        // once.
        if (killOnEntry) desktop_.KillTimer(*this, id);
        if (rearmMs != 0) desktop_.SetTimer(*this, id, rearmMs);
    }
    // Id 0 stands for a target without a window.
    WindowId TimerWindow() const override { return window_; }

    std::vector<unsigned> fired;
    bool killOnEntry = false;
    uint32_t rearmMs = 0;

private:
    Desktop& desktop_;
    WindowId window_;
};

// True for an empty list as well, so callers first wait until something has fired.
bool AllAre(const std::vector<unsigned>& ids, unsigned id) {
    return std::all_of(ids.begin(), ids.end(), [&](unsigned x) { return x == id; });
}

void TestTimers(Desktop& desktop, PatternWindow& window) {
    // On the target's own window: its window procedure sees no WM_TIMER.
    RecordingTarget onWindow(desktop, Id(window.Handle()));
    desktop.SetTimer(onWindow, 104, 30);
    TW_CHECK(WaitUntil(desktop, 2000, [&] { return onWindow.fired.size() >= 3; }));
    TW_CHECK(AllAre(onWindow.fired, 104));
    // The ticks reached the target without passing through the window's own procedure.
    TW_CHECK_EQ(window.TimerMessages(), 0);
    desktop.KillTimer(onWindow, 104);
    // Cleared after the kill, so anything recorded in the next 150 ms, five periods of this timer,
    // would be a late firing.
    onWindow.fired.clear();
    PumpFor(desktop, 150);
    TW_CHECK(onWindow.fired.empty());

    // Two targets without a window may use the same id.
    RecordingTarget first(desktop, 0);
    RecordingTarget second(desktop, 0);
    desktop.SetTimer(first, 1, 20);
    desktop.SetTimer(second, 1, 20);
    TW_CHECK(WaitUntil(desktop, 2000, [&] { return first.fired.size() >= 2 && second.fired.size() >= 2; }));
    TW_CHECK(AllAre(first.fired, 1) && AllAre(second.fired, 1));
    desktop.KillTimer(first, 1);
    first.fired.clear();
    second.fired.clear();
    // Three more firings of the second timer take about 60 ms, long enough for the first to show
    // itself if the kill had missed it or had hit the wrong one of the two.
    TW_CHECK(WaitUntil(desktop, 2000, [&] { return second.fired.size() >= 3; }));
    TW_CHECK(first.fired.empty());
    desktop.KillTimer(second, 1);

    // Re-arming restarts the period: a 400 ms timer re-armed with 20 ms fires soon.
    RecordingTarget rearmed(desktop, 0);
    desktop.SetTimer(rearmed, 5, 400);
    desktop.SetTimer(rearmed, 5, 20);
    // The limit of 300 ms is below the first period of 400 ms, so two firings in time can only
    // come from the new one.
    TW_CHECK(WaitUntil(desktop, 300, [&] { return rearmed.fired.size() >= 2; }));
    desktop.KillTimer(rearmed, 5);

    // The handlers' pattern: kill on entry, re-arm at the end; and one-shot.
    RecordingTarget repeating(desktop, Id(window.Handle()));
    repeating.killOnEntry = true;
    repeating.rearmMs = 20;
    desktop.SetTimer(repeating, 105, 20);
    TW_CHECK(WaitUntil(desktop, 2000, [&] { return repeating.fired.size() >= 3; }));
    // The callback re-arms the timer as its last step, so it is still running when the wait ends.
    desktop.KillTimer(repeating, 105);

    RecordingTarget once(desktop, 0);
    once.killOnEntry = true;
    desktop.SetTimer(once, 108, 20);
    // More than ten periods of 20 ms pass, yet exactly one firing is expected.
    PumpFor(desktop, 250);
    TW_CHECK_EQ(once.fired.size(), size_t{1});
}

void TestProfile(Desktop& desktop, const std::string& folder) {
    const std::string path = folder + "\\Varnhold.ini";
    TW_CHECK_EQ(desktop.ProfileInt("SPEED", "PlaySpeed:", 2, path), 2);  // no file yet
    TW_CHECK(desktop.WriteProfileString("SPEED", "PlaySpeed:", "7", path));
    TW_CHECK(desktop.WriteProfileString("SOUND", "SoundFile:", "ding.wav", path));
    TW_CHECK(desktop.WriteProfileString("GENERAL", "AlwaysHint:", "x5", path));
    TW_CHECK_EQ(desktop.ProfileInt("SPEED", "PlaySpeed:", 2, path), 7);
    // The default stands in for a missing key. A key whose text is not a number gives 0 instead,
    // as the next check shows with a default of 1.
    TW_CHECK_EQ(desktop.ProfileInt("SPEED", "Missing:", 2, path), 2);
    TW_CHECK_EQ(desktop.ProfileInt("GENERAL", "AlwaysHint:", 1, path), 0);  // not a number
    TW_CHECK_EQ(desktop.ProfileString("SOUND", "SoundFile:", "Varnhold.wav", 32767, path), std::string("ding.wav"));
    // The limit includes the terminating zero, so 5 leaves four characters of "ding.wav".
    TW_CHECK_EQ(desktop.ProfileString("SOUND", "SoundFile:", "Varnhold.wav", 5, path), std::string("ding"));
    TW_CHECK_EQ(desktop.ProfileString("SOUND", "Other:", "Varnhold.wav", 32767, path), std::string("Varnhold.wav"));
    const std::string text = FileContents(path);
    // Looks at the raw file: the colon is part of the key's name, so the line reads
    // "PlaySpeed:=7", with Windows line ends.
    TW_CHECK_MSG(text.find("[SPEED]\r\nPlaySpeed:=7\r\n") != std::string::npos, text);
    ::DeleteFileA(path.c_str());
}

// Texts in any script: the conversion pair, a settings file and other files
// in a folder named in Cyrillic and Chinese, a window title.
void TestUnicode(Desktop& desktop, const std::string& folder) {
    using tw::win32::Utf16FromUtf8;
    using tw::win32::Utf8FromUtf16;
    struct Case {
        const char* utf8;
        const wchar_t* utf16;
    };
    const Case cases[] = {
        {"", L""},
        {"Dalvo", L"Dalvo"},
        {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", L"\x0418\x0433\x0440\x044B"},           // Игры
        {"\xE6\xB8\xB8\xE6\x88\x8F", L"\x6E38\x620F"},                                // 游戏
        {"\xF0\x9F\x8E\xB2 ok", L"\xD83C\xDFB2 ok"},                                  // outside the BMP
    };
    for (const Case& c : cases) {
        TW_CHECK(Utf16FromUtf8(c.utf8) == std::wstring(c.utf16));
        TW_CHECK_EQ(Utf8FromUtf16(c.utf16), std::string(c.utf8));
    }
    // Broken input becomes U+FFFD rather than vanishing or cutting the text.
    TW_CHECK(Utf16FromUtf8("a\xFF" "b") == std::wstring(L"a\xFFFD" L"b"));
    TW_CHECK_EQ(Utf8FromUtf16(std::wstring(L"a\xD800" L"b")), std::string("a\xEF\xBF\xBD" "b"));

    const std::string unicodeFolder = folder + "\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F";
    TW_CHECK(::CreateDirectoryW(Utf16FromUtf8(unicodeFolder).c_str(), nullptr) != FALSE);
    const std::string path = unicodeFolder + "\\Varnhold.ini";
    const std::string sound = unicodeFolder + "\\\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA \xE5\xA3\xB0\xE9\x9F\xB3.wav";
    TW_CHECK(desktop.WriteProfileString("SPEED", "PlaySpeed:", "7", path));
    TW_CHECK(desktop.WriteProfileString("SOUND", "SoundFile:", sound, path));
    TW_CHECK_EQ(desktop.ProfileInt("SPEED", "PlaySpeed:", 2, path), 7);
    TW_CHECK_EQ(desktop.ProfileString("SOUND", "SoundFile:", "", 32767, path), sound);
    // The file became UTF-16 to hold the path; the first value is still there.
    std::string bytes;
    TW_CHECK(tw::ReadWholeFile(path, bytes) == tw::FileRead::Ok);
    TW_CHECK(bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xFE);
    const std::string other = unicodeFolder + "\\report.txt";
    TW_CHECK(tw::ReplaceFileContents(other, "written"));
    TW_CHECK(tw::ReadWholeFile(other, bytes) == tw::FileRead::Ok && bytes == "written");
    // The log in a folder it makes there, older lines moved aside into ".1";
    // a file removed by its UTF-8 name is gone.
    const std::string logFolder = unicodeFolder + "\\\xD0\x96\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB \xE6\x97\xA5\xE5\xBF\x97";
    tw::RotatingLog log(logFolder + "\\tarnwick.log", 16);
    TW_CHECK(log.Append("first line"));
    TW_CHECK(log.Append("second line"));
    TW_CHECK(tw::ReadWholeFile(log.Path(), bytes) == tw::FileRead::Ok && bytes == "second line\r\n");
    TW_CHECK(tw::ReadWholeFile(log.PreviousPath(), bytes) == tw::FileRead::Ok && bytes == "first line\r\n");
    TW_CHECK(tw::RemoveFile(log.Path()) && tw::RemoveFile(log.PreviousPath()));
    TW_CHECK(::GetFileAttributesW(Utf16FromUtf8(log.Path()).c_str()) == INVALID_FILE_ATTRIBUTES);
    TW_CHECK(::RemoveDirectoryW(Utf16FromUtf8(logFolder).c_str()) != FALSE);
    ::DeleteFileW(Utf16FromUtf8(path).c_str());
    ::DeleteFileW(Utf16FromUtf8(other).c_str());
    ::RemoveDirectoryW(Utf16FromUtf8(unicodeFolder).c_str());

    // A browser's window is a Unicode window: its title keeps every character.
    const std::string title = "Dalvo - \xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F - Browser";
    HWND titled = ::CreateWindowExW(0, L"STATIC", Utf16FromUtf8(title).c_str(), WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
    if (TW_CHECK(titled != nullptr)) {
        TW_CHECK_EQ(desktop.WindowTitle(Id(titled), 256), title);
        TW_CHECK_EQ(desktop.WindowClassName(Id(titled), 256), std::string("Static"));
        ::DestroyWindow(titled);
    }
}

void TestDownload(Desktop& desktop, const std::string& folder) {
    const std::string body = "line one\r\nline two\r\n";
    tw::wintest::LoopbackHttpServer server(body);
    TW_CHECK(server.Listening());
    const std::string url = server.Url("/tickertext/ticker.txt");
    const std::string path = folder + "\\ticker.txt";
    std::string failure;
    TW_CHECK(desktop.DownloadToFile(url, path, tw::DownloadLimits{}, failure));
    TW_CHECK_EQ(FileContents(path), body);
    TW_CHECK_EQ(server.Stop(), std::string("/tickertext/ticker.txt"));
    ::DeleteFileA(path.c_str());

    // Nothing of the download is left in the internet cache.
    TW_CHECK(!InInternetCache(url));
    desktop.ForgetCachedUrl(url);
    TW_CHECK(!InInternetCache(url));

    // Cut at the byte cap while it arrives.
    {
        tw::wintest::LoopbackHttpServer cut(body);
        tw::DownloadLimits limits;
        limits.maxBytes = 5;
        TW_CHECK(desktop.DownloadToFile(cut.Url("/t"), path, limits, failure));
        TW_CHECK_EQ(FileContents(path), std::string("line "));
        ::DeleteFileA(path.c_str());
    }

    // The server is gone: the download fails, says why and writes no file.
    failure.clear();
    TW_CHECK(!desktop.DownloadToFile(url, path, tw::DownloadLimits{}, failure));
    TW_CHECK_MSG(failure.rfind("no answer from the server", 0) == 0, failure);
    TW_CHECK(::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES);
}

void TestModulePath(Desktop& desktop) {
    const std::string path = desktop.ModulePath();
    const std::string name = "\\wintest_desktop.exe";
    // The length comes first: it makes path[1] valid and keeps path.size() - name.size() from
    // wrapping below zero. The program has to be built under this file name for the check to pass.
    TW_CHECK_MSG(path.size() > name.size() + 2 && path[1] == ':' &&
                     path.compare(path.size() - name.size(), name.size(), name) == 0,
                 path);
}

// A refusal is told once while the same call keeps failing, and again after
// it has succeeded in between.
void TestFailuresToldOnce(Desktop& desktop) {
    std::vector<std::string> told;
    desktop.SetFailureNote([&told](const std::string& text) { told.push_back(text); });
    constexpr int32_t kHuge = 200000;  // no bitmap of 200000 x 200000 pixels is made
    TW_CHECK_EQ(desktop.CreateBitmap(kHuge, kHuge), BitmapId{0});
    TW_CHECK_EQ(desktop.CreateBitmap(kHuge, kHuge), BitmapId{0});
    TW_CHECK_EQ(told.size(), std::size_t{1});
    TW_CHECK(!told.empty() && told[0].rfind("CreateCompatibleBitmap failed (error ", 0) == 0);
    const BitmapId small = desktop.CreateBitmap(10, 10);
    TW_CHECK(small != 0);
    desktop.DeleteBitmap(small);
    TW_CHECK_EQ(desktop.CreateBitmap(kHuge, kHuge), BitmapId{0});
    TW_CHECK_EQ(told.size(), std::size_t{2});
    desktop.SetFailureNote({});
}

// Watching the player's mouse starts with the hook in place, so the first
// press check already asks the player's hand (not the cursor position), and
// nothing is told as refused; it ends with the hook gone.
void TestPlayerMouseWatchedFromTheStart(Desktop& desktop) {
    std::vector<std::string> told;
    desktop.SetFailureNote([&told](const std::string& text) { told.push_back(text); });
    for (int round = 0; round < 3; ++round) {
        TW_CHECK(!desktop.PlayerMouseState().known);
        desktop.WatchPlayerMouse(true);
        TW_CHECK(desktop.PlayerMouseState().known);
        desktop.WatchPlayerMouse(false);
    }
    TW_CHECK(!desktop.PlayerMouseState().known);
    TW_CHECK_EQ(told.size(), std::size_t{0});
    desktop.SetFailureNote({});
}

void TestNoGdiLeak(Desktop& desktop, PatternWindow& window) {
    const POINT origin = window.ClientOrigin();
    Rect frame;
    desktop.WindowRect(Id(window.Handle()), frame);
    // One round of bitmap work: capture, create, copy between bitmaps and within one, read,
    // rebuild, load, outline. The four bitmaps it makes are deleted at its end, so a finished
    // round should leave the count unchanged.
    auto cycle = [&] {
        const BitmapId capture = desktop.CaptureScreen(origin.x, origin.y, 64, 48);
        const BitmapId copy = desktop.CreateBitmap(64, 48);
        desktop.CopyBitmap(copy, 0, 0, capture, 8, 8, 48, 32);
        desktop.CopyBitmap(copy, 0, 0, copy, 4, 4, 8, 8);
        BitmapBits bits;
        desktop.ReadBitmap(copy, bits);
        const BitmapId fromBits = desktop.BitmapFromBits(bits);
        desktop.CopyBitmap(fromBits, 0, 0, capture, 0, 0, 64, 48);
        int32_t w = 0, h = 0;
        int depth = 0;
        desktop.BitmapInfo(fromBits, w, h, depth);
        const BitmapId resource = desktop.LoadBitmapResource(TW_TEST_BITMAP);
        desktop.OutlineOnWindow(Id(window.Handle()), Rect{5, 5, 20, 20}, 0x00FF00);
        for (BitmapId b : {capture, copy, fromBits, resource}) desktop.DeleteBitmap(b);
    };
    cycle();  // the first use sets up cached contexts that stay
    const int before = GdiObjectCount();
    // The count must see a single object, or the check below proves nothing.
    const BitmapId probe = desktop.CreateBitmap(4, 4);
    TW_CHECK_EQ(GdiObjectCount(), before + 1);
    desktop.DeleteBitmap(probe);
    // Losing a single object per round would raise the count by 200. The comparison below is exact
    // and allows no drift.
    for (int i = 0; i < 200; ++i) cycle();
    TW_CHECK_EQ(GdiObjectCount(), before);
    // Removes the outline that the rounds drew.
    window.Redraw();
}

}  // namespace

int main() {
    // Screen coordinates must be physical pixels for captures and clicks.
    ::SetProcessDPIAware();
    tw::win32::Win32Desktop desktop;

    PatternWindow window("Tarnwick desktop test", 100, 100, 320, 260);
    // Overlaps the main window's lower right corner, away from the parts of
    // it that the checks capture and click.
    PatternWindow other("Tarnwick second window", 380, 300, 300, 200);
    if (window.Handle() == nullptr || other.Handle() == nullptr) {
        std::printf("cannot create the test windows (error %lu)\n", ::GetLastError());
        return 1;
    }
    desktop.SetForegroundWindow(Id(window.Handle()));
    PumpFor(desktop, 100);

    const std::string folder = TempFolder();
    TestWindowQueries(desktop, window, other);
    TestCapture(desktop, window);
    TestCopyBitmap(desktop, window);
    TestBitsRoundTrip(desktop);
    TestResourceBitmap(desktop);
    TestOutline(desktop, window);
    TestMouse(desktop, window);
    TestKeys(desktop, window);
    TestTimers(desktop, window);
    TestProfile(desktop, folder);
    TestDownload(desktop, folder);
    TestModulePath(desktop);
    TestUnicode(desktop, folder);
    TestFailuresToldOnce(desktop);
    TestPlayerMouseWatchedFromTheStart(desktop);
    TestNoGdiLeak(desktop, window);
    ::RemoveDirectoryA(folder.c_str());
    return tw::wintest::Finish("wintest_desktop");
}
