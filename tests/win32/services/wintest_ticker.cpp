// The news ticker on a real desktop: it fetches its file from a loopback HTTP
// server (also when the settings file names that server as its host; a
// refused host keeps it off), covers the owner's placeholder control with a
// window of class "MyStatusBarClass" that belongs to the ticker thread,
// scrolls, goes away when nothing is left to show, and fails quietly with its
// last-error text.
// The download never leaves a file behind, in the current folder or the
// temporary one.
// The loopback server's winsock2.h must come before windows.h.
#include "tests/win32/loopback_http.h"

#include <windows.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/win32/scoped_handles.h"
#include "tests/win32/check.h"
#include "tests/win32/services/service_test_support.h"
#include "ui/config.h"
#include "ui/settings.h"
#include "ui/site_hosts.h"
#include "ui/ticker_fetch.h"
#include "ui/win32/status_bar_ticker.h"
#include "tests/win32/desktop_probe.h"

namespace tw {
namespace {

using wintest::LoopbackHttpServer;
using wintest::PumpUntil;
using wintest::ScratchFolder;

// The desktop the tickers download through (main's), and the same as the
// shared shell port Configure takes (main owns it).
wintest::RecordingDesktop* g_desktop = nullptr;
std::shared_ptr<ShellPort> g_shell;

constexpr int kPlaceholderId = 1010;
const std::vector<std::string> kCategories = {"ALL", "KORRO", "FENWIX", "DALVO"};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// "month/day/year hour:minute" of now + `days`.
std::string DateLine(int days, const char* time) {
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 3600;
    const std::tm local = *std::localtime(&when);
    char line[64];
    std::snprintf(line, sizeof line, "%d/%d/%d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, time);
    return line;
}

// One record current from yesterday to tomorrow.
std::string Record(const char* category, int displaySeconds, const std::string& text) {
    return DateLine(-1, "8:00 AM") + "\r\n" + DateLine(1, "11:30 PM") + "\r\n" + std::to_string(displaySeconds) +
           "\r\n" + category + "\r\n" + text + "\r\n";
}

const char kLongText[] = "Tarnwick news: the weekly tournament starts on Friday, bring your friends and good aim";

// The main window's stand-in: a top-level window whose hidden static 1010 sits
// at the bottom-right corner, 71 x 14, like the real one.
class OwnerWindow {
public:
    OwnerWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = "TwTickerOwner";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "TwTickerOwner", "Ticker owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100,
                                  260, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        RECT client{};
        GetClientRect(window_, &client);
        placeholder_ = RECT{client.right - 75, client.bottom - 17, client.right - 4, client.bottom - 3};
        CreateWindowExA(0, "STATIC", "", WS_CHILD, placeholder_.left, placeholder_.top, 71, 14, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPlaceholderId)), GetModuleHandleA(nullptr),
                        nullptr);
        wintest::PumpFor(100);
    }
    ~OwnerWindow() { Destroy(); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle() const { return window_; }
    RECT Placeholder() const { return placeholder_; }
    HWND Ticker() const { return window_ != nullptr ? FindWindowExA(window_, nullptr, kTickerWindowClass, nullptr) : nullptr; }
    void Destroy() {
        if (window_ != nullptr) DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
    RECT placeholder_{};
};

RECT ClientRectInOwner(HWND child, HWND owner) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

int DifferentPixels(const wintest::ScreenShot& a, const wintest::ScreenShot& b, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
    return count;
}

// The colours of `text` drawn as the ticker draws it, in the window's own
// font, white on red: red and white alone for a bitmap font, and the blends
// between them of an anti-aliased one. Which font the system gives (and so
// how many pixels each colour has) differs between machines; these colours
// are the whole palette of text on the background either way.
std::set<COLORREF> TextColours(HWND window, const std::string& text) {
    std::set<COLORREF> colours;
    RECT client{};
    GetClientRect(window, &client);
    win32::WindowDC windowDc(window);
    if (!windowDc) return colours;
    win32::MemoryDC memory(windowDc.Get());
    win32::SelectObjectGuard font(memory.Get(), GetCurrentObject(windowDc.Get(), OBJ_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(memory.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    const int width = extent.cx + 8;
    win32::Bitmap pixels(CreateCompatibleBitmap(windowDc.Get(), width, client.bottom));
    win32::SelectObjectGuard selected(memory.Get(), pixels.Get());
    RECT area{0, 0, width, client.bottom};
    win32::Brush background(CreateSolidBrush(kRed));
    FillRect(memory.Get(), &area, background.Get());
    SetBkMode(memory.Get(), TRANSPARENT);
    SetTextColor(memory.Get(), kWhite);
    DrawTextA(memory.Get(), text.c_str(), static_cast<int>(text.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < width; ++x) colours.insert(GetPixel(memory.Get(), x, y));
    }
    return colours;
}

// Pixels of `area` in none of `colours`.
int ForeignPixels(const wintest::ScreenShot& shot, const RECT& area, const std::set<COLORREF>& colours) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += colours.count(shot.At(x, y)) == 0 ? 1 : 0;
    }
    return count;
}

size_t LeftoverTempFiles() {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    return ScratchFolder::Entries(temp, "twticker-*.tmp").size();
}

bool WaitForEnd(const StatusBarTicker& ticker, DWORD ms) {
    return PumpUntil([&ticker] { return !ticker.IsRunning(); }, ms);
}

void TestScrollsInItsOwnWindow() {
    ScratchFolder current("twticker-cwd");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof previous, previous);
    SetCurrentDirectoryA(current.Path().c_str());
    const size_t leftoverBefore = LeftoverTempFiles();

    LoopbackHttpServer server(Record("OTHER", 60, "not for us") + Record("KORRO", 60, kLongText));
    TW_CHECK(server.Listening());
    OwnerWindow owner;
    StatusBarTicker ticker;
    ticker.Configure(g_shell, owner.Handle(), kPlaceholderId, server.Url(kTickerPath), kCategories, kWhite, kRed);
    TW_CHECK(ticker.Start());
    TW_CHECK(!ticker.Start());  // one thread at a time
    TW_CHECK(!ticker.Refuse("too late"));

    const bool appeared = PumpUntil([&] { return owner.Ticker() != nullptr && IsWindowVisible(owner.Ticker()); }, 10000);
    TW_CHECK(appeared);
    HWND window = owner.Ticker();
    if (appeared) {
        TW_CHECK_EQ(Show(ClientRectInOwner(window, owner.Handle())), Show(owner.Placeholder()));
        TW_CHECK(GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId());
        TW_CHECK(ticker.IsRunning());
        TW_CHECK_EQ(ticker.LastError(), std::string());

        RECT area{};
        GetWindowRect(window, &area);
        wintest::PumpFor(300);
        const wintest::ScreenShot first(area);
        wintest::PumpFor(2 * kTickerScrollMs + 100);
        const wintest::ScreenShot second(area);
        const int pixels = (area.right - area.left) * (area.bottom - area.top);
        TW_CHECK_MSG(DifferentPixels(first, second, area) > 0, "the text did not move");
        const int red = first.Count(area, kRed);
        const int white = first.Count(area, kWhite);
        TW_CHECK_MSG(red > pixels / 2, "red " + std::to_string(red) + " of " + std::to_string(pixels));
        TW_CHECK_MSG(white > 10, "white " + std::to_string(white));
        // Nothing but text on the background.
        const std::set<COLORREF> palette = TextColours(window, kLongText);
        TW_CHECK(palette.count(kRed) == 1 && palette.count(kWhite) == 1);
        TW_CHECK_EQ(ForeignPixels(first, area, palette), 0);
        wintest::SaveShotIfAsked("ticker");
    }
    TW_CHECK_EQ(server.Stop(), std::string(kTickerPath));

    // The owner goes (the program ends): the ticker window goes with it and
    // the thread ends normally.
    owner.Destroy();
    TW_CHECK(WaitForEnd(ticker, 5000));
    TW_CHECK_EQ(ticker.Result(), 0);
    // Wine's server destroys a finished thread's windows a moment after the
    // thread is seen to end; a second is plenty.
    for (int i = 0; i < 50 && window != nullptr && IsWindow(window); ++i) wintest::PumpFor(20);
    TW_CHECK(window == nullptr || !IsWindow(window));

    TW_CHECK(!wintest::FileExists(current.File("ticker.txt")));
    TW_CHECK_EQ(ScratchFolder::Entries(current.Path(), "*").size(), size_t{0});
    TW_CHECK_EQ(LeftoverTempFiles(), leftoverBefore);
    SetCurrentDirectoryA(previous);
}

// Display time 2: shown through the rebuilds at elapsed 0 and 1, gone at the
// third, about three seconds after the start.
void TestGoesAwayWhenNothingIsLeft() {
    LoopbackHttpServer server(Record("DALVO", 2, "Short news"));
    OwnerWindow owner;
    StatusBarTicker ticker;
    ticker.Configure(g_shell, owner.Handle(), kPlaceholderId, server.Url(kTickerPath), kCategories, kWhite, kRed);
    TW_CHECK(ticker.Start());
    TW_CHECK(PumpUntil([&] { return owner.Ticker() != nullptr && IsWindowVisible(owner.Ticker()); }, 10000));
    const DWORD shownAt = GetTickCount();
    wintest::PumpFor(1500);
    TW_CHECK_MSG(owner.Ticker() != nullptr, "gone too early");
    TW_CHECK(PumpUntil([&] { return owner.Ticker() == nullptr; }, 5000));
    const DWORD shownFor = GetTickCount() - shownAt;
    TW_CHECK_MSG(shownFor >= 1800 && shownFor <= 4500, "shown for " + std::to_string(shownFor) + " ms");
    TW_CHECK(WaitForEnd(ticker, 2000));
    TW_CHECK_EQ(ticker.Result(), 0);
    TW_CHECK_EQ(ticker.LastError(), std::string());
}

// Items of other categories only: the window exists hidden and goes at the
// first rebuild.
void TestNothingCurrentStaysHidden() {
    LoopbackHttpServer server(Record("OTHER", 60, "never shown"));
    OwnerWindow owner;
    StatusBarTicker ticker;
    ticker.Configure(g_shell, owner.Handle(), kPlaceholderId, server.Url(kTickerPath), kCategories, kWhite, kRed);
    TW_CHECK(ticker.Start());
    bool existed = false;
    bool everVisible = false;
    const bool ended = PumpUntil(
        [&] {
            if (HWND window = owner.Ticker()) {
                existed = true;
                everVisible = everVisible || IsWindowVisible(window);
            }
            return !ticker.IsRunning();
        },
        8000);
    TW_CHECK(ended);
    TW_CHECK(existed);
    TW_CHECK(!everVisible);
    TW_CHECK_EQ(ticker.Result(), 0);
}

void TestFailuresLeaveTheirText() {
    const std::string good = Record("ALL", 60, "fine");
    struct Case {
        const char* name;
        bool serving;
        std::string body;
        int placeholder;
        const char* error;
    } cases[] = {
        {"no server", false, good, kPlaceholderId, ticker_error::Download},
        {"no records", true, "just one line\r\n", kPlaceholderId, ticker_error::Empty},
        {"wrong placeholder", true, good, 4242, ticker_error::Placeholder},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.body);
        const std::string address = server.Url(kTickerPath);
        if (!c.serving) server.Stop();  // the port is closed now
        OwnerWindow owner;
        StatusBarTicker ticker;
        ticker.Configure(g_shell, owner.Handle(), c.placeholder, address, kCategories, kWhite, kRed);
        CHECK_TRUE(ticker.Start(), c.name);
        CHECK_TRUE(WaitForEnd(ticker, 10000), c.name);
        CHECK_EQ(ticker.Result(), 1, c.name);
        CHECK_EQ(ticker.LastError(), std::string(c.error), c.name);
        CHECK_TRUE(owner.Ticker() == nullptr, c.name);
        // Configure starts the next run with no error.
        ticker.Configure(g_shell, owner.Handle(), c.placeholder, address, kCategories, kWhite, kRed);
        CHECK_EQ(ticker.LastError(), std::string(), c.name);
    }
}

// As the program sets it up: the settings file names the loopback server as
// the ticker's host and the ticker fetches its file from there. A plain-HTTP
// host elsewhere is refused: no thread, no window, the reason as last error.
void TestHostFromTheSettingsFile() {
    ScratchFolder folder("twtickerhost");
    const std::string settingsFile = folder.File("Varnhold.ini");
    {
        LoopbackHttpServer server(Record("ALL", 60, "News from the settings file's host"));
        TW_CHECK(server.Listening());
        wintest::WriteFileBytes(settingsFile, "[TICKER]\r\nHost=" + server.Url("") + "\r\n");
        const SiteHosts hosts = SiteHostsFrom(LoadSettings(CConfig(settingsFile, *g_desktop)));
        TW_CHECK_EQ(hosts.TickerAddress(), server.Url(kTickerPath));
        OwnerWindow owner;
        StatusBarTicker ticker;
        ticker.Configure(g_shell, owner.Handle(), kPlaceholderId, hosts.TickerAddress(), kCategories, kWhite, kRed);
        TW_CHECK(ticker.Start());
        TW_CHECK(PumpUntil([&] { return owner.Ticker() != nullptr && IsWindowVisible(owner.Ticker()); }, 10000));
        TW_CHECK_EQ(server.Stop(), std::string(kTickerPath));
        owner.Destroy();
        TW_CHECK(WaitForEnd(ticker, 5000));
        TW_CHECK_EQ(ticker.Result(), 0);
    }
    wintest::WriteFileBytes(settingsFile, "[TICKER]\r\nHost=http://news.example.org\r\n");
    const SiteHosts refused = SiteHostsFrom(LoadSettings(CConfig(settingsFile, *g_desktop)));
    TW_CHECK(!refused.ticker.has_value());
    TW_CHECK_MSG(refused.tickerRefusal.find("plain HTTP is allowed only for a loopback address") != std::string::npos,
                 refused.tickerRefusal);
    OwnerWindow owner;
    StatusBarTicker ticker;
    ticker.Configure(g_shell, owner.Handle(), kPlaceholderId, refused.TickerAddress(), kCategories, kWhite, kRed);
    TW_CHECK(ticker.Refuse(refused.tickerRefusal));
    TW_CHECK(!ticker.IsRunning());
    TW_CHECK_EQ(ticker.Result(), 1);
    TW_CHECK_EQ(ticker.LastError(), refused.tickerRefusal);
    wintest::PumpFor(500);
    TW_CHECK(owner.Ticker() == nullptr);
}

}  // namespace
}  // namespace tw

int main() {
    tw::wintest::RecordingDesktop desktop;  // the real one; nothing here is recorded
    tw::g_desktop = &desktop;
    tw::g_shell = std::shared_ptr<tw::ShellPort>(&desktop, [](tw::ShellPort*) {});
    tw::TestScrollsInItsOwnWindow();
    tw::TestGoesAwayWhenNothingIsLeft();
    tw::TestNothingCurrentStaysHidden();
    tw::TestFailuresLeaveTheirText();
    tw::TestHostFromTheSettingsFile();
    return tw::wintest::Finish("wintest_ticker");
}
