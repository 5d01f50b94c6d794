// The screen reader on the real window system: a window of ours shows the
// practice board, and one read through the Win32 desktop must give what the
// board shows - the state string it expects, the shooter where it is drawn,
// targets only on balls the shooter can hit - just as the simulated read does
// in the native tests.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/scoped_handles.h"
#include "platform/win32/win32_desktop.h"
#include "screen/ball_colours.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/resources.h"
#include "screen/template_match.h"
#include "tests/win32/check.h"
#include "tools/practice_board/board_cximage.h"
#include "tools/practice_board/practice_board.h"

namespace {

tw::board::PracticeBoard* g_board = nullptr;
tw::CxImage* g_image = nullptr;

LRESULT CALLBACK BoardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    if (msg == WM_PAINT) {
        const tw::win32::PaintDC paint(hwnd);
        HDC dc = paint.Get();
        const auto* info = reinterpret_cast<const BITMAPINFO*>(g_image->Buffer());
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(g_image->Width()), static_cast<DWORD>(g_image->Height()), 0, 0, 0,
                          static_cast<UINT>(g_image->Height()), g_image->Rows(0), info, DIB_RGB_COLORS);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(5);
    }
}

}  // namespace

int main() {
    tw::win32::Win32Desktop desktop;

    tw::board::PracticeBoard board;
    tw::CxImage image;
    TW_CHECK(tw::board::ToCxImage(board.Picture(), image));
    g_board = &board;
    g_image = &image;

    WNDCLASSA wc{};
    wc.lpfnWndProc = BoardProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "Chrome_WidgetWin_1";
    RegisterClassA(&wc);
    RECT frame{0, 0, image.Width(), image.Height()};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Dalvo - Rings practice", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                                  10, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    TW_CHECK(window != nullptr);
    SetForegroundWindow(window);
    Pump(800);

    tw::StateString state;
    {
        tw::GameScreen screen(desktop.Ports());
        for (int i = 0; i < 8 && !screen.IsAreaLocated(); ++i) state = screen.ReadScreen().state;
        const tw::BoardSnapshot& read = screen.LastReading().board;
        TW_CHECK(screen.IsAreaLocated());
        TW_CHECK_EQ(screen.GameWindow(), reinterpret_cast<tw::WindowId>(window));
        TW_CHECK_EQ(state, board.ExpectedStateString());

        // Game-window pixels of a page point: the client area's offset in the
        // outer rectangle plus the page point.
        RECT outer;
        GetWindowRect(window, &outer);
        POINT client{0, 0};
        ClientToScreen(window, &client);
        const tw::Point offset{client.x - outer.left, client.y - outer.top};
        const tw::Point shooter = board.ShooterPoint();
        TW_CHECK_EQ(read.shooter.x, offset.x + shooter.x);
        TW_CHECK_EQ(read.shooter.y, offset.y + shooter.y);

        const int colour = board.Game().ShooterColour();
        const auto& picture = board.Picture();
        TW_CHECK(!read.targets.empty());
        TW_CHECK(!read.obstacles.empty());
        int wrong = 0;
        for (const tw::Point& p : read.targets) {
            const uint32_t rgb = picture.Pixel(p.x - offset.x, p.y - offset.y);
            if (!tw::PixelIsBallColour(rgb, colour) && !(colour != 7 && tw::PixelIsBallColour(rgb, 10))) ++wrong;
        }
        TW_CHECK_EQ(wrong, 0);
        std::printf("state %s, %zu targets, %zu obstacles, shooter (%d, %d)\n", state.c_str(),
                    read.targets.size(), read.obstacles.size(), read.shooter.x, read.shooter.y);

        // The template search alone, on the capture the read took.
        tw::Point corner;
        TW_CHECK(tw::FindTemplate(screen.LastFrame(), tw::res::kFrameCorner,
                                  tw::Rect{0, 0, image.Width(), image.Height()}, 25, corner));
        TW_CHECK(screen.Anchor().has_value());
        TW_CHECK_EQ(corner.x, screen.Anchor().value_or(tw::kNoPoint).x);
        TW_CHECK_EQ(corner.y, screen.Anchor().value_or(tw::kNoPoint).y);
    }
    DestroyWindow(window);
    return tw::wintest::Finish("wintest_reader");
}
