// The support functions on a real desktop: the pages they open (on the
// settings file's maker host when it names one; the menus that open them are
// checked in tests/wine/main_window.sh), the
// instructions window, and the bug report: its "libBRDlg" window titled "Send
// Bug Report" exists while it is open (the main window's monitor looks for
// it), a window timer of the caller keeps running meanwhile, Send saves the
// description and the game window's picture in a new folder, Cancel saves
// nothing; a 12000 x 12000 game window makes a small report.
#include <windows.h>
#include <wincodec.h>

#include <map>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/win32/support_library.h"
#include "base/bmp_rows.h"
#include "base/program_constants.h"
#include "tests/win32/check.h"
#include "tests/win32/pattern_window.h"
#include "tests/win32/services/service_test_support.h"
#include "platform/desktop.h"
#include "ui/config.h"
#include "ui/settings.h"
#include "ui/site_hosts.h"

namespace tw {
namespace {

using wintest::FindThreadWindow;
using wintest::RecordingDesktop;
using wintest::ScratchFolder;
using wintest::StepScript;
using Step = StepScript::Step;

RecordingDesktop* g_desktop = nullptr;

HWND BugWindow() { return FindWindowA(kBugReportWindowClass, kBugReportWindowTitle); }

Step Do(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
}

// Like typing: replaces the description's text and notifies the dialog
// (setting the window text of a multi-line edit box would not).
void TypeDescription(const char* text) {
    HWND edit = GetDlgItem(BugWindow(), 1501);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

int CountBugWindows() {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, kBugReportWindowClass, nullptr); w != nullptr;
         w = FindWindowExA(nullptr, w, kBugReportWindowClass, nullptr)) {
        ++count;
    }
    return count;
}

// The pages open on the maker's host: the compiled-in one, or the one the
// settings file names.
void TestPagesOpenOnTheMakersHost() {
    ScratchFolder folder("twpages");
    const std::string settingsFile = folder.File("Varnhold.ini");
    wintest::WriteFileBytes(settingsFile, "[SITE]\r\nMakerHost=http://127.0.0.1:8123\r\n");
    const struct {
        SiteHosts hosts;
        std::string origin;
    } cases[] = {
        {DefaultSiteHosts(), "https://www.varnhold.example"},
        {SiteHostsFrom(LoadSettings(CConfig(settingsFile, *g_desktop))), "http://127.0.0.1:8123"},
    };
    for (const auto& c : cases) {
        g_desktop->opened.clear();
        RequestAFeature(*g_desktop, c.hosts);
        Forum(*g_desktop, c.hosts);
        if (!CHECK_EQ(g_desktop->opened.size(), size_t{2}, c.origin)) continue;
        CHECK_EQ(g_desktop->opened[0], c.origin + "/request-a-feature.php", c.origin);
        CHECK_EQ(g_desktop->opened[1], c.origin + "/forum/", c.origin);
    }
}

void TestInstructionsWindow() {
    std::string text;
    // The main window stands in as the owner: the instructions stay over it
    // and keep it disabled while they are open, however they were asked for.
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TW_CHECK(owner != nullptr);
    bool ownedAndDisabling = false;
    StepScript script({[] { return FindThreadWindow("#32770", "Tarnwick Instructions") != nullptr; }, Do([&] {
                           HWND window = FindThreadWindow("#32770", "Tarnwick Instructions");
                           ownedAndDisabling = GetWindow(window, GW_OWNER) == owner && IsWindowEnabled(owner) == FALSE;
                           text = wintest::TextOf(GetDlgItem(window, 1511));
                           wintest::SaveShotIfAsked("instructions");
                           SendMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
                       })},
                      10000, [] {
                          if (HWND w = FindThreadWindow("#32770", "Tarnwick Instructions")) EndDialog(w, IDCANCEL);
                      });
    HelpFile(owner);
    TW_CHECK(!script.TimedOut());
    TW_CHECK_MSG(ownedAndDisabling, "the instructions are not owned by the window they were asked from");
    TW_CHECK(IsWindowEnabled(owner) != FALSE);
    DestroyWindow(owner);
    TW_CHECK_MSG(text.find("AutoPlay") != std::string::npos, "instructions: " + text.substr(0, 80));
    TW_CHECK_MSG(text.find("\r\n") != std::string::npos, "lines are not broken for the edit box");
    TW_CHECK(FindThreadWindow("#32770", "Tarnwick Instructions") == nullptr);
}

uint32_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}
uint32_t Read32(const std::string& bytes, size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

// The entries of a zip whose entries are stored (the bug report's), by
// name; empty when the bytes are not such a zip.
std::map<std::string, std::string> StoredEntries(const std::string& zip) {
    std::map<std::string, std::string> entries;
    size_t at = 0;
    while (at + 30 <= zip.size() && Read32(zip, at) == 0x04034B50) {
        if (Read16(zip, at + 8) != 0) return {};  // compressed: not ours
        const size_t size = Read32(zip, at + 18);
        const size_t nameSize = Read16(zip, at + 26);
        const size_t extra = Read16(zip, at + 28);
        if (at + 30 + nameSize + extra + size > zip.size()) return {};
        entries[zip.substr(at + 30, nameSize)] = zip.substr(at + 30 + nameSize + extra, size);
        at += 30 + nameSize + extra + size;
    }
    return entries;
}

// A PNG file decoded through the system's codec: width, height and its
// pixels as window-system colours, top row first; 0 x 0 when it is none.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgr;
    long Pixel(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        return static_cast<long>(RGB(bgr[at + 2], bgr[at + 1], bgr[at]));
    }
};

Picture DecodePng(const std::string& png) {
    constexpr CLSID kFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
    constexpr IID kFactoryInterface = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
    constexpr GUID kBgr24 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};
    Picture picture;
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return picture;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT width = 0;
    UINT height = 0;
    std::vector<uint8_t> pixels;
    if (SUCCEEDED(CoCreateInstance(kFactory, nullptr, CLSCTX_INPROC_SERVER, kFactoryInterface,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())),
                                               static_cast<DWORD>(png.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, kBgr24, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&width, &height))) {
        pixels.resize(static_cast<size_t>(width) * height * 3);
        if (SUCCEEDED(converter->CopyPixels(nullptr, width * 3, static_cast<UINT>(pixels.size()), pixels.data()))) {
            picture.width = static_cast<int32_t>(width);
            picture.height = static_cast<int32_t>(height);
            picture.bgr = std::move(pixels);
        }
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
        if (object != nullptr) object->Release();
    }
    CoUninitialize();
    return picture;
}

void TestSendSavesTheReport(const ScratchFolder& appData) {
    wintest::PatternWindow game("Dalvo game", 40, 40, 320, 240);
    SetTimer(game.Handle(), 7, 50, nullptr);
    wintest::PumpFor(200);
    RECT gameRect{};
    GetWindowRect(game.Handle(), &gameRect);
    const std::string root = appData.Path() + "\\Tarnwick\\BugReports";
    TW_CHECK_EQ(BugReportRootFolder(), root);
    // The log goes with the report, its older part too.
    const std::string log = appData.Path() + "\\Tarnwick\\tarnwick.log";
    TW_CHECK_EQ(LogFilePath(), log);
    const std::string logText = "2026-12-15 01:02:03 game window found: \"Dalvo game\"\r\n";
    const std::string olderLogText = "2026-12-14 22:00:00 Tarnwick started\r\n";
    CreateDirectoryA((appData.Path() + "\\Tarnwick").c_str(), nullptr);
    {
        std::ofstream(log, std::ios::binary) << logText;
        std::ofstream(log + ".1", std::ios::binary) << olderLogText;
    }

    bool sendDisabledAtFirst = false, sendEnabledAfterTyping = false;
    int windowsDuringSecondCall = 0;
    int timerMessagesAtOpen = 0;
    int timerMessagesWhileOpen = 0;
    std::string savedMessage;
    const char description[] = "The ball went the wrong way.\r\nTwice.";
    StepScript script(
        {[] { return BugWindow() != nullptr; }, Do([&] {
             timerMessagesAtOpen = game.TimerMessages();
             HWND send = GetDlgItem(BugWindow(), IDOK);
             sendDisabledAtFirst = !IsWindowEnabled(send);
             TypeDescription(description);
             sendEnabledAfterTyping = IsWindowEnabled(send) != FALSE;
         }),
         Do([&] {
             // A second call while one is open brings that one forward.
             BugReport(g_desktop->Ports(), "hlpmenu", nullptr);
             windowsDuringSecondCall = CountBugWindows();
         }),
         // The caller's window timers keep running under the dialog.
         [&] { return game.TimerMessages() >= timerMessagesAtOpen + 3; },
         Do([&] {
             timerMessagesWhileOpen = game.TimerMessages() - timerMessagesAtOpen;
             wintest::SaveShotIfAsked("bug-report");
             // The saved-message box has a modal loop of its own: post.
             PostMessageA(GetDlgItem(BugWindow(), IDOK), BM_CLICK, 0, 0);
         }),
         [&savedMessage] {
             HWND box = FindThreadWindow("#32770", "Bug report saved");
             if (box == nullptr) return false;
             savedMessage = wintest::TextOf(GetDlgItem(box, 0xFFFF));
             // Not now: the folder stays closed.
             PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
             return true;
         }},
        15000, [] {
            if (HWND box = FindThreadWindow("#32770", "Bug report saved")) EndDialog(box, IDNO);
            if (HWND bug = BugWindow()) EndDialog(bug, IDCANCEL);
        });
    // What the screen reader sees goes with it: the words and a picture.
    BugReportAttachments attachments;
    attachments.logFile = log;
    attachments.seenText = "Game window: found\r\nGame area: not located (search phase 3)\r\n";
    attachments.seenPicture.width = 5;
    attachments.seenPicture.height = 3;
    attachments.seenPicture.rows.assign(static_cast<size_t>(BmpRowStride(5, 24)) * 3, 0x7F);
    BugReport(g_desktop->Ports(), "hlpmenu", game.Handle(), attachments);
    TW_CHECK_MSG(!script.TimedOut(), "stuck at step " + std::to_string(script.StuckAt()));
    TW_CHECK(sendDisabledAtFirst);
    TW_CHECK(sendEnabledAfterTyping);
    TW_CHECK_EQ(windowsDuringSecondCall, 1);
    TW_CHECK(timerMessagesWhileOpen >= 3);
    TW_CHECK(BugWindow() == nullptr);

    // One zip file, named in the message with the support address.
    const std::vector<std::string> reports = ScratchFolder::Entries(root, "*");
    TW_CHECK_EQ(reports.size(), size_t{1});
    if (reports.size() != 1) return;
    const std::string file = root + "\\" + reports[0];
    TW_CHECK_MSG(reports[0].rfind("Tarnwick-bug-report-", 0) == 0 && reports[0].ends_with(".zip"), reports[0]);
    TW_CHECK_MSG(savedMessage.find(file) != std::string::npos, "message: " + savedMessage);
    TW_CHECK_MSG(savedMessage.find("support@") != std::string::npos, "message: " + savedMessage);
    const std::string zip = wintest::ReadFileBytes(file);
    const std::map<std::string, std::string> entries = StoredEntries(zip);
    std::string names;
    for (const auto& [name, data] : entries) names += name + " ";
    TW_CHECK_MSG(entries.size() == 6, names);
    const auto entry = [&entries](const char* name) {
        const auto it = entries.find(name);
        return it == entries.end() ? std::string() : it->second;
    };
    const std::string report = entry("report.txt");
    TW_CHECK_MSG(report.find(description) != std::string::npos, report);
    TW_CHECK_MSG(report.find("Context: hlpmenu\r\n") != std::string::npos, report);
    TW_CHECK_MSG(report.find("\"Dalvo game\"") != std::string::npos, report);
    TW_CHECK_MSG(report.find("Log: tarnwick.log, tarnwick.log.1\r\n") != std::string::npos, report);
    TW_CHECK_MSG(report.find("Picture: game.png\r\n") != std::string::npos, report);
    TW_CHECK_EQ(entry("tarnwick.log"), logText);
    TW_CHECK_EQ(entry("tarnwick.log.1"), olderLogText);
    TW_CHECK_MSG(report.find("What Tarnwick sees: seen.txt, seen.png\r\n") != std::string::npos, report);
    TW_CHECK_EQ(entry("seen.txt"), attachments.seenText);
    const Picture seen = DecodePng(entry("seen.png"));
    TW_CHECK_EQ(seen.width, 5);
    TW_CHECK_EQ(seen.height, 3);
    TW_CHECK_EQ(seen.Pixel(4, 2), static_cast<long>(RGB(0x7F, 0x7F, 0x7F)));
    const Picture picture = DecodePng(entry("game.png"));
    TW_CHECK_EQ(picture.width, gameRect.right - gameRect.left);
    TW_CHECK_EQ(picture.height, gameRect.bottom - gameRect.top);
    // The game as it was before the dialog opened: its client pattern.
    const POINT client = game.ClientOrigin();
    for (const POINT p : {POINT{3, 4}, POINT{150, 90}}) {
        const int x = client.x - gameRect.left + p.x;
        const int y = client.y - gameRect.top + p.y;
        CHECK_EQ(picture.Pixel(x, y), static_cast<long>(wintest::PatternColour(p.x, p.y)),
                 "client pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    DeleteFileA(file.c_str());
}

// The longest time between two ticks of a thread timer: how long the
// thread's messages waited at most while it ran.
struct Heartbeat {
    static inline DWORD last = 0;
    static inline DWORD longest = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) noexcept {
        const DWORD now = GetTickCount();
        if (last != 0 && now - last > longest) longest = now - last;
        last = now;
    }
    Heartbeat() : timer(SetTimer(nullptr, 0, 20, &Tick)) { last = GetTickCount(); longest = 0; }
    ~Heartbeat() { KillTimer(nullptr, timer); }
    UINT_PTR timer;
};

// A 12000 x 12000 game window, far beyond the screens: the report's picture
// holds only what the screens show of it, so the zip stays small and the
// dialog opens and saves without holding up the thread (the longest wait is
// printed, not judged: timing is the benchmarks' business).
void TestAHugeGameWindowMakesABoundedReport(const ScratchFolder& appData) {
    constexpr int kHuge = 12000;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = CreateSolidBrush(RGB(0x20, 0x60, 0x90));
    wc.lpszClassName = "twHugeGame";
    RegisterClassA(&wc);
    // A popup without a sizing frame: no system limit cuts it to the screen.
    HWND game = CreateWindowExA(0, wc.lpszClassName, "Dalvo game", WS_POPUP | WS_VISIBLE, 0, 0, kHuge, kHuge,
                                nullptr, nullptr, wc.hInstance, nullptr);
    if (!TW_CHECK(game != nullptr)) return;
    wintest::PumpFor(300);
    RECT rect{};
    GetWindowRect(game, &rect);
    TW_CHECK_EQ(rect.right - rect.left, kHuge);
    TW_CHECK_EQ(rect.bottom - rect.top, kHuge);

    const std::string root = appData.Path() + "\\Tarnwick\\BugReports";
    for (const std::string& old : ScratchFolder::Entries(root, "*")) DeleteFileA((root + "\\" + old).c_str());
    StepScript script({[] { return BugWindow() != nullptr; }, Do([] {
                           TypeDescription("The window is huge.");
                           PostMessageA(GetDlgItem(BugWindow(), IDOK), BM_CLICK, 0, 0);
                       }),
                       [] {
                           HWND box = FindThreadWindow("#32770", "Bug report saved");
                           if (box == nullptr) return false;
                           PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
                           return true;
                       }},
                      30000, [] {
                          if (HWND box = FindThreadWindow("#32770", "Bug report saved")) EndDialog(box, IDNO);
                          if (HWND bug = BugWindow()) EndDialog(bug, IDCANCEL);
                      });
    DWORD longest = 0;
    {
        Heartbeat heartbeat;
        BugReport(g_desktop->Ports(), "hlpmenu", game);
        longest = Heartbeat::longest;
    }
    std::printf("wintest_support_library: a %d x %d game window held the thread up to %lu ms\n", kHuge, kHuge,
                static_cast<unsigned long>(longest));
    TW_CHECK_MSG(!script.TimedOut(), "stuck at step " + std::to_string(script.StuckAt()));
    DestroyWindow(game);
    DeleteObject(wc.hbrBackground);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);

    const std::vector<std::string> reports = ScratchFolder::Entries(root, "*");
    if (!TW_CHECK_EQ(reports.size(), size_t{1})) return;
    const std::string file = root + "\\" + reports[0];
    const std::string zip = wintest::ReadFileBytes(file);
    TW_CHECK_MSG(zip.size() < 20u * 1024 * 1024, "the report holds " + std::to_string(zip.size()) + " bytes");
    const auto entries = StoredEntries(zip);
    const auto png = entries.find("game.png");
    if (!TW_CHECK(png != entries.end())) return;
    // Cut to the screens: no wider or taller than they are.
    const Picture picture = DecodePng(png->second);
    TW_CHECK(picture.width > 0 && picture.width <= GetSystemMetrics(SM_CXVIRTUALSCREEN));
    TW_CHECK(picture.height > 0 && picture.height <= GetSystemMetrics(SM_CYVIRTUALSCREEN));
    TW_CHECK_EQ(picture.Pixel(5, 5), static_cast<long>(RGB(0x20, 0x60, 0x90)));
    DeleteFileA(file.c_str());
}

void TestCancelSavesNothing(const ScratchFolder& appData) {
    const std::string root = appData.Path() + "\\Tarnwick\\BugReports";
    const size_t before = ScratchFolder::Entries(root, "*").size();
    std::string attachmentNote;
    StepScript script({[] { return BugWindow() != nullptr; }, Do([&attachmentNote] {
                           TypeDescription("never mind");
                           attachmentNote = wintest::TextOf(GetDlgItem(BugWindow(), 1502));
                           SendMessageA(GetDlgItem(BugWindow(), IDCANCEL), BM_CLICK, 0, 0);
                       })},
                      10000, [] {
                          if (HWND bug = BugWindow()) EndDialog(bug, IDCANCEL);
                      });
    BugReport(g_desktop->Ports(), "hlpmenu", nullptr);  // no game window known
    TW_CHECK(!script.TimedOut());
    TW_CHECK_MSG(attachmentNote.find("No game window") != std::string::npos, attachmentNote);
    TW_CHECK(BugWindow() == nullptr);
    TW_CHECK_EQ(ScratchFolder::Entries(root, "*").size(), before);
}

}  // namespace
}  // namespace tw

int main() {
    tw::wintest::RecordingDesktop desktop;
    tw::g_desktop = &desktop;
    // Reports go to a scratch "local application data" folder.
    tw::wintest::ScratchFolder appData("twsupport");
    SetEnvironmentVariableA("LOCALAPPDATA", appData.Path().c_str());

    tw::TestPagesOpenOnTheMakersHost();
    tw::TestInstructionsWindow();
    tw::TestSendSavesTheReport(appData);
    tw::TestCancelSavesNothing(appData);
    tw::TestAHugeGameWindowMakesABoundedReport(appData);
    return tw::wintest::Finish("wintest_support_library");
}
