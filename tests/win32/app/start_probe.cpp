// Looks at how tarnwick.exe starts, for tests/wine/single_instance.sh and
// tests/wine/ticker_host.sh: how many main windows exist, whether the one
// running comes forward, whether the news ticker shows, and what the About box
// says about refused settings. One command per run; exit code 0 when every
// check held.
//
//   start_probe count <n>            exactly <n> main windows exist (shown or hidden)
//   start_probe hide                 minimise the main window; it hides (MinimizeToTray=1)
//   start_probe forward <ms>         within <ms> the main window is shown, not
//                                    minimised, and the foreground window
//   start_probe ticker <ms>          within <ms> the news ticker shows in the main
//                                    window: white text on red, and it scrolls
//   start_probe no-ticker <ms>       no news ticker during <ms>
//   start_probe about-says <text>    the About box's settings line shows <text>
//                                    (an empty <text>: there is no such line)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "tests/win32/desktop_probe.h"

namespace {

using tw::wintest::PumpFor;
using tw::wintest::PumpUntil;
using tw::wintest::ScreenShot;

constexpr const char* kDialogClass = "#32770";
constexpr const char* kMainTitle = "Tarnwick 1.2 - Dalvo version";
constexpr const char* kAboutTitle = "About Tarnwick";
constexpr const char* kTickerClass = "MyStatusBarClass";
constexpr COLORREF kTickerRed = RGB(255, 0, 0);
constexpr COLORREF kTickerWhite = RGB(255, 255, 255);

HWND MainWindow() { return FindWindowA(kDialogClass, kMainTitle); }

HWND RequireMain() {
    HWND main = MainWindow();
    if (main == nullptr) std::printf("FAIL no window titled \"%s\"\n", kMainTitle);
    return main;
}

// The text of a control of another process: WM_GETTEXT, which the system
// carries across (GetWindowText does not, for controls).
std::string ControlText(HWND control) {
    char text[1024] = {};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                            &copied) == 0) {
        return {};
    }
    return std::string(text, copied < sizeof text ? copied : sizeof text - 1);
}

int CountMainWindows(int expected) {
    struct Tally {
        int count = 0;
    } tally;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            char title[128] = {};
            char name[32] = {};
            GetWindowTextA(window, title, sizeof title);
            GetClassNameA(window, name, sizeof name);
            if (std::string(title) == kMainTitle && std::string(name) == kDialogClass) {
                ++reinterpret_cast<Tally*>(data)->count;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tally));
    std::printf("%d main windows\n", tally.count);
    TW_CHECK_EQ(tally.count, expected);
    return tw::wintest::Finish("start_probe count");
}

int Hide() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) == FALSE; }, 3000));
    return tw::wintest::Finish("start_probe hide");
}

int Forward(DWORD ms) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const bool forward = PumpUntil(
        [&] { return IsWindowVisible(main) != FALSE && IsIconic(main) == FALSE && GetForegroundWindow() == main; }, ms);
    std::printf("visible %d, minimised %d, foreground %d\n", IsWindowVisible(main) != FALSE, IsIconic(main) != FALSE,
                GetForegroundWindow() == main);
    TW_CHECK(forward);
    return tw::wintest::Finish("start_probe forward");
}

HWND VisibleTicker(HWND main) {
    HWND ticker = FindWindowExA(main, nullptr, kTickerClass, nullptr);
    return ticker != nullptr && IsWindowVisible(ticker) ? ticker : nullptr;
}

// Shown, drawn in the ticker's colours, and moving.
int Ticker(DWORD ms) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    HWND ticker = nullptr;
    if (!TW_CHECK(PumpUntil([&] { return (ticker = VisibleTicker(main)) != nullptr; }, ms))) {
        return tw::wintest::Finish("start_probe ticker");
    }
    RECT area{};
    GetWindowRect(ticker, &area);
    PumpFor(300);
    const ScreenShot first(area);
    const int pixels = (area.right - area.left) * (area.bottom - area.top);
    const int red = first.Count(area, kTickerRed);
    const int white = first.Count(area, kTickerWhite);
    std::printf("ticker %ld x %ld: %d red, %d white\n", area.right - area.left, area.bottom - area.top, red, white);
    TW_CHECK(red > pixels / 2);
    TW_CHECK(white > 0);
    // One character every 150 ms: within a second the picture changes.
    TW_CHECK(PumpUntil(
        [&] {
            const ScreenShot later(area);
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    if (later.At(x, y) != first.At(x, y)) return true;
                }
            }
            return false;
        },
        1500));
    return tw::wintest::Finish("start_probe ticker");
}

int NoTicker(DWORD ms) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const bool appeared = PumpUntil([&] { return VisibleTicker(main) != nullptr; }, ms);
    TW_CHECK(!appeared);
    return tw::wintest::Finish("start_probe no-ticker");
}

int AboutSays(const std::string& expected) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    HWND about = nullptr;
    if (!TW_CHECK(PumpUntil(
            [&] { return (about = FindWindowA(kDialogClass, kAboutTitle)) != nullptr && IsWindowVisible(about); },
            3000))) {
        return tw::wintest::Finish("start_probe about-says");
    }
    HWND line = GetDlgItem(about, IDC_ABOUT_SETTINGS);
    TW_CHECK(line != nullptr);
    const std::string text = ControlText(line);
    const bool shown = line != nullptr && IsWindowVisible(line) != FALSE;
    std::printf("About box settings line (%s): \"%s\"\n", shown ? "shown" : "hidden", text.c_str());
    if (expected.empty()) {
        // Nothing refused: no line, and the OK button right below the notices.
        TW_CHECK(!shown);
        TW_CHECK_EQ(text, std::string());
        RECT ok{};
        RECT notices{};
        GetWindowRect(GetDlgItem(about, IDOK), &ok);
        GetWindowRect(GetDlgItem(about, IDC_ABOUT_TRADEMARKS), &notices);
        TW_CHECK_MSG(ok.top - notices.bottom < 20, std::to_string(ok.top - notices.bottom) + " pixels between");
    } else {
        TW_CHECK(shown);
        TW_CHECK_MSG(text.find(expected) != std::string::npos, "expected \"" + expected + "\"");
    }
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    TW_CHECK(PumpUntil([] { return FindWindowA(kDialogClass, kAboutTitle) == nullptr; }, 3000));
    return tw::wintest::Finish("start_probe about-says");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: start_probe <command> [argument]\n");
        return 2;
    }
    const std::string command = argv[1];
    // The rest of the command line is the argument (a text has spaces).
    std::string argument;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) argument += ' ';
        argument += argv[i];
    }
    const auto ms = static_cast<DWORD>(std::strtoul(argument.c_str(), nullptr, 10));
    if (command == "count") return CountMainWindows(std::atoi(argument.c_str()));
    if (command == "hide") return Hide();
    if (command == "forward") return Forward(ms);
    if (command == "ticker") return Ticker(ms);
    if (command == "no-ticker") return NoTicker(ms);
    if (command == "about-says") return AboutSays(argument);
    std::printf("unknown command %s\n", command.c_str());
    return 2;
}
