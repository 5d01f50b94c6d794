// Looks at a running tarnwick.exe from the outside, for tests/wine/main_window.sh
// and e2e_release_zip.sh: finds its main window, checks its controls, its
// status line and what a screen reader reads of it (MSAA), drives the Collapse
// button, minimising, the tray icon's messages, the menus and the About box,
// and closes it; or starts the program itself to watch its start-up.
// One command per run; exit code 0 when every check held.
//
//   mainwin_probe wait <ms>              the main window appears within <ms>
//   mainwin_probe layout                 title, buttons, hint view, ticker place
//   mainwin_probe status <text>          status line reads <text> (within 5 s), as a screen
//                                        reader reads it
//   mainwin_probe accessible             slots, buttons and hint view as a screen reader reads
//                                        them; Collapse and Expand pressed through it
//   mainwin_probe skin <exe>             hint view shows the skin of <exe>
//   mainwin_probe dense <w> <h>          window w x h, hint view 220 x 180 at (8, 11)
//   mainwin_probe collapse               Collapse and Expand, 232 pixels each way
//   mainwin_probe collapse-only          Collapse, and leave it so
//   mainwin_probe minimize-tray          minimise hides the window, tray restores it
//   mainwin_probe minimize-taskbar       minimise keeps the window on the task bar
//   mainwin_probe about                  About box with its links and notices
//   mainwin_probe version <exe> <text>   the About box's version line reads "Version <text>",
//                                        and the file properties of <exe> (its VERSIONINFO)
//                                        give <text> as file and product version
//   mainwin_probe options                options dialog: Cancel, and OK with Always on top
//   mainwin_probe options-unsaved        OK with a settings file that cannot be written:
//                                        the message naming it, the new value in use
//   mainwin_probe topmost <0|1>          the window is (1) or is not (0) top-most
//   mainwin_probe menus <exe> <log>      every entry of the menu bar of <exe> reaches its
//                                        function; <log> is the file the stand-in browser
//                                        appends each address it is asked to open to
//   mainwin_probe ticker-start <exe> plain|ctrl
//                                        starts <exe> with its news ticker pointed at a
//                                        loopback server (the settings file beside <exe>), with the Ctrl key held (ctrl)
//                                        or not; the ticker appears only without Ctrl.
//                                        Closes the program again (exit code 0).
//   mainwin_probe tray-menu              tray icon's right click shows the tray menu; the
//                                        tray's Options runs while the window stays hidden
//   mainwin_probe exit                   sends the application's exit command
//   mainwin_probe rect                   prints "x y width height" of the window
//   mainwin_probe press <id>             presses button <id> of the main window
//   mainwin_probe command <id>           posts menu command <id> to the main window
//   mainwin_probe close                  asks the window to close
// Winsock (the loopback server) must come before <windows.h>.
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "tests/win32/loopback_http.h"
#include "ui/skin_layout.h"
#include "ui/ticker_fetch.h"
#include "ui/win32/status_bar_ticker.h"
#include "tests/win32/accessible_probe.h"
#include "tests/win32/desktop_probe.h"

namespace {

using tw::wintest::AccessibleNode;
using tw::wintest::ComThread;
using tw::wintest::FindByDescription;
using tw::wintest::FindByName;
using tw::wintest::PumpFor;
using tw::wintest::PumpUntil;
using tw::wintest::ScreenShot;

constexpr const char* kMainTitle = "Tarnwick 1.2 - Dalvo version";
constexpr const char* kAboutTitle = "About Tarnwick";
constexpr const char* kOptionsTitle = "Program options";
constexpr UINT kTrayNotify = WM_USER + 25;
constexpr int kCollapseStep = 232;

HWND FindDialog(const char* title) { return FindWindowA("#32770", title); }

HWND MainWindow() { return FindDialog(kMainTitle); }

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A control's rectangle in its dialog's client coordinates.
RECT ItemRect(HWND dialog, int id) {
    RECT rect = WindowRectOf(GetDlgItem(dialog, id));
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Click(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND RequireMain() {
    HWND main = MainWindow();
    if (main == nullptr) std::printf("FAIL no window titled \"%s\"\n", kMainTitle);
    return main;
}

// ---- What a screen reader reads ------------------------------------------------------

std::vector<AccessibleNode> ReadTree(HWND main) {
    std::vector<AccessibleNode> children;
    std::string error;
    if (!tw::wintest::ReadAccessibleChildren(main, children, &error)) children.clear();
    return children;
}

// The text of slot `slot` as a screen reader reads it; false when unreadable.
bool ReadSlot(HWND main, int slot, std::string& text) {
    const std::vector<AccessibleNode> tree = ReadTree(main);
    const AccessibleNode* node = FindByDescription(tree, ROLE_SYSTEM_STATICTEXT, tw::TextSlotPurpose(slot));
    if (node == nullptr) return false;
    text = node->name;
    return true;
}

int CheckStatus(const std::string& expected) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ComThread com;
    // The monitor timer writes the line every half second.
    std::string seen;
    bool readable = false;
    PumpUntil([&] { return (readable = ReadSlot(main, 0, seen)) && seen == expected; }, 5000);
    std::printf("status reads \"%s\"\n", seen.c_str());
    TW_CHECK(readable);
    TW_CHECK_EQ(seen, expected);
    return tw::wintest::Finish("mainwin_probe status");
}

AccessibleNode NodeNamed(HWND main, long role, const char* name) {
    const std::vector<AccessibleNode> tree = ReadTree(main);
    const AccessibleNode* node = FindByName(tree, role, name);
    return node != nullptr ? *node : AccessibleNode{};
}

// The main window of a fresh start, no board about, as a screen reader reads
// it: the five slots in order with what they tell, the four buttons by
// caption (the two hint buttons unavailable: there is no game to act on),
// the hint view; then Collapse pressed through the reader hides the
// statistics and the hint view and reads "Expand", and pressing that brings
// them back.
int CheckAccessible() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ComThread com;
    std::vector<AccessibleNode> tree;
    std::string error;
    if (!TW_CHECK_MSG(tw::wintest::ReadAccessibleChildren(main, tree, &error), error)) {
        return tw::wintest::Finish("mainwin_probe accessible");
    }
    for (const AccessibleNode& node : tree) {
        std::printf("  child %ld role %ld state 0x%lx \"%s\" (%s) %s\n", node.child, node.role, node.state,
                    node.name.c_str(), node.description.c_str(), node.value.c_str());
    }
    TW_CHECK_EQ(tree.size(), size_t{10});
    const char* counters[] = {nullptr, nullptr, "Games: 0", "HiScore: 0", "Tokens: 0"};
    for (int slot = 0; slot < tw::kTextSlotCount && static_cast<size_t>(slot) < tree.size(); ++slot) {
        const std::string context = "slot " + std::to_string(slot);
        const AccessibleNode& node = tree[static_cast<size_t>(slot)];
        CHECK_EQ(node.role, static_cast<long>(ROLE_SYSTEM_STATICTEXT), context);
        CHECK_EQ(node.description, std::string(tw::TextSlotPurpose(slot)), context);
        if (counters[slot] != nullptr) CHECK_EQ(node.name, std::string(counters[slot]), context);
    }
    TW_CHECK(!tree.empty() && tree[0].name == "Game Not Found");
    for (const char* caption : {"AutoPlay", "Show Hint", "Play Hint", "Collapse"}) {
        const AccessibleNode button = NodeNamed(main, ROLE_SYSTEM_PUSHBUTTON, caption);
        CHECK_EQ(button.name, std::string(caption), caption);
        const bool needsGame = std::string(caption) == "Show Hint" || std::string(caption) == "Play Hint";
        CHECK_EQ(button.state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED | STATE_SYSTEM_INVISIBLE),
                 needsGame ? static_cast<long>(STATE_SYSTEM_UNAVAILABLE) : 0L, caption);
    }
    const AccessibleNode view = NodeNamed(main, ROLE_SYSTEM_GRAPHIC, "Hint view");
    TW_CHECK_EQ(view.name, std::string("Hint view"));
    TW_CHECK(!view.value.empty());
    TW_CHECK_EQ(view.state & STATE_SYSTEM_INVISIBLE, 0L);

    // Collapse and Expand through the reader, as a blind player would.
    for (const char* press : {"Collapse", "Expand"}) {
        const bool collapsing = std::string(press) == "Collapse";
        const char* next = collapsing ? "Expand" : "Collapse";
        IAccessible* client = tw::wintest::ClientObject(main);
        const long child = NodeNamed(main, ROLE_SYSTEM_PUSHBUTTON, press).child;
        if (!TW_CHECK(client != nullptr && child > 0)) {
            if (client != nullptr) client->Release();
            break;
        }
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = child;
        TW_CHECK_EQ(client->accDoDefaultAction(id), S_OK);
        client->Release();
        TW_CHECK(PumpUntil([&] { return NodeNamed(main, ROLE_SYSTEM_PUSHBUTTON, next).child > 0; }, 3000));
        tree = ReadTree(main);
        const long hidden = collapsing ? STATE_SYSTEM_INVISIBLE : 0;
        for (int slot = 2; slot < tw::kTextSlotCount && static_cast<size_t>(slot) < tree.size(); ++slot) {
            CHECK_EQ(tree[static_cast<size_t>(slot)].state & STATE_SYSTEM_INVISIBLE, hidden, press);
        }
        CHECK_EQ(NodeNamed(main, ROLE_SYSTEM_GRAPHIC, "Hint view").state & STATE_SYSTEM_INVISIBLE, hidden, press);
        // Without a game Show Hint stays unavailable, collapsed or not.
        CHECK_EQ(NodeNamed(main, ROLE_SYSTEM_PUSHBUTTON, "Show Hint").state & STATE_SYSTEM_UNAVAILABLE,
                 static_cast<long>(STATE_SYSTEM_UNAVAILABLE), press);
    }
    return tw::wintest::Finish("mainwin_probe accessible");
}

// ---- Layout ---------------------------------------------------------------------

int CheckLayout() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    TW_CHECK_EQ(TextOf(main), std::string(kMainTitle));
    TW_CHECK(IsWindowVisible(main) != FALSE);
    TW_CHECK(GetMenu(main) != nullptr);
    struct Button {
        int id;
        const char* caption;
        int x;
        int y;
    };
    const Button buttons[] = {{IDC_SHOWHINT, "Show Hint", 9, 236},
                              {IDC_PLAYHINT, "Play Hint", 9, 268},
                              {IDC_AUTOPLAY, "AutoPlay", 114, 236},
                              {IDC_COLLAPSE, "Collapse", 114, 268}};
    for (const Button& b : buttons) {
        HWND button = GetDlgItem(main, b.id);
        if (!TW_CHECK(button != nullptr)) continue;
        TW_CHECK_EQ(ClassOf(button), std::string("Button"));
        TW_CHECK_EQ(TextOf(button), std::string(b.caption));
        TW_CHECK(IsWindowVisible(button) != FALSE);
        // The hint buttons are greyed out while no game is in view.
        if (b.id == IDC_AUTOPLAY || b.id == IDC_COLLAPSE) TW_CHECK(IsWindowEnabled(button) != FALSE);
        // Owner-drawn: the faces are bitmaps.
        TW_CHECK_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_OWNERDRAW));
        const RECT r = ItemRect(main, b.id);
        TW_CHECK_EQ(r.left, static_cast<LONG>(b.x));
        TW_CHECK_EQ(r.top, static_cast<LONG>(b.y));
        TW_CHECK_EQ(r.right - r.left, 102L);
        TW_CHECK_EQ(r.bottom - r.top, 30L);
    }
    HWND view = GetDlgItem(main, IDC_HINTVIEW);
    if (TW_CHECK(view != nullptr)) {
        TW_CHECK_EQ(ClassOf(view), std::string("Static"));
        TW_CHECK(IsWindowVisible(view) != FALSE);
        const RECT r = ItemRect(main, IDC_HINTVIEW);
        std::printf("hint view at (%ld, %ld) size %ld x %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        TW_CHECK(r.right - r.left > 200 && r.bottom - r.top > 160);
    }
    RECT client{};
    GetClientRect(main, &client);
    const RECT ticker = ItemRect(main, IDC_TICKER);
    TW_CHECK_EQ(ticker.left, client.right - 75);
    TW_CHECK_EQ(ticker.top, client.bottom - 17);
    TW_CHECK_EQ(ticker.right - ticker.left, 71L);
    TW_CHECK_EQ(ticker.bottom - ticker.top, 14L);
    const RECT window = WindowRectOf(main);
    std::printf("window %ld x %ld, client %ld x %ld\n", window.right - window.left, window.bottom - window.top,
                client.right, client.bottom);
    return tw::wintest::Finish("mainwin_probe layout");
}

// On a dense screen: the window has size width x height and the hint view
// sits at (8, 11) with 220 x 180 pixels.
int CheckDense(const std::string& size) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    long width = 0;
    long height = 0;
    if (std::sscanf(size.c_str(), "%ld %ld", &width, &height) != 2) return 2;
    const RECT window = WindowRectOf(main);
    TW_CHECK_EQ(window.right - window.left, width);
    TW_CHECK_EQ(window.bottom - window.top, height);
    const RECT view = ItemRect(main, IDC_HINTVIEW);
    TW_CHECK_EQ(view.left, 8L);
    TW_CHECK_EQ(view.top, 11L);
    TW_CHECK_EQ(view.right - view.left, 220L);
    TW_CHECK_EQ(view.bottom - view.top, 180L);
    return tw::wintest::Finish("mainwin_probe dense");
}

// The hint view shows the skin from its point (8, 11): compare with the
// executable's own skin bitmap.
int CheckSkin(const char* exePath) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const tw::win32::Module exe(LoadLibraryExA(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!TW_CHECK(static_cast<bool>(exe))) return tw::wintest::Finish("mainwin_probe skin");
    tw::win32::Bitmap skin(LoadBitmapA(exe.Get(), MAKEINTRESOURCEA(IDB_SKIN)));
    if (!skin) {
        std::printf("skin: the executable has no skin bitmap; nothing to compare\n");
        return 0;
    }
    HWND view = GetDlgItem(main, IDC_HINTVIEW);
    RECT area = WindowRectOf(view);
    ScreenShot shot(area);
    tw::win32::WindowDC screen(nullptr);
    tw::win32::MemoryDC memory(screen.Get());
    tw::win32::SelectObjectGuard selected(memory.Get(), skin.Get());
    int same = 0;
    int total = 0;
    for (int y = 0; y < area.bottom - area.top; y += 3) {
        for (int x = 0; x < area.right - area.left; x += 3) {
            ++total;
            if (shot.At(area.left + x, area.top + y) == GetPixel(memory.Get(), 8 + x, 11 + y)) ++same;
        }
    }
    std::printf("hint view: %d of %d sampled pixels equal the skin\n", same, total);
    TW_CHECK(same * 100 >= total * 98);
    return tw::wintest::Finish("mainwin_probe skin");
}

// ---- Collapse ---------------------------------------------------------------------

int CheckCollapse() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const int ids[] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};
    const RECT before = WindowRectOf(main);
    RECT buttonsBefore[4];
    for (int i = 0; i < 4; ++i) buttonsBefore[i] = ItemRect(main, ids[i]);

    Click(main, IDC_COLLAPSE);
    PumpFor(300);
    const RECT collapsed = WindowRectOf(main);
    TW_CHECK_EQ(collapsed.bottom - collapsed.top, before.bottom - before.top - kCollapseStep);
    TW_CHECK_EQ(collapsed.left, before.left);
    TW_CHECK_EQ(collapsed.top, before.top);
    TW_CHECK_EQ(collapsed.right, before.right);
    for (int i = 0; i < 4; ++i) {
        const RECT r = ItemRect(main, ids[i]);
        TW_CHECK_EQ(r.top, buttonsBefore[i].top - kCollapseStep);
        TW_CHECK_EQ(r.left, buttonsBefore[i].left);
        TW_CHECK_EQ(r.bottom - r.top, buttonsBefore[i].bottom - buttonsBefore[i].top);
    }
    TW_CHECK(IsWindowVisible(GetDlgItem(main, IDC_HINTVIEW)) == FALSE);
    // No game in view: both hint buttons greyed out, collapsed or not.
    TW_CHECK(IsWindowEnabled(GetDlgItem(main, IDC_SHOWHINT)) == FALSE);
    TW_CHECK(IsWindowEnabled(GetDlgItem(main, IDC_PLAYHINT)) == FALSE);
    TW_CHECK_EQ(TextOf(GetDlgItem(main, IDC_COLLAPSE)), std::string("Expand"));

    Click(main, IDC_COLLAPSE);
    PumpFor(300);
    const RECT expanded = WindowRectOf(main);
    TW_CHECK_EQ(expanded.bottom - expanded.top, before.bottom - before.top);
    TW_CHECK_EQ(expanded.top, before.top);
    for (int i = 0; i < 4; ++i) {
        const RECT r = ItemRect(main, ids[i]);
        TW_CHECK_EQ(r.top, buttonsBefore[i].top);
        TW_CHECK_EQ(r.left, buttonsBefore[i].left);
    }
    TW_CHECK(IsWindowVisible(GetDlgItem(main, IDC_HINTVIEW)) != FALSE);
    TW_CHECK(IsWindowEnabled(GetDlgItem(main, IDC_SHOWHINT)) == FALSE);
    TW_CHECK_EQ(TextOf(GetDlgItem(main, IDC_COLLAPSE)), std::string("Collapse"));
    return tw::wintest::Finish("mainwin_probe collapse");
}

// ---- Options ---------------------------------------------------------------------

bool IsTopMost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Clicks a check box until it shows `checked` (a click, so the dialog hears it).
void SetCheckBox(HWND dialog, int id, bool checked) {
    HWND box = GetDlgItem(dialog, id);
    if (box == nullptr) return;
    const WPARAM wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    if (SendMessageA(box, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(wanted)) SendMessageA(box, BM_CLICK, 0, 0);
    TW_CHECK_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(wanted));
}

// Opens the options dialog with `command`; nullptr if it did not appear.
HWND OpenOptions(HWND main, int command) {
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    HWND options = nullptr;
    PumpUntil([&] { return (options = FindDialog(kOptionsTitle)) != nullptr && IsWindowVisible(options); }, 3000);
    return options;
}

bool EndOptions(HWND options, int button) {
    PostMessageA(options, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return PumpUntil([] { return FindDialog(kOptionsTitle) == nullptr; }, 3000);
}

// Options: Cancel changes nothing; OK with "Always on top" changed makes the
// main window follow it at once.
int CheckOptions() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    TW_CHECK(IsTopMost(main));  // AlwaysOnTop is on by default
    HWND options = OpenOptions(main, ID_PROGRAM_OPTIONS);
    if (!TW_CHECK(options != nullptr)) return tw::wintest::Finish("mainwin_probe options");
    TW_CHECK(GetWindow(options, GW_OWNER) == main);
    SetCheckBox(options, IDC_ALWAYS_ON_TOP, false);
    TW_CHECK(EndOptions(options, IDCANCEL));
    PumpFor(300);
    TW_CHECK(IsTopMost(main));

    for (bool onTop : {false, true}) {
        options = OpenOptions(main, ID_PROGRAM_OPTIONS);
        if (!TW_CHECK(options != nullptr)) break;
        SetCheckBox(options, IDC_ALWAYS_ON_TOP, onTop);
        TW_CHECK(EndOptions(options, IDOK));
        TW_CHECK(PumpUntil([&] { return IsTopMost(main) == onTop; }, 2000));
    }
    return tw::wintest::Finish("mainwin_probe options");
}

// With a settings file that cannot be written: OK with "Always on top" off
// shows a message that names the file, and once it is closed the window is
// no longer topmost and the dialog opens with the value in use, not the
// file's.
int CheckOptionsUnsaved() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    TW_CHECK(IsTopMost(main));
    HWND options = OpenOptions(main, ID_PROGRAM_OPTIONS);
    if (!TW_CHECK(options != nullptr)) return tw::wintest::Finish("mainwin_probe options-unsaved");
    SetCheckBox(options, IDC_ALWAYS_ON_TOP, false);
    PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND report = nullptr;
    TW_CHECK(PumpUntil([&] { return (report = FindDialog("Settings not saved")) != nullptr; }, 3000));
    if (report != nullptr) {
        const std::string text = TextOf(GetDlgItem(report, 0xFFFF));
        TW_CHECK_MSG(text.rfind("Could not save the settings to\r\n", 0) == 0, text);
        TW_CHECK_MSG(text.find("\\Varnhold.ini\r\n") != std::string::npos, text);
        TW_CHECK(GetWindow(report, GW_OWNER) == options);
        PostMessageA(report, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    TW_CHECK(PumpUntil([] { return FindDialog(kOptionsTitle) == nullptr; }, 3000));
    TW_CHECK(PumpUntil([&] { return !IsTopMost(main); }, 2000));

    options = OpenOptions(main, ID_PROGRAM_OPTIONS);
    if (TW_CHECK(options != nullptr)) {
        TW_CHECK(SendDlgItemMessageA(options, IDC_ALWAYS_ON_TOP, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
        TW_CHECK(EndOptions(options, IDCANCEL));
    }
    return tw::wintest::Finish("mainwin_probe options-unsaved");
}

// Collapses the window and leaves it so (for screenshots).
int CollapseOnly() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    Click(main, IDC_COLLAPSE);
    PumpFor(300);
    return 0;
}

// ---- Minimise and tray ---------------------------------------------------------

int CheckMinimizeToTray() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // It minimises first, then hides 100 ms later.
    TW_CHECK(PumpUntil([&] { return IsIconic(main) != FALSE; }, 2000));
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) == FALSE; }, 3000));
    // A double click on the tray icon brings it back.
    PostMessageA(main, kTrayNotify, 1, WM_LBUTTONDBLCLK);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) != FALSE && IsIconic(main) == FALSE; }, 3000));
    // Messages of another icon id are not ours.
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) == FALSE; }, 3000));
    PostMessageA(main, kTrayNotify, 2, WM_LBUTTONDBLCLK);
    PumpFor(500);
    TW_CHECK(IsWindowVisible(main) == FALSE);
    // The tray menu's Restore command.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_TRAY_RESTORE, 0), 0);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) != FALSE && IsIconic(main) == FALSE; }, 3000));
    return tw::wintest::Finish("mainwin_probe minimize-tray");
}

// The tray icon's right click opens the tray menu at the cursor.
int CheckTrayMenu() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) == FALSE; }, 3000));
    tw::wintest::MoveMouse(600, 500);
    PostMessageA(main, kTrayNotify, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    TW_CHECK(PumpUntil([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); },
                       3000));
    if (menu != nullptr) {
        // Aligned with its bottom-right corner at the cursor.
        const RECT r = WindowRectOf(menu);
        std::printf("tray menu at (%ld, %ld)-(%ld, %ld)\n", r.left, r.top, r.right, r.bottom);
        TW_CHECK(r.right <= 601 && r.right >= 590);
        TW_CHECK(r.bottom <= 501 && r.bottom >= 490);
        // The main window stays hidden while its menu is open.
        TW_CHECK(IsWindowVisible(main) == FALSE);
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        TW_CHECK(PumpUntil([&] { return !IsWindowVisible(menu) || !IsWindow(menu); }, 3000));
    }
    // The tray menu's Options: the dialog runs while the window stays hidden.
    HWND options = OpenOptions(main, ID_TRAY_OPTIONS);
    if (TW_CHECK(options != nullptr)) {
        TW_CHECK(IsWindowVisible(main) == FALSE);
        TW_CHECK(EndOptions(options, IDCANCEL));
        TW_CHECK(IsWindowVisible(main) == FALSE);
    }
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_TRAY_RESTORE, 0), 0);
    TW_CHECK(PumpUntil([&] { return IsWindowVisible(main) != FALSE && IsIconic(main) == FALSE; }, 3000));
    return tw::wintest::Finish("mainwin_probe tray-menu");
}

int CheckMinimizeToTaskBar() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TW_CHECK(PumpUntil([&] { return IsIconic(main) != FALSE; }, 2000));
    PumpFor(600);
    TW_CHECK(IsWindowVisible(main) != FALSE);
    PostMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    TW_CHECK(PumpUntil([&] { return IsIconic(main) == FALSE; }, 2000));
    return tw::wintest::Finish("mainwin_probe minimize-taskbar");
}

// ---- About box ---------------------------------------------------------------------

HCURSOR CurrentCursor() {
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

int CheckAbout() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    HWND about = nullptr;
    TW_CHECK(PumpUntil([&] { return (about = FindDialog(kAboutTitle)) != nullptr && IsWindowVisible(about); }, 3000));
    if (about == nullptr) return tw::wintest::Finish("mainwin_probe about");
    TW_CHECK(GetWindow(about, GW_OWNER) == main);
    PumpFor(500);
    TW_CHECK(!TextOf(GetDlgItem(about, IDC_ABOUT_LEGAL)).empty());
    TW_CHECK(!TextOf(GetDlgItem(about, IDC_ABOUT_TRADEMARKS)).empty());
    // The two links are painted in pure blue over their fields.
    for (int id : {IDC_ABOUT_WEBSITE, IDC_ABOUT_CONTACT}) {
        const RECT link = WindowRectOf(GetDlgItem(about, id));
        ScreenShot shot(link);
        const int blue = shot.Count(link, RGB(0, 0, 255));
        std::printf("link %d: %d blue pixels\n", id, blue);
        TW_CHECK(blue > 20);
    }
    // Over a link the cursor changes (to the system's hand, a cursor of the
    // program's own process, so only its handle can be compared); elsewhere it
    // is the ordinary one.
    auto centreOf = [&](int id) {
        const RECT r = WindowRectOf(GetDlgItem(about, id));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const RECT notice = WindowRectOf(GetDlgItem(about, IDC_ABOUT_LEGAL));
    tw::wintest::MoveMouse((notice.left + notice.right) / 2, notice.bottom + 2);
    PumpFor(300);
    const HCURSOR plain = CurrentCursor();
    for (int id : {IDC_ABOUT_WEBSITE, IDC_ABOUT_CONTACT}) {
        const POINT centre = centreOf(id);
        tw::wintest::MoveMouse(centre.x, centre.y);
        TW_CHECK(PumpUntil([&] { return CurrentCursor() != plain; }, 2000));
    }
    tw::wintest::MoveMouse((notice.left + notice.right) / 2, notice.bottom + 2);
    TW_CHECK(PumpUntil([&] { return CurrentCursor() == plain; }, 2000));
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    TW_CHECK(PumpUntil([&] { return FindDialog(kAboutTitle) == nullptr; }, 3000));
    TW_CHECK(IsWindow(main) != FALSE);
    return tw::wintest::Finish("mainwin_probe about");
}

// ---- Version -------------------------------------------------------------------------

// A text of the VERSIONINFO's US English, Unicode block, as Explorer's file
// properties show it; empty when there is none.
std::string VersionInfoText(const std::vector<char>& info, const char* name) {
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), key.c_str(), &value, &length) || value == nullptr || length == 0) return {};
    return static_cast<const char*>(value);
}

int CheckVersion(const std::string& argument) {
    const size_t space = argument.find(' ');
    if (space == std::string::npos) return 2;
    const std::string exe = argument.substr(0, space);
    const std::string version = argument.substr(space + 1);

    const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), nullptr);
    TW_CHECK_MSG(size != 0, exe + " has no VERSIONINFO");
    if (size != 0) {
        std::vector<char> info(size);
        TW_CHECK(GetFileVersionInfoA(exe.c_str(), 0, size, info.data()));
        TW_CHECK_EQ(VersionInfoText(info, "FileVersion"), version);
        TW_CHECK_EQ(VersionInfoText(info, "ProductVersion"), version);
        TW_CHECK_EQ(VersionInfoText(info, "ProductName"), std::string("Tarnwick"));
        // The numbers Explorer shows beside the text: the version's first three.
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (TW_CHECK(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr)) {
            char text[64];
            std::snprintf(text, sizeof text, "%u.%u.%u", static_cast<unsigned>(HIWORD(fixed->dwFileVersionMS)),
                          static_cast<unsigned>(LOWORD(fixed->dwFileVersionMS)),
                          static_cast<unsigned>(HIWORD(fixed->dwFileVersionLS)));
            const std::string numbers = text;
            const bool same = version.rfind(numbers, 0) == 0 &&
                              (version.size() == numbers.size() || version[numbers.size()] == '-');
            TW_CHECK_MSG(same, numbers + " against " + version);
        }
    }

    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    HWND about = nullptr;
    TW_CHECK(PumpUntil([&] { return (about = FindDialog(kAboutTitle)) != nullptr && IsWindowVisible(about); }, 3000));
    if (about != nullptr) {
        const std::string line = TextOf(GetDlgItem(about, IDC_ABOUT_VERSION));
        std::printf("About box: \"%s\"\n", line.c_str());
        TW_CHECK_EQ(line, "Version " + version);
        PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        TW_CHECK(PumpUntil([&] { return FindDialog(kAboutTitle) == nullptr; }, 3000));
    }
    return tw::wintest::Finish("mainwin_probe version");
}

// ---- Menus ---------------------------------------------------------------------------

struct MenuEntry {
    std::string menu;  // the menu bar's pop-up
    std::string item;  // as the resource spells it, '&' included
    UINT id = 0;
};

// UTF-8, as the entries' "…" needs.
std::string MenuText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return tw::win32::Utf8FromUtf16(text);
}

// The commands of the menu bar that the main window's template names,
// separators left out. (Wine does not let one process read another's menus,
// so they are read from the program's resources.)
std::vector<MenuEntry> MenuEntries(const std::string& exePath) {
    std::vector<MenuEntry> entries;
    const tw::win32::Module exe(LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!exe) return entries;
    const tw::win32::Menu menu(LoadMenuA(exe.Get(), MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    HMENU bar = menu.Get();
    for (int i = 0; bar != nullptr && i < GetMenuItemCount(bar); ++i) {
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; popup != nullptr && j < GetMenuItemCount(popup); ++j) {
            const UINT id = GetMenuItemID(popup, j);
            if (id == 0 || id == static_cast<UINT>(-1)) continue;
            entries.push_back({MenuText(bar, static_cast<UINT>(i)), MenuText(popup, static_cast<UINT>(j)), id});
        }
    }
    return entries;
}

UINT EntryId(const std::vector<MenuEntry>& entries, const std::string& menu, const std::string& item) {
    for (const MenuEntry& e : entries) {
        if (e.menu == menu && e.item == item) return e.id;
    }
    std::printf("FAIL no menu entry %s > %s\n", menu.c_str(), item.c_str());
    ++tw::wintest::FailureCount();
    return 0;
}

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Chooses menu entry `id` as the menu would and returns the address the
// browser was asked to open because of it; empty when none came.
std::string AddressOpenedBy(HWND main, UINT id, const std::string& log) {
    const size_t before = FileLines(log).size();
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    if (!PumpUntil([&] { return FileLines(log).size() > before; }, 5000)) return {};
    PumpFor(200);  // nothing else follows
    const std::vector<std::string> lines = FileLines(log);
    TW_CHECK_EQ(lines.size(), before + 1);
    return lines.back();
}

// Chooses menu entry `id` and expects a window of `className` titled `title`
// to open; closes it again with `button`.
void ExpectWindowFrom(HWND main, UINT id, const char* className, const char* title, int button) {
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    HWND window = nullptr;
    const bool opened =
        PumpUntil([&] { return (window = FindWindowA(className, title)) != nullptr && IsWindowVisible(window); }, 5000);
    TW_CHECK_MSG(opened, std::string("no window \"") + title + "\"");
    if (!opened) return;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    TW_CHECK_MSG(PumpUntil([&] { return FindWindowA(className, title) == nullptr; }, 5000),
                 std::string("\"") + title + "\" did not close");
}

bool IsWebAddress(const std::string& address) { return address.rfind("https://", 0) == 0 && address.size() > 8; }

int CheckMenus(const std::string& arguments) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const size_t space = arguments.find(' ');
    if (space == std::string::npos) return 2;
    const std::string log = arguments.substr(space + 1);
    const std::vector<MenuEntry> entries = MenuEntries(arguments.substr(0, space));
    TW_CHECK(GetMenu(main) != nullptr);

    // Rooms: all six entries open the game's page, with the "40s" tab.
    std::vector<std::string> rooms;
    for (const char* room : {"Topics", "Teens", "20s", "30s", "40s", "50+"}) {
        const UINT id = EntryId(entries, "Rooms", room);
        if (id == 0) continue;
        rooms.push_back(AddressOpenedBy(main, id, log));
        std::printf("Rooms > %s opens %s\n", room, rooms.back().c_str());
    }
    TW_CHECK_EQ(rooms.size(), size_t{6});
    for (const std::string& address : rooms) {
        TW_CHECK_EQ(address, rooms.front());
    }
    const std::string room = rooms.empty() ? std::string() : rooms.front();
    TW_CHECK_MSG(IsWebAddress(room), room);
    TW_CHECK_MSG(room.find("tab=40s") != std::string::npos, room);

    // The support pages: each its own address.
    const std::string feature = AddressOpenedBy(main, EntryId(entries, "Options", "Request a feature"), log);
    const std::string website = AddressOpenedBy(main, EntryId(entries, "Help", "Website"), log);
    std::printf("Request a feature opens %s\nWebsite opens %s\n", feature.c_str(), website.c_str());
    TW_CHECK_MSG(IsWebAddress(feature), feature);
    TW_CHECK_MSG(IsWebAddress(website), website);
    TW_CHECK(feature != website);
    TW_CHECK(feature != room && website != room);

    // The entries that open windows of the program's own, and no page.
    const size_t pages = FileLines(log).size();
    // Entries that open a dialog end in "…".
    ExpectWindowFrom(main, EntryId(entries, "Options", "Program options\u2026"), "#32770", kOptionsTitle, IDCANCEL);
    ExpectWindowFrom(main, EntryId(entries, "Help", "About Tarnwick\u2026"), "#32770", kAboutTitle, IDOK);
    ExpectWindowFrom(main, EntryId(entries, "Help", "Instructions\u2026"), "#32770", "Tarnwick Instructions",
                     IDCANCEL);
    ExpectWindowFrom(main, EntryId(entries, "Help", "&Submit a bug report\u2026"), "libBRDlg", "Send Bug Report",
                     IDCANCEL);
    ExpectWindowFrom(main, EntryId(entries, "Help", "What Tarnwick sees\u2026"), "#32770", "What Tarnwick sees",
                     IDCANCEL);
    TW_CHECK_EQ(FileLines(log).size(), pages);
    TW_CHECK(IsWindow(main) != FALSE);
    return tw::wintest::Finish("mainwin_probe menus");
}

int CheckTopMost(const std::string& expected) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    TW_CHECK_EQ(IsTopMost(main), expected == "1");
    return tw::wintest::Finish("mainwin_probe topmost");
}

// ---- Start-up with or without Ctrl --------------------------------------------------

void SendKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// A ticker file with one item of the DALVO category, current from yesterday
// to tomorrow.
std::string TickerFile() {
    auto dateLine = [](int days, const char* time) {
        const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 3600;
        const std::tm local = *std::localtime(&when);
        char line[64];
        std::snprintf(line, sizeof line, "%d/%d/%d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, time);
        return std::string(line);
    };
    return dateLine(-1, "8:00 AM") + "\r\n" + dateLine(1, "11:30 PM") + "\r\n60\r\nDALVO\r\nRings tables are open all week\r\n";
}

int CheckTickerAtStart(const std::string& arguments) {
    const size_t space = arguments.rfind(' ');
    if (space == std::string::npos) return 2;
    std::string exe = arguments.substr(0, space);
    const bool ctrl = arguments.substr(space + 1) == "ctrl";
    for (char& c : exe) {
        if (c == '/') c = '\\';
    }
    if (MainWindow() != nullptr) {
        std::printf("FAIL a main window is already open\n");
        return 1;
    }

    constexpr const char* kTickerPath = "/tickertext/ticker.txt";
    tw::wintest::LoopbackHttpServer server(TickerFile());
    if (!TW_CHECK(server.Listening())) return tw::wintest::Finish("mainwin_probe ticker-start");
    // The program takes the ticker's host from the settings file beside it.
    const size_t folderEnd = exe.rfind('\\');
    const std::string settingsPath =
        (folderEnd == std::string::npos ? std::string() : exe.substr(0, folderEnd + 1)) + "Varnhold.ini";
    const std::string settings = "[TICKER]\r\nHost=" + server.Url("") + "\r\n";
    std::FILE* file = std::fopen(settingsPath.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(settings.data(), 1, settings.size(), file) == settings.size();
    if (file != nullptr) std::fclose(file);
    if (!TW_CHECK_MSG(written, settingsPath)) return tw::wintest::Finish("mainwin_probe ticker-start");

    if (ctrl) SendKey(VK_CONTROL, true);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = "\"" + exe + "\"";
    const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process) != FALSE;
    HWND main = nullptr;
    const bool up = started && PumpUntil([&] { return (main = MainWindow()) != nullptr && IsWindowVisible(main); }, 15000);
    // The program asks for the key while its window is being set up, before
    // the window shows.
    if (ctrl) SendKey(VK_CONTROL, false);
    TW_CHECK_MSG(started, exe);
    TW_CHECK(up);

    if (up) {
        auto tickerWindow = [&] { return FindWindowExA(main, nullptr, tw::kTickerWindowClass, nullptr); };
        if (ctrl) {
            PumpFor(3000);
            TW_CHECK(tickerWindow() == nullptr);
        } else {
            TW_CHECK(PumpUntil([&] { return tickerWindow() != nullptr && IsWindowVisible(tickerWindow()); }, 10000));
        }
        TW_CHECK_EQ(server.Stop(), std::string(ctrl ? "" : kTickerPath));
        PostMessageA(main, WM_CLOSE, 0, 0);
    }
    if (started) {
        const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        TW_CHECK(ended);
        if (!ended) TerminateProcess(process.hProcess, 1);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        TW_CHECK_EQ(code, DWORD{0});
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return tw::wintest::Finish(ctrl ? "mainwin_probe ticker-start ctrl" : "mainwin_probe ticker-start plain");
}

// ---- Others ---------------------------------------------------------------------------

int WaitForMain(DWORD ms) {
    const bool found = PumpUntil([] {
        HWND main = MainWindow();
        return main != nullptr && IsWindowVisible(main);
    }, ms);
    if (!found) std::printf("FAIL no visible \"%s\" within %lu ms\n", kMainTitle, ms);
    return found ? 0 : 1;
}

// Sends the main window WM_DPICHANGED for `dpi` as the system does when the
// window is dragged onto a monitor of that density: the suggested rectangle
// (the window scaled by dpi / 96, moved 40 x 30 pixels) lives in the
// program's own memory, where the message's pointer must point. The window
// must stand at the suggested place afterwards; the checks of its layout
// follow with "dense", "layout" and "rect".
int SendDpiChanged(const char* argument) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const int dpi = std::atoi(argument);
    if (dpi < 48 || dpi > 480) return 2;
    const RECT now = WindowRectOf(main);
    const RECT suggested{now.left + 40, now.top + 30, now.left + 40 + (now.right - now.left) * dpi / 96,
                         now.top + 30 + (now.bottom - now.top) * dpi / 96};
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    const tw::win32::KernelHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid));
    if (!TW_CHECK(static_cast<bool>(process))) return tw::wintest::Finish("mainwin_probe dpi-changed");
    void* remote = VirtualAllocEx(process.Get(), nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!TW_CHECK(remote != nullptr)) return tw::wintest::Finish("mainwin_probe dpi-changed");
    TW_CHECK(WriteProcessMemory(process.Get(), remote, &suggested, sizeof suggested, nullptr) != FALSE);
    DWORD_PTR result = 0;
    constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
    TW_CHECK(SendMessageTimeoutA(main, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                 SMTO_ABORTIFHUNG, 5000, &result) != 0);
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    PumpFor(100);
    const RECT after = WindowRectOf(main);
    std::printf("after WM_DPICHANGED %d: %ld x %ld at (%ld, %ld)\n", dpi, after.right - after.left,
                after.bottom - after.top, after.left, after.top);
    TW_CHECK_EQ(after.left, suggested.left);
    TW_CHECK_EQ(after.top, suggested.top);
    return tw::wintest::Finish("mainwin_probe dpi-changed");
}

// The window's size is "WIDTH HEIGHT".
int CheckSize(const std::string& size) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    long width = 0;
    long height = 0;
    if (std::sscanf(size.c_str(), "%ld %ld", &width, &height) != 2) return 2;
    const RECT window = WindowRectOf(main);
    TW_CHECK_EQ(window.right - window.left, width);
    TW_CHECK_EQ(window.bottom - window.top, height);
    return tw::wintest::Finish("mainwin_probe size");
}

// ---- Texts in any script ----------------------------------------------------------

// The folder of the running tarnwick.exe (without the last backslash).
std::wstring ProgramFolderOf(HWND main) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    const tw::win32::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return {};
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.Get(), 0, path.data(), &size)) return {};
    path.resize(size);
    return path.substr(0, path.find_last_of(L'\\'));
}

// "set": the options dialog gets a sound file beside the program, named in
// Cyrillic and Chinese (with the program's own folder name), and OK saves it.
// "expect": the options dialog shows exactly that path.
int SoundFileInOptions(const std::string& mode) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    if (mode != "set" && mode != "expect") return 2;
    const std::wstring folder = ProgramFolderOf(main);
    TW_CHECK(!folder.empty());
    const std::wstring sound = folder + L"\\\x0437\x0432\x0443\x043A \x58F0\x97F3.wav";  // звук 声音.wav
    HWND options = OpenOptions(main, ID_PROGRAM_OPTIONS);
    if (!TW_CHECK(options != nullptr)) return tw::wintest::Finish("mainwin_probe sound-file");
    if (mode == "set") {
        SetCheckBox(options, IDC_SOUND_ON_START, true);  // the path can be edited only then
        SetDlgItemTextW(options, IDC_SOUND_FILE, sound.c_str());
        TW_CHECK(EndOptions(options, IDOK));
    } else {
        std::wstring shown(4096, L'\0');
        shown.resize(static_cast<size_t>(GetDlgItemTextW(options, IDC_SOUND_FILE, shown.data(), 4096)));
        std::printf("sound file in the options: %s\n", tw::win32::Utf8FromUtf16(shown).c_str());
        TW_CHECK(shown == sound);
        TW_CHECK(EndOptions(options, IDCANCEL));
    }
    return tw::wintest::Finish("mainwin_probe sound-file");
}

// Writes a bug report with `description` through the Help menu's dialog and
// prints the message that names the folder it was saved in.
// A visible top-level window whose title names `part`, other than ours.
HWND WindowTitled(const std::string& part) {
    struct Search {
        std::string part;
        HWND found = nullptr;
    } search{part};
    EnumWindows(
        [](HWND window, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (IsWindowVisible(window) && tw::win32::WindowTextUtf8(window).find(s->part) != std::string::npos) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Writes a bug report with `description` through Help > Submit a bug report
// and answers the saved message's "Open its folder now?": `openFolder` yes,
// and then a window showing the BugReports folder must appear (it is closed
// again); otherwise no.
int WriteBugReport(const std::string& description, bool openFolder) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_BUG_REPORT, 0), 0);
    HWND dialog = nullptr;
    TW_CHECK(PumpUntil(
        [&] { return (dialog = FindWindowA("libBRDlg", "Send Bug Report")) != nullptr && IsWindowVisible(dialog); },
        5000));
    if (dialog == nullptr) return tw::wintest::Finish("mainwin_probe bug-report");
    SetDlgItemTextA(dialog, IDC_BUG_DESCRIPTION, description.c_str());
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND saved = nullptr;
    TW_CHECK(PumpUntil([&] { return (saved = FindDialog("Bug report saved")) != nullptr; }, 5000));
    if (saved != nullptr) {
        std::string message;
        PumpUntil([&] { return !(message = tw::win32::WindowTextUtf8(GetDlgItem(saved, 0xFFFF))).empty(); }, 2000);
        std::printf("%s\n", message.c_str());
        TW_CHECK(message.find(".zip") != std::string::npos);
        PostMessageA(saved, WM_COMMAND, MAKEWPARAM(openFolder ? IDYES : IDNO, BN_CLICKED), 0);
    }
    TW_CHECK(PumpUntil([] { return FindWindowA("libBRDlg", "Send Bug Report") == nullptr; }, 5000));
    if (openFolder) {
        HWND folder = nullptr;
        TW_CHECK(PumpUntil([&] { return (folder = WindowTitled("BugReports")) != nullptr; }, 15000));
        if (folder != nullptr) {
            std::printf("folder window \"%s\"\n", tw::win32::WindowTextUtf8(folder).c_str());
            PostMessageA(folder, WM_CLOSE, 0, 0);
        }
    }
    return tw::wintest::Finish("mainwin_probe bug-report");
}

int PrintRect() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const RECT r = WindowRectOf(main);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

// Moves the main window's top-left corner to "X Y" (screen pixels), as a
// drag of its title bar ends.
int MoveMain(const std::string& place) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    long x = 0;
    long y = 0;
    if (std::sscanf(place.c_str(), "%ld %ld", &x, &y) != 2) return 2;
    SetWindowPos(main, nullptr, static_cast<int>(x), static_cast<int>(y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(200);
    const RECT window = WindowRectOf(main);
    TW_CHECK_EQ(window.left, x);
    TW_CHECK_EQ(window.top, y);
    return tw::wintest::Finish("mainwin_probe move");
}

// "X Y collapsed|expanded": where the main window is and whether it shows
// its hint view (the Collapse button's caption says which).
int CheckPlace(const std::string& place) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    long x = 0;
    long y = 0;
    char state[16] = {};
    if (std::sscanf(place.c_str(), "%ld %ld %15s", &x, &y, state) != 3) return 2;
    const RECT window = WindowRectOf(main);
    TW_CHECK_EQ(window.left, x);
    TW_CHECK_EQ(window.top, y);
    char caption[32] = {};
    GetDlgItemTextA(main, IDC_COLLAPSE, caption, sizeof caption);
    TW_CHECK(std::string(caption) == (std::string(state) == "collapsed" ? "Expand" : "Collapse"));
    return tw::wintest::Finish("mainwin_probe place");
}

// "ID 0|1": whether the main window's button ID can be pressed (greyed out
// or not); the control loop sets it on its half-second cycle.
int CheckEnabled(const std::string& what) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    int id = 0;
    int enabled = 0;
    if (std::sscanf(what.c_str(), "%d %d", &id, &enabled) != 2) return 2;
    HWND button = GetDlgItem(main, id);
    TW_CHECK(button != nullptr);
    if (button == nullptr) return tw::wintest::Finish("mainwin_probe enabled");
    PumpUntil([&] { return (IsWindowEnabled(button) != FALSE) == (enabled != 0); }, 2000);
    TW_CHECK_EQ(IsWindowEnabled(button) != FALSE, enabled != 0);
    return tw::wintest::Finish("mainwin_probe enabled");
}

// The application's exit command (the tray menu's Exit).
int ExitCommand() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    return 0;
}

// Presses a button of the main window (as its click would).
int Press(int id) {
    HWND main = RequireMain();
    if (main == nullptr || GetDlgItem(main, id) == nullptr) return 1;
    Click(main, id);
    return 0;
}

// Posts a menu command to the main window (returns at once, so a modal
// dialog it opens can be looked at).
int PostCommand(int id) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return 0;
}

// Waits up to 5 s for a visible top-level window titled `title` and prints
// its "left top width height".
int PrintRectOf(const std::string& title) {
    HWND window = nullptr;
    const std::wstring wide = tw::win32::Utf16FromUtf8(title);
    PumpUntil([&] { return (window = FindWindowW(nullptr, wide.c_str())) != nullptr && IsWindowVisible(window); }, 5000);
    if (window == nullptr) return 1;
    PumpFor(500);  // its first paint
    const RECT r = WindowRectOf(window);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

int Close() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_CLOSE, 0, 0);
    return 0;
}

// The tray menu's Exit while the About box is open over the main window
// (the tray icon's menu comes up over any dialog of the program's).
int ExitOverAbout() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    const bool open = PumpUntil(
        [] {
            HWND about = FindWindowA("#32770", kAboutTitle);
            return about != nullptr && IsWindowVisible(about) != FALSE;
        },
        5000);
    if (!TW_CHECK_MSG(open, "the About box did not open")) return tw::wintest::Finish("mainwin_probe exit-over-about");
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    return tw::wintest::Finish("mainwin_probe exit-over-about");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: mainwin_probe <command> [argument]\n");
        return 2;
    }
    const std::string command = argv[1];
    // The rest of the command line is the argument (a status text has spaces).
    std::string joined;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) joined += ' ';
        joined += argv[i];
    }
    const char* argument = joined.c_str();
    if (command == "wait") return WaitForMain(static_cast<DWORD>(std::strtoul(argument, nullptr, 10)));
    if (command == "layout") return CheckLayout();
    if (command == "status") return CheckStatus(argument);
    if (command == "accessible") return CheckAccessible();
    if (command == "skin") return CheckSkin(argument);
    if (command == "dense") return CheckDense(argument);
    if (command == "collapse") return CheckCollapse();
    if (command == "collapse-only") return CollapseOnly();
    if (command == "minimize-tray") return CheckMinimizeToTray();
    if (command == "minimize-taskbar") return CheckMinimizeToTaskBar();
    if (command == "about") return CheckAbout();
    if (command == "version") return CheckVersion(argument);
    if (command == "options") return CheckOptions();
    if (command == "options-unsaved") return CheckOptionsUnsaved();
    if (command == "tray-menu") return CheckTrayMenu();
    if (command == "menus") return CheckMenus(argument);
    if (command == "topmost") return CheckTopMost(argument);
    if (command == "ticker-start") return CheckTickerAtStart(argument);
    if (command == "exit") return ExitCommand();
    if (command == "rect") return PrintRect();
    if (command == "move") return MoveMain(argument);
    if (command == "rect-of") return PrintRectOf(argument);
    if (command == "enabled") return CheckEnabled(argument);
    if (command == "place") return CheckPlace(argument);
    if (command == "dpi-changed") return SendDpiChanged(argument);
    if (command == "size") return CheckSize(argument);
    if (command == "sound-file") return SoundFileInOptions(argument);
    if (command == "bug-report") return WriteBugReport(argument, false);
    if (command == "bug-report-open") return WriteBugReport(argument, true);
    if (command == "close") return Close();
    if (command == "exit-over-about") return ExitOverAbout();
    if (command == "press") return Press(std::atoi(argument));
    if (command == "command") return PostCommand(std::atoi(argument));
    std::printf("unknown command %s\n", command.c_str());
    return 2;
}
