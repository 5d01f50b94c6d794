// The hint view window on a real desktop: it shows the skin under it, the
// playfield thumbnail stretched into (1, 6), the picture of the game's button
// instead of the thumbnail, and the marker on the suggested action; it never
// erases its background, and painting leaks no GDI objects. Bitmaps come from
// a test loader: the skin changes colour with every row, the marker is a red
// square on white.
#include <windows.h>

#include <memory>

#include "platform/win32/win32_desktop.h"
#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "screen/reading.h"
#include "tests/win32/check.h"
#include "ui/settings.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/pellix_display.h"
#include "tests/win32/desktop_probe.h"

namespace tw {
namespace {

using wintest::PumpFor;
using wintest::PumpUntil;

constexpr int kSkinId = IDB_SKIN;
constexpr int kMarkerId = IDB_MARKER;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0x20, 0xC0, 0x40);
constexpr COLORREF kBlue = RGB(0x10, 0x30, 0xF0);
constexpr COLORREF kYellow = RGB(0xF0, 0xE0, 0x10);
constexpr int kViewWidth = 220;
constexpr int kViewHeight = 180;

COLORREF SkinColour(int row) { return RGB(0x30, row & 0xFF, 0x90 + (row >> 8) * 0x20); }

// 23 x 23: white frame one pixel wide, red inside.
HBITMAP MarkerBitmap() { return wintest::FramedBitmap(23, kWhite, kRed); }

HBITMAP TestBitmap(int id) {
    if (id == kSkinId) return wintest::RowBitmap(227, 328, SkinColour);
    if (id == kMarkerId) return MarkerBitmap();
    return nullptr;
}

// The main window's template, holding the view at its dense-screen place.
class HostDialog : public dlg::Dialog {
public:
    HostDialog() : Dialog(IDD_MAIN, nullptr) {}

protected:
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        MoveItem(IDC_HINTVIEW, 8, 11, kViewWidth, kViewHeight, true);
        return true;
    }
};

// Colour of view pixel (x, y) on the screen, once the view has repainted.
class ViewProbe {
public:
    ViewProbe(HWND dialog, HWND view) : dialog_(dialog), view_(view) {}

    COLORREF At(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(view_, &p);
        return wintest::ScreenPixel(p.x, p.y);
    }
    // Pumps until the view shows `colour` at (x, y) (or 1 s has passed).
    bool Expect(int x, int y, COLORREF colour, const char* what) const {
        PumpUntil([&] { return At(x, y) == colour; }, 1000, dialog_);
        return wintest::CheckEqual(At(x, y), colour, what, __FILE__, __LINE__);
    }
    void Settle() const {
        UpdateWindow(view_);
        PumpFor(100, dialog_);
    }

private:
    HWND dialog_;
    HWND view_;
};

// What the view shows: the reading, the settings and the desktop that owns
// the reading's pictures.
struct Shown {
    win32::Win32Desktop& desktop;
    Reading& reading;
    Settings& settings;

    // A bitmap of the desktop's for the reading to own.
    // The bitmap as a picture of the reading (the bitmap is deleted).
    std::unique_ptr<CxImage> Picture(HBITMAP bitmap) const {
        auto picture = std::make_unique<CxImage>();
        picture->FromBitmap(desktop, reinterpret_cast<BitmapId>(bitmap));
        DeleteObject(bitmap);
        return picture;
    }
};

void TestEmptyStateShowsOnlyTheSkin(PellixDisplay& display, const ViewProbe& probe, const Shown& shown) {
    // Even with a marker set, an empty state text draws the skin alone.
    shown.reading.playfieldPictureRect = Rect{0, 0, 99, 79};
    shown.reading.state = "";
    display.ShowReading(shown.reading);
    display.ShowActions({action::Shoot}, Point{50, 40});
    display.ShowReading(shown.reading);
    probe.Settle();
    probe.Expect(0, 0, SkinColour(11), "skin row 11 at the view's top");
    probe.Expect(100, 100, SkinColour(111), "skin row 111");
    probe.Expect(200, kViewHeight - 1, SkinColour(11 + kViewHeight - 1), "skin at the bottom");
    probe.Expect(51, 46, SkinColour(57), "no marker without a state text");
    TW_CHECK_EQ(display.View().PaintCounter(), 0);
}

void TestThumbnailAndOneOffMarker(PellixDisplay& display, const ViewProbe& probe, const Shown& shown) {
    shown.settings.alwaysHint = false;
    shown.reading.gameAreaFound = true;
    // A 399 x 309 playfield: the thumbnail is 210 x 160 at (1, 6).
    shown.reading.playfieldPictureRect = Rect{100, 200, 498, 508};
    shown.reading.playfieldPicture = shown.Picture(wintest::SolidBitmap(399, 309, kGreen));
    shown.reading.state = MakeBlankStateString();
    display.ShowReading(shown.reading);
    // Aim 200 right and 100 down of the corner: marker point (106, 57).
    display.ShowActions({action::Shoot}, Point{300, 300});
    TW_CHECK_EQ(display.View().Marker().x, 106);
    TW_CHECK_EQ(display.View().Marker().y, 57);
    probe.Settle();
    probe.Expect(1, 6, kGreen, "thumbnail's top-left");
    probe.Expect(210, 165, kGreen, "thumbnail's bottom-right");
    probe.Expect(211, 100, SkinColour(111), "skin right of the thumbnail");
    probe.Expect(100, 166, SkinColour(177), "skin under the thumbnail");
    probe.Expect(0, 100, SkinColour(111), "skin left of the thumbnail");
    // Marker image at (94, 45): red inside its white frame, which stays clear.
    probe.Expect(106, 57, kRed, "marker centre");
    probe.Expect(95, 46, kRed, "marker's first red pixel");
    probe.Expect(94, 45, kGreen, "marker's white frame is transparent");

    // A one-off hint: the next paint shows the thumbnail without it.
    InvalidateRect(display.Handle(), nullptr, TRUE);
    probe.Settle();
    probe.Expect(106, 57, kGreen, "marker gone at the next paint");
}

void TestButtonPictureReplacesTheThumbnail(PellixDisplay& display, const ViewProbe& probe, const Shown& shown) {
    shown.reading.positionPictures[13] = shown.Picture(wintest::SolidBitmap(40, 20, kBlue));
    shown.reading.positionPictures[15] = shown.Picture(wintest::SolidBitmap(40, 20, kYellow));
    StateString state = MakeBlankStateString();
    state[13] = 'X';
    state[15] = 'X';
    shown.reading.state = state;
    display.ShowReading(shown.reading);
    display.ShowActions({13}, kNoPoint);
    probe.Settle();
    // Picture 13 at (60, 80); no thumbnail, no picture 15.
    probe.Expect(85, 82, kBlue, "PLAY button picture");
    probe.Expect(99, 99, kBlue, "its bottom-right");
    probe.Expect(5, 10, SkinColour(21), "no thumbnail while a button shows");
    probe.Expect(100, 81, SkinColour(92), "nothing right of the picture");
    // The marker for code 13 sits at (60, 80), its image at (48, 68).
    probe.Expect(49, 69, kRed, "marker over the button");

    // A missing picture draws nothing and the paint goes on.
    shown.reading.positionPictures[13].reset();
    display.ShowReading(shown.reading);
    probe.Settle();
    probe.Expect(85, 82, SkinColour(93), "missing picture: skin");
}

void TestEraseIsSuppressed(PellixDisplay& display) {
    win32::WindowDC screen(nullptr);
    win32::MemoryDC memory(screen.Get());
    win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), 8, 8));
    win32::SelectObjectGuard selected(memory.Get(), target.Get());
    win32::Brush magenta(CreateSolidBrush(RGB(255, 0, 255)));
    RECT all{0, 0, 8, 8};
    FillRect(memory.Get(), &all, magenta.Get());
    const LRESULT erased = SendMessageA(display.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.Get()), 0);
    TW_CHECK_EQ(erased, 0);
    TW_CHECK_EQ(GetPixel(memory.Get(), 3, 3), RGB(255, 0, 255));
}

void TestNoGdiLeaks(PellixDisplay& display, HWND dialog, const Shown& shown) {
    shown.reading.positionPictures[13] = shown.Picture(wintest::SolidBitmap(40, 20, kBlue));
    StateString withButton = MakeBlankStateString();
    withButton[13] = 'X';
    PumpFor(100, dialog);
    const long start = wintest::GdiObjectCount();
    for (int i = 0; i < 200; ++i) {
        shown.reading.state = i % 2 == 0 ? MakeBlankStateString() : withButton;
        display.ShowReading(shown.reading);
        display.ShowActions(i % 2 == 0 ? ActionList{action::Shoot} : ActionList{13}, Point{300, 300});
        UpdateWindow(display.Handle());
    }
    PumpFor(200, dialog);
    const long end = wintest::GdiObjectCount();
    std::printf("GDI objects: %ld before, %ld after 200 paints\n", start, end);
    TW_CHECK(end - start <= 3);
}

int Run() {
    win32::Win32Desktop desktop;
    dlg::InitCommonControlClasses();
    SetCursorPos(900, 900);
    dlg::ScopedBitmapLoader loader(TestBitmap);
    {
        Reading reading;
        Settings settings;
        const Shown shown{desktop, reading, settings};
        HostDialog dialog;
        PellixDisplay display(settings);
        if (!TW_CHECK(dialog.Create())) return wintest::Finish("wintest_pellix");
        HWND hwnd = dialog.Handle();
        SetWindowPos(hwnd, HWND_TOP, 60, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(hwnd);
        TW_CHECK(display.Attach(dialog.Item(IDC_HINTVIEW)));
        PumpFor(200, hwnd);
        const ViewProbe probe(hwnd, display.Handle());

        TestEmptyStateShowsOnlyTheSkin(display, probe, shown);
        TestThumbnailAndOneOffMarker(display, probe, shown);
        TestButtonPictureReplacesTheThumbnail(display, probe, shown);
        TestEraseIsSuppressed(display);
        TestNoGdiLeaks(display, hwnd, shown);

        dialog.EndDialog(IDCANCEL);
        TW_CHECK(!display.IsAttached());
    }
    return wintest::Finish("wintest_pellix");
}

}  // namespace
}  // namespace tw

int main() { return tw::Run(); }
