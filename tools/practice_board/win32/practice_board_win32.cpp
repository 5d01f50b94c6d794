// practice-board.exe: the practice board in a top-level window whose class
// and title are given on the command line, so that the assistant takes it
// for a browser showing the game. Paints the board's page from a CxImage's
// rows, turns left-button presses and releases into board clicks, and writes
// every click as one line (with its time since start, t=ms) to the log file
// given with --log (flushed at once, so a test can follow it while the
// program runs). Besides the clicks the log
// notes the end of every game with its score and tokens ("# game over ..."),
// the browser's page-zoom reset (Ctrl+0, "# zoom reset"), the end of the
// loading time ("# page loaded") and every turn lost to the shot clock
// ("# turn lost ...").
//
// Options: see tools/practice_board/board_command_line.h.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/win32/callback_boundary.h"
#include "platform/win32/scoped_handles.h"
#include "screen/cximage.h"
#include "tools/practice_board/board_command_line.h"
#include "tools/practice_board/board_look.h"
#include "tools/practice_board/board_cximage.h"
#include "tools/practice_board/practice_board.h"

namespace {

using tw::board::BoardProgramOptions;
using tw::board::ClickRecord;
using tw::board::PracticeBoard;

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

class BoardWindow {
public:
    explicit BoardWindow(const BoardProgramOptions& options) : options_(options), board_(options.board) {}
    ~BoardWindow() = default;
    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    bool OpenLog() {
        if (options_.logPath.empty()) return true;
        log_.reset(std::fopen(options_.logPath.c_str(), "wb"));  // plain \n line ends
        if (!log_) return false;
        const tw::Point a = board_.AnchorPoint();
        std::fprintf(log_.get(), "# practice board page %dx%d anchor %d,%d\n", static_cast<int>(options_.board.width),
                     static_cast<int>(options_.board.height), static_cast<int>(a.x), static_cast<int>(a.y));
        // Clicks are logged in page pixels at 100 % whatever the display scale.
        if (options_.board.scale != 1.0) std::fprintf(log_.get(), "# display scale %.3f\n", options_.board.scale);
        std::fflush(log_.get());
        return true;
    }

    bool Create(HINSTANCE instance, int show) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &BoardWindow::Proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;  // the page covers the whole client area
        wc.lpszClassName = options_.className.c_str();
        if (RegisterClassExA(&wc) == 0) return false;
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        const tw::Canvas& shown = board_.Shown();
        RECT r{0, 0, static_cast<LONG>(shown.Width()), static_cast<LONG>(shown.Height())};
        AdjustWindowRectEx(&r, style, FALSE, 0);
        hwnd_ = CreateWindowExA(0, options_.className.c_str(), options_.title.c_str(), style,
                                options_.windowPosition.x, options_.windowPosition.y, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, instance, this);
        if (hwnd_ == nullptr) return false;
        loading_ = options_.loadingMs > 0;
        if (loading_) SetTimer(hwnd_, kLoadingTimer, static_cast<UINT>(options_.loadingMs), nullptr);
        ArmShotClock();
        if (options_.board.showDelayMs > 0 || options_.board.showJitterMs > 0) {
            board_.SetTime(GetTickCount());
            SetTimer(hwnd_, kLivePageTimer, kLivePageStepMs, nullptr);
        }
        ShowWindow(hwnd_, show);
        UpdateWindow(hwnd_);
        if (log_) {
            // Where page pixel (0, 0) is on the screen, for scripts that click.
            POINT origin{0, 0};
            ClientToScreen(hwnd_, &origin);
            std::fprintf(log_.get(), "# client %d,%d\n", static_cast<int>(origin.x), static_cast<int>(origin.y));
            std::fflush(log_.get());
            if (!loading_) LogShownIfChanged();
        }
        return true;
    }

private:
    static constexpr UINT_PTR kLoadingTimer = 1;
    static constexpr UINT_PTR kShotClockTimer = 2;
    // A living page (a show delay) moves on about once a display frame.
    static constexpr UINT_PTR kLivePageTimer = 3;
    static constexpr UINT kLivePageStepMs = 15;

    // Every click starts the shot clock anew.
    void ArmShotClock() {
        if (options_.shotClockMs > 0) SetTimer(hwnd_, kShotClockTimer, static_cast<UINT>(options_.shotClockMs), nullptr);
    }

    void LogGameOverIfEnded(tw::board::Phase before) {
        if (before != tw::board::Phase::Playing || board_.Game().CurrentPhase() != tw::board::Phase::Results) return;
        const tw::board::BoardGame& game = board_.Game();
        LogLine("# game over " + std::to_string(game.GamesFinished()) + " score " + std::to_string(game.Score()) +
                " tokens " + std::to_string(game.Tokens()));
    }

    // The templates the page shows and the centre a search reports for each
    // (page pixels at 100 %), whenever that set changes: a probe that learns
    // the page's look clicks there.
    void LogShownIfChanged() {
        std::string shown;
        for (const tw::board::ShownTemplate& t : board_.ShownTemplates()) {
            char item[48];
            std::snprintf(item, sizeof item, " %d@%d,%d", t.number, static_cast<int>(t.centre.x),
                          static_cast<int>(t.centre.y));
            shown += item;
        }
        if (shown == lastShown_) return;
        lastShown_ = shown;
        LogLine("# shows" + shown);
    }

    void LogLine(const std::string& line) {
        if (!log_) return;
        std::fprintf(log_.get(), "%s\n", line.c_str());
        std::fflush(log_.get());
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        if (msg == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lp);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<BoardWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
        return tw::win32::GuardedCall(
            "practice board window", [&] { return self->Handle(hwnd, msg, wp, lp); },
            [&] { return DefWindowProcA(hwnd, msg, wp, lp); });
    }

    LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        switch (msg) {
            case WM_ERASEBKGND:
                return 1;
            case WM_PAINT:
                Paint(hwnd);
                return 0;
            case WM_TIMER:
                if (wp == kLoadingTimer) {
                    KillTimer(hwnd, kLoadingTimer);
                    loading_ = false;
                    LogLine("# page loaded");
                    LogShownIfChanged();
                    InvalidateRect(hwnd, nullptr, FALSE);
                } else if (wp == kLivePageTimer) {
                    board_.SetTime(GetTickCount());
                    if (!loading_) {
                        LogShownIfChanged();
                        ShowChanges(hwnd);
                    }
                } else if (wp == kShotClockTimer && !loading_) {
                    board_.SetTime(GetTickCount());
                    const tw::board::Phase before = board_.Game().CurrentPhase();
                    if (board_.LoseTurn()) {
                        LogLine("# turn lost shooter=" + std::to_string(board_.Game().ShooterColour()) +
                                " shots=" + std::to_string(board_.Game().ShotsLeft()) +
                                " t=" + std::to_string(GetTickCount() - startTick_));
                        LogGameOverIfEnded(before);
                        LogShownIfChanged();
                        ShowChanges(hwnd);
                    }
                }
                return 0;
            case WM_KEYDOWN:
                // Browsers reset their page zoom on Ctrl+0; the assistant sends
                // it once for a newly found window.
                if (wp == '0' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) LogLine("# zoom reset");
                return 0;
            case WM_LBUTTONDOWN:
                pressed_ = true;
                pressPoint_ = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                SetCapture(hwnd);
                return 0;
            case WM_LBUTTONUP: {
                // Releasing the capture sends WM_CAPTURECHANGED, which forgets the press.
                const bool wasPressed = pressed_;
                pressed_ = false;
                if (GetCapture() == hwnd) ReleaseCapture();
                if (wasPressed) Click(hwnd);
                return 0;
            }
            case WM_CAPTURECHANGED:
                pressed_ = false;
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
                return 0;
            default:
                return DefWindowProcA(hwnd, msg, wp, lp);
        }
    }

    // A click happens where the button went down, as the game takes it.
    void Click(HWND hwnd) {
        const tw::Canvas& shown = board_.Shown();
        if (loading_ || pressPoint_.x < 0 || pressPoint_.y < 0 || pressPoint_.x >= shown.Width() ||
            pressPoint_.y >= shown.Height())
            return;
        board_.SetTime(GetTickCount());
        const ClickRecord r = board_.Click(board_.ShownToPage(tw::Point{pressPoint_.x, pressPoint_.y}));
        // The time since start, for reading a log against other programs' events.
        LogLine(tw::board::FormatClickRecord(r) + " t=" + std::to_string(GetTickCount() - startTick_));
        LogGameOverIfEnded(r.before);
        LogShownIfChanged();
        ArmShotClock();
        ShowChanges(hwnd);
    }

    // Brings the window's picture up to date where the page changed and
    // paints only that part, at once, as a browser shows what a click
    // changed. At a large scale a whole new picture, or a paint left waiting
    // behind other messages, would show the screen before the click for a
    // good part of a second on a busy machine.
    void ShowChanges(HWND hwnd) {
        const tw::Canvas& shown = board_.Shown();
        const tw::Rect r = board_.LastShownChange();
        if (!imageValid_ || image_.Width() != shown.Width() || image_.Height() != shown.Height()) {
            imageValid_ = false;
            InvalidateRect(hwnd, nullptr, FALSE);
        } else if (r.right > r.left && r.bottom > r.top) {
            for (int32_t y = r.top; y < r.bottom; ++y) {
                uint8_t* row = image_.RowFromTop(y);
                for (int32_t x = r.left; x < r.right; ++x) {
                    const tw::art::Rgb c = shown.Pixel(x, y);
                    row[x * 3 + 0] = static_cast<uint8_t>(tw::art::BlueOf(c));
                    row[x * 3 + 1] = static_cast<uint8_t>(tw::art::GreenOf(c));
                    row[x * 3 + 2] = static_cast<uint8_t>(tw::art::RedOf(c));
                }
            }
            RECT changed{r.left, r.top, r.right, r.bottom};
            InvalidateRect(hwnd, &changed, FALSE);
        }
        UpdateWindow(hwnd);
    }

    void Paint(HWND hwnd) {
        const tw::win32::PaintDC paint(hwnd);
        HDC dc = paint.Get();
        if (loading_) {
            RECT client{};
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, "Loading...", -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            return;
        }
        if (!imageValid_) imageValid_ = tw::board::ToCxImage(board_.Shown(), image_);
        if (imageValid_) {
            const auto* info = reinterpret_cast<const BITMAPINFO*>(image_.Buffer());
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(image_.Width()), static_cast<DWORD>(image_.Height()), 0, 0,
                              0, static_cast<UINT>(image_.Height()), image_.Rows(0), info, DIB_RGB_COLORS);
        }
    }

    BoardProgramOptions options_;
    PracticeBoard board_;
    tw::CxImage image_;
    bool imageValid_ = false;
    bool loading_ = false;
    DWORD startTick_ = GetTickCount();
    HWND hwnd_ = nullptr;
    bool pressed_ = false;
    POINT pressPoint_{};
    FilePtr log_;
    std::string lastShown_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
    BoardProgramOptions options;
    std::string error;
    if (!tw::board::ParseBoardCommandLine(tw::board::SplitCommandLine(cmdLine != nullptr ? cmdLine : ""), options,
                                          error)) {
        std::fprintf(stderr, "practice-board: %s\n", error.c_str());
        return 2;
    }
    if (!options.writeLookFolder.empty() && !tw::board::WriteLearnedLook(options.board, options.writeLookFolder, error)) {
        std::fprintf(stderr, "practice-board: %s\n", error.c_str());
        return 1;
    }
    BoardWindow window(options);
    if (!window.OpenLog()) {
        std::fprintf(stderr, "practice-board: cannot write %s\n", options.logPath.c_str());
        return 1;
    }
    if (!window.Create(instance, show)) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
