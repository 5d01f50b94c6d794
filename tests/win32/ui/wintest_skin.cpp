// The skinned main-window classes on a real desktop: the skin and texts are
// painted, bitmap buttons light up under the real mouse and click, the faces
// follow the AutoPlay and Collapse states, transparent drawing keeps white
// pixels out, buffered painting reaches the screen, and painting leaks no GDI
// objects. Bitmaps come from a test loader: each face is one flat colour
// named after its resource number, the skin changes colour with every row.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "ui/button_faces.h"
#include "ui/win32/buffer_dc.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/skin_dialog.h"
#include "ui/win32/trans_bmp.h"
#include "tests/win32/desktop_probe.h"

namespace tw {
namespace {

using wintest::PumpFor;
using wintest::PumpUntil;
using wintest::ScreenPixel;

constexpr int kSkinId = IDB_SKIN;
constexpr int kMarkerId = IDB_MARKER;
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr COLORREF kViewColour = RGB(0x10, 0x70, 0xE0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// RGB keeps only the low byte of the id, so two faces can be told apart on the screen only while
// their low bytes differ.
COLORREF FaceColour(int id) { return RGB(id, 0x20, 0x60); }

// Searches the four states of each face set the dialog can show. TestBitmap relies on it to answer
// null for an id that is neither skin, marker nor face.
bool IsFace(int id) {
    for (const FaceSet& set : {faces::kAutoPlayIdle, faces::kAutoPlayRunning, faces::kPlayHint, faces::kShowHint,
                               faces::kCollapse, faces::kExpand}) {
        if (id == set.normal || id == set.hover || id == set.pressed || id == set.disabled) return true;
    }
    return false;
}
// Green repeats after 256 rows, so blue steps up with the high byte: row 0 has green 0 and blue
// 0x90, row 256 has green 0 and blue 0xB0. That keeps all 328 skin rows distinct, and a single
// pixel tells which row is shown.
COLORREF SkinColour(int row) { return RGB(0x30, row & 0xFF, 0x90 + (row >> 8) * 0x20); }

// 23 x 23 marker: white frame one pixel wide, red inside.
HBITMAP MarkerBitmap() { return wintest::FramedBitmap(23, kWhite, kRed); }

HBITMAP TestBitmap(int id) {
    if (id == kSkinId) return wintest::RowBitmap(kSkinWidth, kSkinHeight, SkinColour);
    if (id == kMarkerId) return MarkerBitmap();
    // The size equals the 102 x 30 pixels that OnInitDialog gives each button, so a face fills its
    // button.
    if (IsFace(id)) return wintest::SolidBitmap(102, 30, FaceColour(id));
    return nullptr;
}

// Stands in for the hint view: paints through the buffered context.
class TestView : public dlg::Window {
public:
    // Raised at the end of each WM_PAINT; TestBufferedView uses it to see that the view was
    // painted at all.
    int paints = 0;
    CTransBmp marker;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_ERASEBKGND) {
            // Reports the background as not erased and keeps the base class from erasing it. The
            // paint below therefore has to cover the whole client area itself.
            result = FALSE;
            return true;
        }
        if (msg != WM_PAINT) return Window::HandleMessage(msg, wp, lp, result);
        CBufferDC dc(Handle());
        win32::Brush brush(CreateSolidBrush(kViewColour));
        // The fill comes before the marker, because the marker's transparent frame must show this
        // colour.
        FillRect(dc.Get(), &dc.ClientRect(), brush.Get());
        marker.Draw(dc.Get(), 10, 10);
        ++paints;
        result = 0;
        return true;
    }
};

// The skinned dialog under test, with counters for two commands and a test view in the hint view's
// place. The tests share one instance and run in a fixed order, so each has to leave it expanded,
// with AutoPlay off and the mouse off the buttons.
class TestSkinDialog : public CSkinDialog {
public:
    TestSkinDialog() : CSkinDialog(IDD_MAIN, kSkinId, nullptr) {
        BindCommand(IDC_PLAYHINT, [this] { ++playHintClicks; });
        BindCommand(IDC_AUTOPLAY, [this] { ++autoPlayClicks; });
    }
    int playHintClicks = 0;
    int autoPlayClicks = 0;
    TestView view;

protected:
    void DoDataExchange(dlg::DataExchange& dx) override {
        // The base class exchanges its own controls first; the view is then tied to its dialog
        // item in the same pass.
        CSkinDialog::DoDataExchange(dx);
        dx.Control(IDC_HINTVIEW, view);
    }
    bool OnInitDialog() override {
        // The base set-up runs before the items are moved. The tests' fixed points depend on these
        // places: x = 200 at y = 5 and y = 150 lies right of the view, which ends at x = 108, and
        // above the buttons, which start at y = 236.
        CSkinDialog::OnInitDialog();
        // Where the main window puts them, in pixels.
        MoveItem(IDC_SHOWHINT, 9, 236, 102, 30, true);
        MoveItem(IDC_PLAYHINT, 9, 268, 102, 30, true);
        MoveItem(IDC_AUTOPLAY, 114, 236, 102, 30, true);
        MoveItem(IDC_COLLAPSE, 114, 268, 102, 30, true);
        MoveItem(IDC_HINTVIEW, 8, 11, 100, 80, true);
        return true;
    }
};

// Screen point of a client point of the dialog.
POINT ToScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

POINT ItemCentre(const TestSkinDialog& dialog, int id) {
    // Halves the item's client rectangle and converts the result to screen coordinates. AutoPlay
    // spans 114 to 216 by 236 to 266, so its centre is client point (165, 251).
    const RECT r = dialog.ItemRect(id);
    return ToScreen(dialog.Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Waits for the screen to show `colour` at a point, then checks it.
bool ExpectScreen(HWND dialog, POINT p, COLORREF colour, const char* what) {
    // Painting happens while messages are pumped, so the colour is polled for up to two seconds.
    // The pixel is then read once more, and that reading is both checked and reported.
    PumpUntil([&] { return ScreenPixel(p.x, p.y) == colour; }, 2000, dialog);
    const COLORREF seen = ScreenPixel(p.x, p.y);
    if (seen != colour) {
        char cls[64] = {};
        // The window found at the point shows whether something else covers the dialog, which
        // would explain a wrong colour.
        HWND under = WindowFromPoint(p);
        GetClassNameA(under, cls, sizeof(cls));
        std::printf("  (%s at %ld,%ld; window there %p %s, dialog %p, capture %p)\n", what, p.x, p.y,
                    static_cast<void*>(under), cls, static_cast<void*>(dialog), static_cast<void*>(GetCapture()));
        // Static, so that only the first mismatch of the run tries to save the screen and later
        // ones do not overwrite it.
        static int saved = 0;
        char path[MAX_PATH] = {};
        // Holding back 32 characters leaves room for the 24-character file name and its
        // terminator.
        GetTempPathA(MAX_PATH - 32, path);
        lstrcatA(path, "wintest_skin_failure.bmp");
        if (saved++ == 0 && wintest::SaveScreen(path)) std::printf("  screen saved to %s\n", path);
    }
    return TW_CHECK_EQ(seen, colour);
}

void MoveAndPump(HWND dialog, POINT p) {
    // The pointer ends one pixel to the right of the requested point, so that neighbour has to lie
    // in the same control.
    wintest::MoveMouse(p.x, p.y);
    PumpFor(60, dialog);
    wintest::MoveMouse(p.x + 1, p.y);  // a second move: the first may only hand over the capture
    PumpFor(60, dialog);
}

RECT SlotOnScreen(const TestSkinDialog& dialog, int slot) {
    RECT r = dialog.TextRect(slot);
    // A RECT is laid out as two POINTs, so one call converts both corners; the null target window
    // stands for the screen.
    MapWindowPoints(dialog.Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int CountInSlot(const TestSkinDialog& dialog, int slot, COLORREF colour) {
    const RECT r = SlotOnScreen(dialog, slot);
    // Takes a new shot of just the slot on each call, so a PumpUntil condition built on it sees
    // the current screen.
    return wintest::ScreenShot(r).Count(r, colour);
}

// Text is detected by counting black or white pixels in a slot. Every skin row has red 0x30, so
// the skin itself can add neither colour to the count.
void TestSkinAndTexts(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    ExpectScreen(hwnd, ToScreen(hwnd, 200, 5), SkinColour(5), "skin row 5");
    ExpectScreen(hwnd, ToScreen(hwnd, 200, 150), SkinColour(150), "skin row 150");

    const RECT client = dialog.ClientRect();
    const RECT slot0 = dialog.TextRect(0);
    TW_CHECK_EQ(slot0.left, 9);
    // Measured from the client area's far edges, so these checks hold whatever size the dialog
    // gets.
    TW_CHECK_EQ(slot0.top, client.bottom - 21);
    TW_CHECK_EQ(slot0.right, client.right - 75);

    TW_CHECK(dialog.SetText(0, "Monitoring game...", true));
    TW_CHECK(dialog.SetText(2, "Games: 0", true));
    PumpUntil([&] { return CountInSlot(dialog, 2, kBlack) > 5; }, 2000, hwnd);
    TW_CHECK(CountInSlot(dialog, 2, kBlack) > 5);
    TW_CHECK(CountInSlot(dialog, 0, kWhite) > 5);
    TW_CHECK_EQ(CountInSlot(dialog, 3, kBlack), 0);
    TW_CHECK(dialog.TextFont() != nullptr);  // made by the first paint

    // Out of range: refused, nothing changes.
    TW_CHECK(!dialog.SetText(5, "x", true));
    // With 5 refused as well, both sides of the slot range are covered; the texts set earlier must
    // survive both calls.
    TW_CHECK(!dialog.SetText(-1, "x", true));
    TW_CHECK(dialog.Text(0) == "Monitoring game...");
    TW_CHECK(dialog.Text(2) == "Games: 0");

    // Clearing a slot repaints the skin under it.
    TW_CHECK(dialog.SetText(2, "", true));
    // Black pixels disappear only when the skin is really drawn over the old text, so a zero count
    // proves the repaint and not just the emptied string.
    PumpUntil([&] { return CountInSlot(dialog, 2, kBlack) == 0; }, 2000, hwnd);
    TW_CHECK_EQ(CountInSlot(dialog, 2, kBlack), 0);
}

void TestButtonsAreOwnerDrawn(TestSkinDialog& dialog) {
    for (int id : {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE}) {
        const LONG_PTR style = GetWindowLongPtrA(dialog.Item(id), GWL_STYLE);
        // Button types are values within the masked bits and not separate flags, so they are
        // masked out and compared as a whole.
        TW_CHECK_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
        TW_CHECK((style & WS_TABSTOP) == 0);
        // A window object found for the handle shows that the dialog has attached its own class to
        // the control.
        TW_CHECK(dlg::Window::FromHandle(dialog.Item(id)) != nullptr);
    }
    TW_CHECK(dialog.AutoPlayButton().HandCursor() == dlg::SystemHandCursor());
    HWND hwnd = dialog.Handle();
    ExpectScreen(hwnd, ItemCentre(dialog, IDC_AUTOPLAY), FaceColour(IDB_FACE_AUTOPLAY_NORMAL), "AutoPlay normal");
    ExpectScreen(hwnd, ItemCentre(dialog, IDC_SHOWHINT), FaceColour(IDB_FACE_SHOW_HINT_NORMAL), "Show Hint normal");
    ExpectScreen(hwnd, ItemCentre(dialog, IDC_PLAYHINT), FaceColour(IDB_FACE_PLAY_HINT_NORMAL), "Play Hint normal");
    ExpectScreen(hwnd, ItemCentre(dialog, IDC_COLLAPSE), FaceColour(IDB_FACE_COLLAPSE_NORMAL), "Collapse normal");
}

// Drives the real mouse through one sequence in which each step starts where the last one left the
// pointer. Moving back to the skin between steps clears the hover state, so the next button begins
// with its normal face.
void TestHoverAndClick(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    const POINT skin = ToScreen(hwnd, 200, 150);
    const POINT autoPlay = ItemCentre(dialog, IDC_AUTOPLAY);
    const POINT playHint = ItemCentre(dialog, IDC_PLAYHINT);
    const POINT showHint = ItemCentre(dialog, IDC_SHOWHINT);
    CBitmapBtn& button = dialog.AutoPlayButton();

    // Enter: hover face, capture held, hand cursor.
    MoveAndPump(hwnd, autoPlay);
    PumpUntil([&] { return button.IsHovering(); }, 1000, hwnd);
    TW_CHECK(button.IsHovering());
    // While the button holds the capture it also gets mouse moves from outside its area, which
    // lets it notice the pointer leaving.
    TW_CHECK(GetCapture() == button.Handle());
    TW_CHECK(GetCursor() == dlg::SystemHandCursor());
    ExpectScreen(hwnd, autoPlay, FaceColour(IDB_FACE_AUTOPLAY_HOVER), "AutoPlay hover");

    // Leave: normal face, capture given back.
    MoveAndPump(hwnd, skin);
    PumpUntil([&] { return !button.IsHovering(); }, 1000, hwnd);
    TW_CHECK(!button.IsHovering());
    TW_CHECK(GetCapture() == nullptr);
    ExpectScreen(hwnd, autoPlay, FaceColour(IDB_FACE_AUTOPLAY_NORMAL), "AutoPlay after leaving");

    // Click: pressed face while down, the command arrives on release.
    MoveAndPump(hwnd, playHint);
    ExpectScreen(hwnd, playHint, FaceColour(IDB_FACE_PLAY_HINT_HOVER), "Play Hint hover");
    wintest::LeftButton(true);
    PumpFor(60, hwnd);
    ExpectScreen(hwnd, playHint, FaceColour(IDB_FACE_PLAY_HINT_PRESSED), "Play Hint pressed");
    wintest::LeftButton(false);
    PumpUntil([&] { return dialog.playHintClicks == 1; }, 1000, hwnd);
    TW_CHECK_EQ(dialog.playHintClicks, 1);
    // The pointer passed over AutoPlay earlier without a press, so hovering alone must not have
    // sent a command.
    TW_CHECK_EQ(dialog.autoPlayClicks, 0);
    ExpectScreen(hwnd, playHint, FaceColour(IDB_FACE_PLAY_HINT_HOVER), "Play Hint hover after the click");
    MoveAndPump(hwnd, skin);
    ExpectScreen(hwnd, playHint, FaceColour(IDB_FACE_PLAY_HINT_NORMAL), "Play Hint after leaving");

    // A drag that starts on the skin does not light a button it crosses.
    wintest::LeftButton(true);
    // The press is delivered before the pointer moves, so the button is already down when Show
    // Hint is reached.
    PumpFor(60, hwnd);
    MoveAndPump(hwnd, showHint);
    PumpFor(100, hwnd);
    TW_CHECK(!dialog.ShowHintButton().IsHovering());
    ExpectScreen(hwnd, showHint, FaceColour(IDB_FACE_SHOW_HINT_NORMAL), "Show Hint under a drag");
    // Ends the drag; with the button still held, the following moves would count as dragging too
    // and AutoPlay would not light up.
    wintest::LeftButton(false);
    PumpFor(60, hwnd);
    MoveAndPump(hwnd, skin);

    // New faces while hovered: the flag and the capture go.
    MoveAndPump(hwnd, autoPlay);
    PumpUntil([&] { return button.IsHovering(); }, 1000, hwnd);
    TW_CHECK(button.IsHovering());
    button.SetBitmaps(faces::kAutoPlayRunning);
    // Checked with no pumping in between, so SetBitmaps has to drop the hover flag and the capture
    // itself, not at the next mouse message.
    TW_CHECK(!button.IsHovering());
    TW_CHECK(GetCapture() != button.Handle());
    TW_CHECK(button.Face(ButtonFace::Normal) != nullptr);
    // The pointer leaves before the idle faces return, so the repaint must show the normal face
    // and not the hover one.
    MoveAndPump(hwnd, skin);
    button.SetBitmaps(faces::kAutoPlayIdle);
    button.Invalidate(true);
    ExpectScreen(hwnd, autoPlay, FaceColour(IDB_FACE_AUTOPLAY_NORMAL), "AutoPlay idle again");
}

// A window of another thread takes the foreground: this application is then
// not active and its buttons must not light up.
void TestNoHoverWhileInactive(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    // A manual-reset event that starts unset. It is signalled after the other thread has stored
    // its id and created its window, so the id can be read once the wait succeeds.
    const win32::KernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    DWORD threadId = 0;
    std::thread other([&] {
        threadId = GetCurrentThreadId();
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE | WS_BORDER, 900, 600, 120,
                                      80, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(window);
        SetEvent(ready.Get());
        // The window belongs to this thread, which must pump its messages and also destroy it.
        // WM_QUIT makes GetMessageA return 0 and ends the loop.
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(window);
    });
    WaitForSingleObject(ready.Get(), 5000);
    // GetActiveWindow reports only on the calling thread's queue, so it turns null once a window
    // of another thread is active.
    PumpUntil([] { return GetActiveWindow() == nullptr; }, 2000, hwnd);
    TW_CHECK(GetActiveWindow() == nullptr);

    const POINT collapse = ItemCentre(dialog, IDC_COLLAPSE);
    MoveAndPump(hwnd, collapse);
    PumpFor(150, hwnd);
    TW_CHECK(!dialog.CollapseButton().IsHovering());
    ExpectScreen(hwnd, collapse, FaceColour(IDB_FACE_COLLAPSE_NORMAL), "Collapse while inactive");

    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    // The thread's lambda refers to locals of this function, so it has to finish before they go
    // out of scope.
    other.join();
    MoveAndPump(hwnd, ToScreen(hwnd, 200, 150));
    // Takes the foreground back for the test that follows, after the pointer has been moved off
    // the buttons.
    SetForegroundWindow(hwnd);
    PumpUntil([&] { return GetActiveWindow() == hwnd; }, 2000, hwnd);
}

void TestAutoPlayAndCollapseLooks(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    const POINT autoPlay = ItemCentre(dialog, IDC_AUTOPLAY);
    const POINT showHint = ItemCentre(dialog, IDC_SHOWHINT);
    const POINT playHint = ItemCentre(dialog, IDC_PLAYHINT);
    const POINT collapse = ItemCentre(dialog, IDC_COLLAPSE);

    // One call has to change three buttons: AutoPlay takes the STOP face, and both hint buttons
    // are disabled and show it.
    dialog.SetAutoPlayLook(true);
    TW_CHECK(!dialog.IsItemEnabled(IDC_SHOWHINT));
    TW_CHECK(!dialog.IsItemEnabled(IDC_PLAYHINT));
    ExpectScreen(hwnd, autoPlay, FaceColour(IDB_FACE_STOP_NORMAL), "STOP face");
    ExpectScreen(hwnd, showHint, FaceColour(IDB_FACE_SHOW_HINT_DISABLED), "Show Hint disabled");
    ExpectScreen(hwnd, playHint, FaceColour(IDB_FACE_PLAY_HINT_DISABLED), "Play Hint disabled");

    dialog.SetAutoPlayLook(false);
    TW_CHECK(dialog.IsItemEnabled(IDC_SHOWHINT));
    TW_CHECK(dialog.IsItemEnabled(IDC_PLAYHINT));
    ExpectScreen(hwnd, autoPlay, FaceColour(IDB_FACE_AUTOPLAY_NORMAL), "AUTOPLAY face");
    ExpectScreen(hwnd, showHint, FaceColour(IDB_FACE_SHOW_HINT_NORMAL), "Show Hint enabled");

    // Collapsed: EXPAND faces, the skin from row 232, Show Hint stays off
    // when AutoPlay ends.
    dialog.SetCollapseHeight(kCollapseHeight);
    dialog.SetExpanded(false);
    dialog.SetExpandedLook(false);
    ExpectScreen(hwnd, collapse, FaceColour(IDB_FACE_EXPAND_NORMAL), "EXPAND face");
    ExpectScreen(hwnd, ToScreen(hwnd, 200, 0), SkinColour(232), "collapsed skin row 0");
    // Client rows 0 and 5 show skin rows 232 and 237. The equal distance shows that the skin is
    // shifted, not squeezed into the smaller window.
    ExpectScreen(hwnd, ToScreen(hwnd, 200, 5), SkinColour(237), "collapsed skin row 5");
    // Switching AutoPlay on and off normally enables both hint buttons again. While collapsed,
    // only Play Hint may come back.
    dialog.SetAutoPlayLook(true);
    dialog.SetAutoPlayLook(false);
    TW_CHECK(!dialog.IsItemEnabled(IDC_SHOWHINT));
    TW_CHECK(dialog.IsItemEnabled(IDC_PLAYHINT));
    ExpectScreen(hwnd, showHint, FaceColour(IDB_FACE_SHOW_HINT_DISABLED), "Show Hint off while collapsed");

    dialog.SetExpanded(true);
    dialog.SetExpandedLook(true);
    // The test enables Show Hint itself and does not count on the two calls above to do it; the
    // tests that follow get the expanded dialog back.
    dialog.EnableItem(IDC_SHOWHINT, true);
    ExpectScreen(hwnd, collapse, FaceColour(IDB_FACE_COLLAPSE_NORMAL), "COLLAPSE face");
    ExpectScreen(hwnd, ToScreen(hwnd, 200, 5), SkinColour(5), "expanded skin row 5");
}

void TestBufferedView(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    POINT origin{0, 0};
    ClientToScreen(dialog.view.Handle(), &origin);
    TW_CHECK(dialog.view.paints > 0);
    ExpectScreen(hwnd, {origin.x + 1, origin.y + 1}, kViewColour, "view background");
    // The marker's white frame lets the background through; its inside is red.
    ExpectScreen(hwnd, {origin.x + 10, origin.y + 10}, kViewColour, "marker frame corner");
    // Drawn at (10, 10), the 23-pixel marker covers 10 to 32 in both directions. Row 32 is thus
    // its bottom frame, and (11, 11) and (31, 31) are opposite corners of the red inside.
    ExpectScreen(hwnd, {origin.x + 21, origin.y + 32}, kViewColour, "marker frame bottom");
    ExpectScreen(hwnd, {origin.x + 11, origin.y + 11}, kRed, "marker inside");
    ExpectScreen(hwnd, {origin.x + 31, origin.y + 31}, kRed, "marker inside corner");
}

// Off-screen: transparent drawing at own size and stretched.
void TestTransparentDraw() {
    // Destination: 40 x 40, 32 bits, all blue.
    win32::WindowDC screen(nullptr);
    win32::MemoryDC dc(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 40;
    // A negative height makes the bitmap top-down, with row 0 first.
    info.bmiHeader.biHeight = -40;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    win32::Bitmap target(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Declared after the bitmap and the context, so it is destroyed first and the bitmap is
    // deselected before it is deleted.
    win32::SelectObjectGuard selected(dc.Get(), target.Get());
    const COLORREF blue = RGB(0, 0, 255);
    // One step of red away from white, to show that only exact white is transparent.
    const COLORREF offWhite = RGB(254, 255, 255);
    // Resets the whole target, so a blue pixel after a draw is one that the draw left alone.
    auto fill = [&] {
        win32::Brush brush(CreateSolidBrush(blue));
        RECT all{0, 0, 40, 40};
        FillRect(dc.Get(), &all, brush.Get());
    };

    // 23 x 23: white frame, red inside, one off-white pixel.
    CTransBmp image(MarkerBitmap());
    {
        // A bitmap can be selected into only one device context at a time, so this block ends the
        // selection before the image is drawn.
        win32::MemoryDC imageDc(screen.Get());
        win32::SelectObjectGuard imageSelected(imageDc.Get(), image.Get());
        SetPixel(imageDc.Get(), 5, 5, offWhite);
    }
    TW_CHECK_EQ(image.GetSize().cx, 23);
    TW_CHECK_EQ(image.GetSize().cy, 23);

    fill();
    TW_CHECK(image.Draw(dc.Get(), 5, 5));
    // GDI may batch drawing calls; the flush completes them before the pixels are read.
    GdiFlush();
    int frameBlue = 0;
    // Each pass tests one pixel on each of the four edges, 5 and 27 being the first and last of
    // 23. Corners are counted twice, which is why the total is 4 * 23 = 92.
    for (int i = 0; i < 23; ++i) {
        frameBlue += GetPixel(dc.Get(), 5 + i, 5) == blue;
        frameBlue += GetPixel(dc.Get(), 5 + i, 27) == blue;
        frameBlue += GetPixel(dc.Get(), 5, 5 + i) == blue;
        frameBlue += GetPixel(dc.Get(), 27, 5 + i) == blue;
    }
    TW_CHECK_EQ(frameBlue, 4 * 23);
    // Image pixel (5, 5) lands here, because the image was drawn at (5, 5).
    TW_CHECK_EQ(GetPixel(dc.Get(), 10, 10), offWhite);  // off-white is opaque
    TW_CHECK_EQ(GetPixel(dc.Get(), 16, 16), kRed);
    TW_CHECK_EQ(GetPixel(dc.Get(), 6, 6), kRed);
    TW_CHECK_EQ(GetPixel(dc.Get(), 4, 4), blue);  // outside untouched
    TW_CHECK_EQ(GetPixel(dc.Get(), 28, 28), blue);

    // Stretched to 34 x 34 at (3, 3): the white frame stays see-through.
    fill();
    TW_CHECK(image.DrawStretched(dc.Get(), 3, 3, 34, 34));
    GdiFlush();
    TW_CHECK_EQ(GetPixel(dc.Get(), 3, 3), blue);
    // The stretched image covers 3 to 36, so this is its last pixel and still part of the frame.
    // Target pixel (30, 30) maps back to about image pixel 18, well inside the red.
    TW_CHECK_EQ(GetPixel(dc.Get(), 36, 36), blue);
    TW_CHECK_EQ(GetPixel(dc.Get(), 20, 3), blue);
    TW_CHECK_EQ(GetPixel(dc.Get(), 20, 20), kRed);
    TW_CHECK_EQ(GetPixel(dc.Get(), 30, 30), kRed);
    TW_CHECK_EQ(GetPixel(dc.Get(), 2, 2), blue);

    // Nothing to draw: refused, destination untouched.
    CTransBmp empty;
    TW_CHECK(!empty.Draw(dc.Get(), 0, 0));
    // A missing target is refused like a missing bitmap: Draw returns false.
    TW_CHECK(!image.Draw(nullptr, 0, 0));
    TW_CHECK_EQ(GetPixel(dc.Get(), 0, 0), blue);
}

void TestNoGdiLeaks(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    // The count must see a leak, or a flat count proves nothing.
    const long before = wintest::GdiObjectCount();
    // Holds 50 brushes on purpose to prove that the counter notices them; clearing the vector
    // frees them before the real baseline is taken.
    std::vector<win32::Brush> leaked;
    for (int i = 0; i < 50; ++i) leaked.emplace_back(CreateSolidBrush(RGB(1, 2, 3)));
    const long withLeak = wintest::GdiObjectCount();
    leaked.clear();
    TW_CHECK(withLeak - before >= 50);

    // Lets outstanding paints finish, so that objects they create are already part of the
    // baseline.
    PumpFor(100, hwnd);
    const long start = wintest::GdiObjectCount();
    win32::WindowDC screen(nullptr);
    win32::MemoryDC memory(screen.Get());
    win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), 64, 64));
    win32::SelectObjectGuard selected(memory.Get(), target.Get());
    CTransBmp marker(MarkerBitmap());
    for (int i = 0; i < 300; ++i) {
        // RDW_UPDATENOW paints before the call returns, children included. Plain invalidations
        // could merge, and 300 passes would then give far fewer paints.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        marker.Draw(memory.Get(), i % 20, 3);
        marker.DrawStretched(memory.Get(), 0, 0, 40 + i % 20, 30);
        // Every tenth pass changes the look and the text: on at 0, off at 10, on at 20, and so on.
        // This brings face changes and new texts into the leak count too.
        if (i % 10 == 0) {
            dialog.SetAutoPlayLook(i % 20 == 0);
            dialog.SetText(0, "Playing... " + std::to_string(i), true);
        }
    }
    dialog.SetAutoPlayLook(false);
    PumpFor(200, hwnd);
    const long end = wintest::GdiObjectCount();
    std::printf("GDI objects: %ld before, %ld after 300 paints\n", start, end);
    // The memory context, its bitmap and the marker's bitmap were made after the baseline and are
    // still held here, so the limit leaves room for them. One object lost per paint would add 300.
    TW_CHECK(end - start <= 3);
}

int Run() {
    dlg::InitCommonControlClasses();
    // Parks the pointer outside the dialog, which is placed at (60, 40), so that no button starts
    // out hovered.
    SetCursorPos(5, 5);
    // Installed before any bitmap is loaded, and declared before the dialog, so it outlives it.
    dlg::ScopedBitmapLoader loader(TestBitmap);
    TestTransparentDraw();

    TestSkinDialog dialog;
    // Loaded before the window exists, so the view's first paint already has the marker to draw.
    dialog.view.marker.LoadBitmap(kMarkerId);
    if (!TW_CHECK(dialog.Create())) return wintest::Finish("wintest_skin");
    HWND hwnd = dialog.Handle();
    SetWindowPos(hwnd, HWND_TOP, 60, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd);
    PumpUntil([&] { return GetActiveWindow() == hwnd; }, 2000, hwnd);
    PumpFor(200, hwnd);
    TW_CHECK(dialog.IsExpanded());
    TW_CHECK(dialog.SkinBitmap() != nullptr);

    TestSkinAndTexts(dialog);
    TestButtonsAreOwnerDrawn(dialog);
    TestBufferedView(dialog);
    TestHoverAndClick(dialog);
    TestAutoPlayAndCollapseLooks(dialog);
    TestNoHoverWhileInactive(dialog);
    TestNoGdiLeaks(dialog);

    dialog.EndDialog(IDCANCEL);
    TW_CHECK(dialog.Handle() == nullptr);
    // The handle was copied earlier because the dialog gives up its own when it closes; the copy
    // shows that the window itself is gone.
    TW_CHECK(!IsWindow(hwnd));
    TW_CHECK(!dialog.AutoPlayButton().IsAttached());
    return wintest::Finish("wintest_skin");
}

}  // namespace
}  // namespace tw

int main() { return tw::Run(); }
