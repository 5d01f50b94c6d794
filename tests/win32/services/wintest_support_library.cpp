// The support functions on a real desktop: the pages they open (on the
// settings file's maker host when it names one; the menus that open them are
// checked in tests/wine/main_window.sh), the
// instructions window, and the bug report: its "libBRDlg" window titled "Send
// Bug Report" exists while it is open (the main window's monitor looks for
// it), a window timer of the caller keeps running meanwhile, Send saves the
// description and the game window's picture in a new folder, Cancel saves
// nothing.
#include <windows.h>

#include <cstdint>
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
    StepScript script({[] { return FindThreadWindow("#32770", "Tarnwick Instructions") != nullptr; }, Do([&text] {
                           HWND window = FindThreadWindow("#32770", "Tarnwick Instructions");
                           text = wintest::TextOf(GetDlgItem(window, 1511));
                           wintest::SaveShotIfAsked("instructions");
                           SendMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
                       })},
                      10000, [] {
                          if (HWND w = FindThreadWindow("#32770", "Tarnwick Instructions")) EndDialog(w, IDCANCEL);
                      });
    HelpFile();
    TW_CHECK(!script.TimedOut());
    TW_CHECK_MSG(text.find("AutoPlay") != std::string::npos, "instructions: " + text.substr(0, 80));
    TW_CHECK_MSG(text.find("\r\n") != std::string::npos, "lines are not broken for the edit box");
    TW_CHECK(FindThreadWindow("#32770", "Tarnwick Instructions") == nullptr);
}

// Width and height from a BMP file's header; 0 x 0 if it is none.
std::pair<int32_t, int32_t> BmpSize(const std::string& bytes) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return {0, 0};
    int32_t width = 0, height = 0;
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    return {width, height < 0 ? -height : height};
}

// Pixel (x, y), counted from the top, of a 24-bit bottom-up BMP file; -1 if
// the file is not one.
long BmpPixel(const std::string& bytes, int x, int y) {
    const auto size = BmpSize(bytes);
    if (size.first <= 0) return -1;
    uint32_t offset = 0;
    uint16_t bits = 0;
    int32_t rawHeight = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);
    std::memcpy(&rawHeight, bytes.data() + 22, 4);
    std::memcpy(&bits, bytes.data() + 28, 2);
    if (bits != 24 || rawHeight < 0) return -1;
    const auto stride = static_cast<size_t>(BmpRowStride(size.first, 24));
    const size_t at = offset + static_cast<size_t>(size.second - 1 - y) * stride + static_cast<size_t>(x) * 3;
    if (at + 3 > bytes.size()) return -1;
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    return static_cast<long>(RGB(byte(at + 2), byte(at + 1), byte(at)));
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
             PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             return true;
         }},
        15000, [] {
            if (HWND box = FindThreadWindow("#32770", "Bug report saved")) EndDialog(box, IDOK);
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

    const std::vector<std::string> reports = ScratchFolder::Entries(root, "*");
    TW_CHECK_EQ(reports.size(), size_t{1});
    if (reports.size() != 1) return;
    const std::string folder = root + "\\" + reports[0];
    TW_CHECK_MSG(savedMessage.find(folder) != std::string::npos, "message: " + savedMessage);
    const std::string report = wintest::ReadFileBytes(folder + "\\report.txt");
    TW_CHECK_MSG(report.find(description) != std::string::npos, report);
    TW_CHECK_MSG(report.find("Context: hlpmenu\r\n") != std::string::npos, report);
    TW_CHECK_MSG(report.find("\"Dalvo game\"") != std::string::npos, report);
    TW_CHECK_MSG(report.find("Log: tarnwick.log, tarnwick.log.1\r\n") != std::string::npos, report);
    TW_CHECK_EQ(wintest::ReadFileBytes(folder + "\\tarnwick.log"), logText);
    TW_CHECK_EQ(wintest::ReadFileBytes(folder + "\\tarnwick.log.1"), olderLogText);
    TW_CHECK_MSG(report.find("What Tarnwick sees: seen.txt, seen.bmp\r\n") != std::string::npos, report);
    TW_CHECK_EQ(wintest::ReadFileBytes(folder + "\\seen.txt"), attachments.seenText);
    const auto seenSize = BmpSize(wintest::ReadFileBytes(folder + "\\seen.bmp"));
    TW_CHECK_EQ(seenSize.first, 5);
    TW_CHECK_EQ(seenSize.second, 3);
    const std::string picture = wintest::ReadFileBytes(folder + "\\game.bmp");
    const auto size = BmpSize(picture);
    TW_CHECK_EQ(size.first, gameRect.right - gameRect.left);
    TW_CHECK_EQ(size.second, gameRect.bottom - gameRect.top);
    // The game as it was before the dialog opened: its client pattern.
    const POINT client = game.ClientOrigin();
    for (const POINT p : {POINT{3, 4}, POINT{150, 90}}) {
        const int x = client.x - gameRect.left + p.x;
        const int y = client.y - gameRect.top + p.y;
        CHECK_EQ(BmpPixel(picture, x, y), static_cast<long>(wintest::PatternColour(p.x, p.y)),
                 "client pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    ScratchFolder::RemoveTree(folder);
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
    return tw::wintest::Finish("wintest_support_library");
}
