// Drives "Learn the game's look…" of a running tarnwick.exe as a player does,
// for tests/wine/e2e_look.sh: real mouse clicks on the checklist, on the
// picture (to aim the magnifier) and on the magnifier cell of the element's
// centre, then Save. The element centres come from the practice board's log
// (page pixels at 100 %); the clicks are placed with the dialog's own
// geometry (ui/learn_look_model.h). One command per run; exit code 0 when
// every check held.
//
//   learn_probe open <ms>                          Options > Learn the game's look…, the dialog appears
//   learn_probe learn <board title> <number> <x> <y>  learns template <number> centred at page point x,y
//   learn_probe refuse <board title> <number> <x> <y> <text>  the same click is refused with <text>
//   learn_probe capture <ms>                       "Take a fresh capture", the dialog is back with it
//   learn_probe rect                               prints the dialog's "left top width height"
//   learn_probe save <name> <ms>                   types the name, Save, the dialog closes
//   learn_probe save-refused <name> <ms> <text>    Save is refused with <text>, the dialog stays
//   learn_probe seen <ms> <text>                   Help > What Tarnwick sees shows <text> among its
//                                                  words, at the top, nothing selected; prints them
//                                                  and closes the window
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "screen/template_pack.h"
#include "tests/win32/check.h"
#include "tests/win32/desktop_probe.h"
#include "ui/learn_look_model.h"

namespace {

using tw::wintest::PumpFor;
using tw::wintest::PumpUntil;

constexpr const char* kMainTitle = "Tarnwick 1.2 - Dalvo version";
constexpr const char* kDialogTitle = "Learn the game's look";

HWND Dialog() { return FindWindowA("#32770", kDialogTitle); }

RECT RectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// A control's text as WM_GETTEXT gives it (GetWindowText would give only
// the caption of another process's window, which an edit box does not have).
std::string TextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return tw::win32::Utf8FromUtf16(text);
}

// A click with the real mouse at a screen point.
void ClickAt(int x, int y) {
    tw::wintest::MoveMouse(x, y);
    PumpFor(80);
    tw::wintest::LeftButton(true);
    PumpFor(60);
    tw::wintest::LeftButton(false);
    PumpFor(150);
}

int Open(DWORD ms) {
    HWND main = FindWindowA("#32770", kMainTitle);
    if (!TW_CHECK_MSG(main != nullptr, "no main window")) return tw::wintest::Finish("learn_probe open");
    // The menu command, as the menu sends it; posted, as the dialog is modal.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_LEARN_LOOK, 0), 0);
    if (TW_CHECK_MSG(PumpUntil([] { return Dialog() != nullptr && IsWindowVisible(Dialog()); }, ms),
                     "the dialog did not appear")) {
        // Dragged to the screen's bottom-right corner, off the game, as a
        // player would to see the game beside it.
        HWND dialog = Dialog();
        const RECT r = RectOf(dialog);
        SetWindowPos(dialog, nullptr, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left),
                     GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpFor(300);
    }
    return tw::wintest::Finish("learn_probe open");
}

// Learns template `number` at page point pageX,pageY; with a `refusal`, the
// dialog must refuse it with a message holding that text.
int Learn(const char* boardTitle, int number, int pageX, int pageY, const std::string& refusal) {
    HWND dialog = Dialog();
    HWND board = FindWindowA(nullptr, boardTitle);
    if (!TW_CHECK(dialog != nullptr) || !TW_CHECK(board != nullptr)) return tw::wintest::Finish("learn_probe learn");

    // The checklist row of the element.
    const std::vector<int> numbers = tw::LookTemplateNumbers();
    int row = -1;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == number) row = static_cast<int>(i);
    }
    if (!TW_CHECK_MSG(row >= 0, "not a template of a look")) return tw::wintest::Finish("learn_probe learn");
    HWND list = GetDlgItem(dialog, IDC_LEARN_ELEMENTS);
    const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT inside{};
    GetClientRect(list, &inside);
    const int visible = height > 0 ? static_cast<int>(inside.bottom) / height : 0;
    if (row < top || row >= top + visible) SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    const int shownTop = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    POINT item{20, (row - shownTop) * height + height / 2};
    ClientToScreen(list, &item);
    ClickAt(item.x, item.y);
    // The dialog takes the clicks in its own time (a repaint of the capture
    // may come first).
    TW_CHECK_MSG(PumpUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == row; }, 3000),
                 "the checklist row was not selected");

    // The capture is the board window's outer rectangle, both edges taken.
    const RECT window = RectOf(board);
    POINT client{0, 0};
    ClientToScreen(board, &client);
    const tw::Point at{client.x - window.left + pageX, client.y - window.top + pageY};
    const RECT box = RectOf(GetDlgItem(dialog, IDC_LEARN_PICTURE));
    const tw::PictureFit fit = tw::FitPicture(window.right - window.left + 1, window.bottom - window.top + 1,
                                              box.right - box.left, box.bottom - box.top);
    const tw::Point onPicture = tw::CaptureToBox(fit, at);
    ClickAt(box.left + onPicture.x, box.top + onPicture.y);

    // The magnifier is aimed at the capture pixel under that click.
    tw::Point aim;
    if (!TW_CHECK(tw::BoxToCapture(fit, onPicture, aim))) return tw::wintest::Finish("learn_probe learn");
    const RECT lens = RectOf(GetDlgItem(dialog, IDC_LEARN_MAGNIFIER));
    const tw::MagnifierFit zoom = tw::FitMagnifier(lens.right - lens.left, lens.bottom - lens.top);
    const tw::Point cell = tw::CaptureToMagnifier(zoom, aim, at);
    HWND said = GetDlgItem(dialog, IDC_LEARN_MESSAGE);
    const std::string before = TextOf(said);
    ClickAt(lens.left + cell.x, lens.top + cell.y);
    PumpUntil([&] { return TextOf(said) != before; }, 3000);

    const std::string message = TextOf(said);
    std::printf("learn %d at %d,%d: %s\n", number, static_cast<int>(at.x), static_cast<int>(at.y), message.c_str());
    if (refusal.empty()) {
        TW_CHECK_MSG(message.find("learned") != std::string::npos, message.c_str());
    } else {
        TW_CHECK_MSG(message.find(refusal) != std::string::npos && message.find("learned") == std::string::npos,
                     message.c_str());
    }
    return tw::wintest::Finish("learn_probe learn");
}

int Capture(DWORD ms) {
    HWND dialog = Dialog();
    if (!TW_CHECK(dialog != nullptr)) return tw::wintest::Finish("learn_probe capture");
    const RECT button = RectOf(GetDlgItem(dialog, IDC_LEARN_CAPTURE));
    ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    TW_CHECK_MSG(PumpUntil([&] { return IsWindowVisible(dialog) == FALSE; }, ms), "the dialog did not step aside");
    TW_CHECK_MSG(PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }, ms), "the dialog did not come back");
    PumpFor(300);
    return tw::wintest::Finish("learn_probe capture");
}

int Save(const char* name, DWORD ms) {
    HWND dialog = Dialog();
    if (!TW_CHECK(dialog != nullptr)) return tw::wintest::Finish("learn_probe save");
    const std::wstring wide = tw::win32::Utf16FromUtf8(name);
    SendMessageW(GetDlgItem(dialog, IDC_LEARN_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    const RECT button = RectOf(GetDlgItem(dialog, IDC_LEARN_SAVE));
    ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const bool closed = PumpUntil([] { return Dialog() == nullptr; }, ms);
    if (!closed) std::printf("message: %s\n", TextOf(GetDlgItem(dialog, IDC_LEARN_MESSAGE)).c_str());
    TW_CHECK_MSG(closed, "the dialog did not close after Save");
    return tw::wintest::Finish("learn_probe save");
}

// Save is refused with a message holding `text`; the dialog stays.
int SaveRefused(const char* name, DWORD ms, const std::string& text) {
    HWND dialog = Dialog();
    if (!TW_CHECK(dialog != nullptr)) return tw::wintest::Finish("learn_probe save-refused");
    const std::wstring wide = tw::win32::Utf16FromUtf8(name);
    SendMessageW(GetDlgItem(dialog, IDC_LEARN_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    HWND said = GetDlgItem(dialog, IDC_LEARN_MESSAGE);
    const std::string before = TextOf(said);
    const RECT button = RectOf(GetDlgItem(dialog, IDC_LEARN_SAVE));
    ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    PumpUntil([&] { return TextOf(said) != before; }, ms);
    const std::string message = TextOf(said);
    std::printf("save refused: %s\n", message.c_str());
    TW_CHECK_MSG(message.find(text) != std::string::npos, message.c_str());
    TW_CHECK_MSG(Dialog() != nullptr, "the dialog closed");
    return tw::wintest::Finish("learn_probe save-refused");
}

int Seen(DWORD ms, const std::string& want) {
    HWND main = FindWindowA("#32770", kMainTitle);
    if (!TW_CHECK_MSG(main != nullptr, "no main window")) return tw::wintest::Finish("learn_probe seen");
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_WHAT_IT_SEES, 0), 0);
    HWND seen = nullptr;
    if (TW_CHECK_MSG(PumpUntil(
                         [&] {
                             seen = FindWindowA("#32770", "What Tarnwick sees");
                             return seen != nullptr && IsWindowVisible(seen);
                         },
                         ms),
                     "the window did not appear")) {
        HWND words = GetDlgItem(seen, IDC_SEEN_TEXT);
        const std::string text = TextOf(words);
        std::printf("%s\n", text.c_str());
        // It opens at its summary, the first line, with nothing selected.
        DWORD from = 1;
        DWORD to = 0;
        SendMessageA(words, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        TW_CHECK_MSG(from == to, "text is selected");
        TW_CHECK_EQ(SendMessageA(words, EM_GETFIRSTVISIBLELINE, 0, 0), LRESULT{0});
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        TW_CHECK(GetGUIThreadInfo(GetWindowThreadProcessId(seen, nullptr), &focus) != FALSE);
        TW_CHECK_MSG(focus.hwndFocus != words, "the focus is in the text");
        TW_CHECK_MSG(text.find(want) != std::string::npos, "\"" + want + "\" is not among its words");
        PostMessageA(seen, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        TW_CHECK_MSG(PumpUntil([] { return FindWindowA("#32770", "What Tarnwick sees") == nullptr; }, ms),
                     "the window did not close");
    }
    return tw::wintest::Finish("learn_probe seen");
}

int Usage() {
    std::printf("usage: learn_probe open|learn|capture|rect|save|seen ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "open" && argc == 3) return Open(static_cast<DWORD>(std::atoi(argv[2])));
    if (command == "learn" && argc == 6) {
        return Learn(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), "");
    }
    if (command == "refuse" && argc == 7) {
        return Learn(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    }
    if (command == "capture" && argc == 3) return Capture(static_cast<DWORD>(std::atoi(argv[2])));
    if (command == "rect" && argc == 2) {
        HWND dialog = Dialog();
        if (dialog == nullptr) return 1;
        const RECT r = RectOf(dialog);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (command == "seen" && argc == 4) return Seen(static_cast<DWORD>(std::atoi(argv[2])), argv[3]);
    if (command == "save" && argc == 4) return Save(argv[2], static_cast<DWORD>(std::atoi(argv[3])));
    if (command == "save-refused" && argc == 5) {
        return SaveRefused(argv[2], static_cast<DWORD>(std::atoi(argv[3])), argv[4]);
    }
    return Usage();
}
