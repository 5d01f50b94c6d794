// Watches and drives a running tarnwick.exe the way a player does, for the
// end-to-end scenarios (tests/wine/e2e_*.sh) and the demo: real mouse clicks
// on its buttons; its text lines, button captions and hint view read as a
// screen reader reads them (MSAA), so that no check depends on the fonts the
// system has; one look at the pixels of the texts, compared with the same
// texts drawn on the program's own skin; the thumbnail's ball colours; and
// the process's GDI objects and memory. One command per run; exit code 0
// when every check held.
//
//   play_probe wait <ms>                        the main window appears
//   play_probe move <x> <y>                     moves the main window
//   play_probe press <autoplay|showhint|playhint>  clicks the button with the real mouse (AutoPlay:
//                                               until it toggles, three clicks at most)
//   play_probe slot <n> <ms> <text>             text slot n reads <text> within <ms>
//   play_probe drawn <ms>                       every slot with a text shows that text on screen
//   play_probe button <autoplay|showhint|playhint|collapse> <ms> on|off|pressed
//                                               the button reads its caption and is enabled /
//                                               disabled / pressed (AutoPlay running) within <ms>
//   play_probe hint <ms> blink|once|none [button]  hint view over <ms> (after pressing the button):
//                                               thumbnail of the board and the marker as the mode
//                                               says; prints "marker X Y" (view pixels)
//   play_probe resources                        prints "gdi=N private=B workingset=B"
//   play_probe hold <x> <y> <ms>                holds the primary button at a screen point
//   play_probe board <title> minimize|restore|close  acts on the board's window
//   play_probe board <title> drag|resize <dx> <dy> <steps> <ms>
//                                               moves (drag) or grows (resize) the board's window
//                                               by dx, dy in <steps> equal steps <ms> apart, as the
//                                               window system's move loop does under the hand
//   play_probe toast <x> <y> <w> <h> <ms>       a top-most window of another program (this one)
//                                               over that screen rectangle for <ms>, shown without
//                                               taking the focus, as a notification is; prints
//                                               "toast shown" once it is up, "toast going" just
//                                               before it goes, then "toast clicks=N", the button
//                                               presses it got
//   play_probe open instructions|about|tray-menu  opens Help > Instructions, the About box or
//                                               the tray menu (the tray icon's right click) of
//                                               the main window, without waiting for it to close
//   play_probe seen <text>                      opens "What Tarnwick sees" (Help menu): its facts
//                                               hold <text>, its picture shows the capture (with
//                                               the regions outlined when the game is located);
//                                               prints the facts; closes it
//   play_probe close                            closes the main window with its close box
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "screen/ball_colours.h"
#include "tests/win32/check.h"
#include "ui/skin_layout.h"
#include "tests/win32/accessible_probe.h"
#include "tests/win32/desktop_probe.h"

namespace {

using tw::wintest::AccessibleNode;
using tw::wintest::ComThread;
using tw::wintest::PumpFor;
using tw::wintest::PumpUntil;
using tw::wintest::ScreenShot;

constexpr const char* kMainTitle = "Tarnwick 1.2 - Dalvo version";
constexpr int kSkinBitmap = IDB_SKIN;

HWND MainWindow() { return FindWindowA("#32770", kMainTitle); }

HWND RequireMain() {
    HWND main = MainWindow();
    if (main == nullptr) std::printf("FAIL no window titled \"%s\"\n", kMainTitle);
    return main;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT ClientOrigin(HWND window) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

// The executable behind a window, opened for its resources.
class ResourceModule {
public:
    explicit ResourceModule(HWND window) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        const tw::win32::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
        if (!process) return;
        char path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameA(process.Get(), 0, path, &size)) {
            module_.Reset(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        }
    }
    HMODULE Get() const { return module_.Get(); }

private:
    tw::win32::Module module_;
};

uint32_t ToRgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// ---- Buttons --------------------------------------------------------------------

int ButtonId(const std::string& name) {
    if (name == "autoplay") return IDC_AUTOPLAY;
    if (name == "showhint") return IDC_SHOWHINT;
    if (name == "playhint") return IDC_PLAYHINT;
    return 0;
}

// The caption a screen reader reads for a button; empty for none.
std::string ButtonCaption(const std::string& name) {
    if (name == "autoplay") return "AutoPlay";
    if (name == "showhint") return "Show Hint";
    if (name == "playhint") return "Play Hint";
    if (name == "collapse") return "Collapse";
    return {};
}

bool CursorAt(int x, int y) {
    POINT p{};
    GetCursorPos(&p);
    return p.x == x && p.y == y;
}

bool PrimaryButtonDown() { return (static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)) & 0x8000u) != 0; }

// A click with the real mouse in the middle of the button, as a player makes
// it. While AutoPlay runs, the assistant may take the pointer to the board for
// a shot of its own between the player's move and press; a player whose
// pointer went elsewhere, or whose press the assistant's click ended, puts it
// back and clicks again. Pressing where the assistant left the pointer would
// be a shot of the player's on the board. False when no click held.
bool ClickButton(HWND main, int id) {
    const RECT r = WindowRectOf(GetDlgItem(main, id));
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;
    for (int attempt = 0; attempt < 10; ++attempt) {
        tw::wintest::MoveMouse(x, y);
        Sleep(60);
        if (!CursorAt(x, y) || PrimaryButtonDown()) {
            Sleep(200);
            continue;
        }
        tw::wintest::LeftButton(true);
        Sleep(60);
        const bool held = PrimaryButtonDown() && CursorAt(x, y);
        tw::wintest::LeftButton(false);
        Sleep(60);
        if (held) {
            if (attempt > 0) std::printf("click held at attempt %d\n", attempt + 1);
            return true;
        }
    }
    return false;
}

// Whether the AutoPlay button reads pressed (AutoPlay running); -1 when it
// cannot be read.
int AutoPlayPressed(HWND main);

// Clicks the button. AutoPlay must then toggle: while it runs, the assistant
// moves the mouse itself and may carry the player's click away with it, so
// the player clicks again when the button did not change (three clicks at
// most, each given 1.5 s to take).
int Press(const std::string& name) {
    HWND main = RequireMain();
    const int id = ButtonId(name);
    if (main == nullptr || !TW_CHECK(id != 0)) return tw::wintest::Finish("play_probe press");
    if (id != IDC_AUTOPLAY) {
        TW_CHECK_MSG(ClickButton(main, id), "no click on the button held");
        return tw::wintest::Finish("play_probe press");
    }
    ComThread com;
    const int before = AutoPlayPressed(main);
    if (!TW_CHECK_MSG(before >= 0, "the AutoPlay button cannot be read")) return tw::wintest::Finish("play_probe press");
    bool toggled = false;
    for (int attempt = 1; attempt <= 3 && !toggled; ++attempt) {
        if (attempt > 1) std::printf("press autoplay: the click did not take, clicking again (%d)\n", attempt);
        if (!ClickButton(main, id)) continue;
        toggled = PumpUntil([&] { return AutoPlayPressed(main) == 1 - before; }, 1500);
    }
    TW_CHECK_MSG(toggled, before == 1 ? "AutoPlay did not stop" : "AutoPlay did not start");
    return tw::wintest::Finish("play_probe press");
}

// ---- What a screen reader reads ------------------------------------------------------

std::vector<AccessibleNode> ReadTree(HWND main) {
    std::vector<AccessibleNode> children;
    if (!tw::wintest::ReadAccessibleChildren(main, children)) children.clear();
    return children;
}

int AutoPlayPressed(HWND main) {
    const std::vector<AccessibleNode> tree = ReadTree(main);
    const AccessibleNode* button = tw::wintest::FindByName(tree, ROLE_SYSTEM_PUSHBUTTON, "AutoPlay");
    if (button == nullptr) return -1;
    return (button->state & STATE_SYSTEM_PRESSED) != 0 ? 1 : 0;
}

// Slot `slot`'s text; false when the window gives no such child.
bool ReadSlot(const std::vector<AccessibleNode>& tree, int slot, std::string& text) {
    const AccessibleNode* node = tw::wintest::FindByDescription(tree, ROLE_SYSTEM_STATICTEXT, tw::TextSlotPurpose(slot));
    if (node == nullptr) return false;
    text = node->name;
    return true;
}

int CheckSlot(int slot, DWORD ms, const std::string& text) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    if (!TW_CHECK(slot >= 0 && slot < tw::kTextSlotCount)) return tw::wintest::Finish("play_probe slot");
    ComThread com;
    std::string seen;
    bool readable = false;
    PumpUntil([&] { return (readable = ReadSlot(ReadTree(main), slot, seen)) && seen == text; }, ms);
    std::printf("slot %d \"%s\": reads \"%s\"\n", slot, text.c_str(), seen.c_str());
    TW_CHECK(readable);
    TW_CHECK_EQ(seen, text);
    return tw::wintest::Finish("play_probe slot");
}

// The button reads its caption and is on (enabled, not pressed), off
// (disabled) or pressed (the AutoPlay toggle while AutoPlay runs).
int CheckButton(const std::string& name, DWORD ms, const std::string& want) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    const std::string caption = ButtonCaption(name);
    if (!TW_CHECK(!caption.empty()) || !TW_CHECK(want == "on" || want == "off" || want == "pressed")) {
        return tw::wintest::Finish("play_probe button");
    }
    ComThread com;
    long state = -1;
    auto matches = [&] {
        const std::vector<AccessibleNode> tree = ReadTree(main);
        const AccessibleNode* node = tw::wintest::FindByName(tree, ROLE_SYSTEM_PUSHBUTTON, caption);
        state = node != nullptr ? node->state : -1;
        if (state < 0) return false;
        const bool off = (state & STATE_SYSTEM_UNAVAILABLE) != 0;
        const bool pressed = (state & STATE_SYSTEM_PRESSED) != 0;
        if (want == "off") return off;
        if (want == "pressed") return pressed;
        return !off && !pressed;
    };
    const bool ok = PumpUntil(matches, ms);
    std::printf("button \"%s\": state 0x%lx\n", caption.c_str(), state);
    TW_CHECK_MSG(state >= 0, "no button reads \"" + caption + "\"");
    TW_CHECK_MSG(ok, "not " + want);
    return tw::wintest::Finish("play_probe button");
}

// ---- Texts on the screen ---------------------------------------------------------------

// How far the slot on screen is from `text` drawn on the skin the way the main
// window draws it, in the same font (whichever the system gives for it, the
// same here as in the program): differing pixels over the pixels the text
// itself changes. 0 for the same text; 1 when the text would change no pixel.
double SlotMismatch(HWND main, HMODULE exe, int slot, const std::string& text) {
    RECT client{};
    GetClientRect(main, &client);
    const tw::Rect r = tw::TextSlotRects(client.right, client.bottom)[static_cast<size_t>(slot)];
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const POINT origin = ClientOrigin(main);
    const RECT onScreen{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
    ScreenShot shot(onScreen);

    tw::win32::Bitmap skin(LoadBitmapA(exe, MAKEINTRESOURCEA(kSkinBitmap)));
    if (!skin) return 1.0;
    tw::win32::WindowDC screen(nullptr);
    tw::win32::MemoryDC skinDc(screen.Get());
    tw::win32::SelectObjectGuard skinSelected(skinDc.Get(), skin.Get());
    tw::win32::MemoryDC memory(screen.Get());
    tw::win32::Bitmap drawn(CreateCompatibleBitmap(screen.Get(), w, h));
    tw::win32::SelectObjectGuard drawnSelected(memory.Get(), drawn.Get());
    BitBlt(memory.Get(), 0, 0, w, h, skinDc.Get(), r.left, r.top, SRCCOPY);
    tw::win32::Font font(CreateFontA(tw::FontHeightForPoints(tw::kTextFontPoints), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                   DEFAULT_PITCH, tw::kTextFontFace));
    tw::win32::SelectObjectGuard fontSelected(memory.Get(), font.Get());
    SetBkMode(memory.Get(), TRANSPARENT);
    SetTextColor(memory.Get(), tw::TextSlotColour(slot));
    RECT all{0, 0, w, h};
    DrawTextA(memory.Get(), text.c_str(), static_cast<int>(text.size()), &all,
              DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    int textPixels = 0;
    int differ = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF expected = GetPixel(memory.Get(), x, y);
            if (expected != GetPixel(skinDc.Get(), r.left + x, r.top + y)) ++textPixels;
            if (expected != shot.At(onScreen.left + x, onScreen.top + y)) ++differ;
        }
    }
    return textPixels == 0 ? 1.0 : static_cast<double>(differ) / textPixels;
}

// The texts are really drawn: every slot with a text shows exactly that text
// (as read through the screen reader's interface) on the skin, and the same
// text reversed would not match, so the comparison tells texts apart.
int CheckDrawn(DWORD ms) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ResourceModule exe(main);
    if (!TW_CHECK(exe.Get() != nullptr)) return tw::wintest::Finish("play_probe drawn");
    ComThread com;
    struct Seen {
        int slot;
        std::string text;
        double mismatch;
    };
    std::vector<Seen> seen;
    auto allDrawn = [&] {
        seen.clear();
        const std::vector<AccessibleNode> tree = ReadTree(main);
        bool all = true;
        for (int slot = 0; slot < tw::kTextSlotCount; ++slot) {
            std::string text;
            if (!ReadSlot(tree, slot, text) || text.empty()) continue;
            seen.push_back({slot, text, SlotMismatch(main, exe.Get(), slot, text)});
            all = all && seen.back().mismatch < 0.01;
        }
        return all && !seen.empty();
    };
    PumpUntil(allDrawn, ms);
    TW_CHECK_MSG(!seen.empty(), "no slot reads a text");
    for (const Seen& s : seen) {
        const std::string reversed(s.text.rbegin(), s.text.rend());
        const double other = SlotMismatch(main, exe.Get(), s.slot, reversed);
        std::printf("slot %d \"%s\": mismatch %.3f (reversed %.3f)\n", s.slot, s.text.c_str(), s.mismatch, other);
        TW_CHECK_MSG(s.mismatch < 0.01, "slot " + std::to_string(s.slot) + " does not show \"" + s.text + "\"");
        if (reversed != s.text) TW_CHECK_MSG(other > 0.2, "the comparison does not tell texts apart");
    }
    return tw::wintest::Finish("play_probe drawn");
}

// ---- Hint view ------------------------------------------------------------------

// The hint view as a screen reader reads it: what it shows ("board", a button
// picture, "empty") and where its marker points, when it shows one.
struct HintReading {
    bool readable = false;
    std::string words;
    bool board = false;
    bool marker = false;
    POINT at{-1, -1};
};

// Reads the hint view's value many times a second: the view is looked up
// once, then only its value is asked for.
class HintReader {
public:
    explicit HintReader(HWND main) : main_(main) {}
    ~HintReader() { Drop(); }
    HintReader(const HintReader&) = delete;
    HintReader& operator=(const HintReader&) = delete;

    HintReading Read() {
        HintReading reading;
        if (client_ == nullptr) Connect();
        if (client_ == nullptr) return reading;
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = child_;
        BSTR value = nullptr;
        if (FAILED(client_->get_accValue(id, &value))) {
            Drop();
            return reading;
        }
        reading.readable = true;
        reading.words = tw::wintest::Utf8(value);
        if (value != nullptr) SysFreeString(value);
        Parse(reading);
        return reading;
    }

private:
    void Connect() {
        const std::vector<AccessibleNode> tree = ReadTree(main_);
        const AccessibleNode* view = tw::wintest::FindByName(tree, ROLE_SYSTEM_GRAPHIC, "Hint view");
        if (view == nullptr || view->child <= 0) return;
        child_ = view->child;
        client_ = tw::wintest::ClientObject(main_);
    }
    void Drop() {
        if (client_ != nullptr) client_->Release();
        client_ = nullptr;
    }
    static void Parse(HintReading& reading);

    HWND main_;
    IAccessible* client_ = nullptr;
    long child_ = 0;
};

void HintReader::Parse(HintReading& reading) {
    reading.board = reading.words.rfind("board", 0) == 0;
    const size_t hint = reading.words.find("hint at ");
    long x = 0;
    long y = 0;
    if (hint != std::string::npos && std::sscanf(reading.words.c_str() + hint, "hint at %ld, %ld", &x, &y) == 2) {
        reading.marker = true;
        reading.at = POINT{x, y};
    }
}

// Watches the hint view for `ms`, after pressing a button first when one is
// named (so that a one-off hint cannot be missed): it must say it shows the
// board, whose thumbnail must show the board's balls, and the marker must
//   blink  come and go in one place (hints refreshed continuously),
//   once   show in one place and go (a one-off hint),
//   none   never show.
int CheckHint(DWORD ms, const std::string& mode, const std::string& pressFirst) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ComThread com;
    const RECT view = WindowRectOf(GetDlgItem(main, IDC_HINTVIEW));
    // Connected before the press: finding the view takes a while, and a
    // one-off marker shows only until the next paint.
    HintReader reader(main);
    TW_CHECK_MSG(reader.Read().readable, "the hint view cannot be read");
    if (!pressFirst.empty() && Press(pressFirst) != 0) return 1;
    int frames = 0;
    int unreadable = 0;
    int showingBoard = 0;
    int withMarker = 0;
    int otherPlace = 0;
    int appearances = 0;  // runs of frames with the marker
    bool lastHadMarker = false;
    POINT first{-100, -100};
    int bestColours = 0;
    int bestBallPixels = 0;
    std::string lastWords;
    std::string changes;  // "ms: words" each time the words change, for a failure's story
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        const HintReading reading = reader.Read();
        ++frames;
        if (!reading.readable) ++unreadable;
        if (reading.board) ++showingBoard;
        if (frames == 1 || reading.words != lastWords) {
            changes += "  " + std::to_string(GetTickCount() - start) + " ms: \"" + reading.words + "\"\n";
        }
        lastWords = reading.words;
        if (reading.marker) {
            if (withMarker++ == 0) first = reading.at;
            else if (reading.at.x != first.x || reading.at.y != first.y) ++otherPlace;
            if (!lastHadMarker) ++appearances;
        }
        lastHadMarker = reading.marker;
        // The thumbnail's own pixels (no text among them): at (1, 6), at most
        // 210 x 160. Every fifth reading, so that the readings come fast
        // enough for a marker that shows for one paint only.
        if (frames % 5 != 1) {
            PumpFor(20);
            continue;
        }
        ScreenShot shot(view);
        int colours = 0;
        int ballPixels = 0;
        for (int c = 1; c <= tw::kBallColourCount; ++c) {
            int n = 0;
            for (int y = 6; y < 166 && view.top + y < view.bottom; ++y) {
                for (int x = 1; x < 211 && view.left + x < view.right; ++x) {
                    if (tw::PixelIsBallColour(ToRgb(shot.At(view.left + x, view.top + y)), c)) ++n;
                }
            }
            if (n >= 100) ++colours;
            ballPixels += n;
        }
        if (colours > bestColours) bestColours = colours;
        if (ballPixels > bestBallPixels) bestBallPixels = ballPixels;
        PumpFor(20);
    }
    std::printf("hint view: %d readings (%d unreadable, %d showing the board), marker in %d (%d appearances, "
                "%d elsewhere), last \"%s\"; thumbnail %d ball colours, %d ball pixels\n",
                frames, unreadable, showingBoard, withMarker, appearances, otherPlace, lastWords.c_str(), bestColours,
                bestBallPixels);
    std::printf("%s", changes.c_str());
    TW_CHECK(frames > 0 && unreadable == 0);
    TW_CHECK(showingBoard > 0);
    TW_CHECK(bestColours >= 3);
    TW_CHECK(bestBallPixels >= 2000);
    if (mode == "none") {
        TW_CHECK(withMarker == 0);
    } else {
        TW_CHECK(withMarker > 0);
        TW_CHECK(withMarker < frames);
        TW_CHECK(otherPlace == 0);  // the board stands still, so does the hint
        if (mode == "blink") TW_CHECK(appearances >= 2);
        if (mode == "once") TW_CHECK(appearances == 1 && !lastHadMarker);
    }
    if (withMarker > 0) std::printf("marker %ld %ld\n", first.x, first.y);
    return tw::wintest::Finish("play_probe hint");
}

// ---- Resources ------------------------------------------------------------------

using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Live GDI objects of a process from the GDI handle table that the system
// maps into every process (the system count is a stub under Wine). Entries
// are 24 bytes; a live entry has a non-zero type byte at offset 14.
long GdiObjectsFromHandleTable(HANDLE process) {
    auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (query == nullptr) return -1;
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0) return -1;
    void* table = nullptr;
    SIZE_T read = 0;
    constexpr size_t kTableFieldOffset = 0xF8;  // PEB.GdiSharedHandleTable on x64
    if (!ReadProcessMemory(process, static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) + kTableFieldOffset,
                           &table, sizeof table, &read) ||
        table == nullptr) {
        return -1;
    }
    constexpr size_t kEntries = 0x10000;
    constexpr size_t kEntrySize = 24;
    std::vector<unsigned char> entries(kEntries * kEntrySize);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size(), &read)) return -1;
    long live = 0;
    for (size_t i = 0; i < kEntries; ++i) {
        if (entries[i * kEntrySize + 14] != 0) ++live;
    }
    return live;
}

long GdiObjects(HANDLE process) {
    const DWORD counted = GetGuiResources(process, GR_GDIOBJECTS);
    if (counted != 0) return static_cast<long>(counted);
    return GdiObjectsFromHandleTable(process);
}

// The handle-table reading must see this process's own objects come and go,
// or its figures for another process would mean nothing.
bool GdiCountWorksHere() {
    const long before = GdiObjects(GetCurrentProcess());
    std::vector<tw::win32::Brush> brushes;
    for (int i = 0; i < 50; ++i) brushes.emplace_back(CreateSolidBrush(RGB(i, 1, 2)));
    const long during = GdiObjects(GetCurrentProcess());
    brushes.clear();
    const long after = GdiObjects(GetCurrentProcess());
    return before >= 0 && during - before == 50 && after == before;
}

int Resources() {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    if (!TW_CHECK(GdiCountWorksHere())) return tw::wintest::Finish("play_probe resources");
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    const tw::win32::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!TW_CHECK(static_cast<bool>(process))) return tw::wintest::Finish("play_probe resources");
    const long gdi = GdiObjects(process.Get());
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    const bool haveMemory = GetProcessMemoryInfo(process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                                 sizeof memory) != FALSE;
    TW_CHECK(gdi > 0);
    TW_CHECK(haveMemory);
    // Private bytes where the system keeps them apart (Wine reports them as
    // the page-file figure only).
    const SIZE_T privateBytes = memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
    std::printf("gdi=%ld private=%llu workingset=%llu\n", gdi, static_cast<unsigned long long>(privateBytes),
                static_cast<unsigned long long>(memory.WorkingSetSize));
    return tw::wintest::Finish("play_probe resources");
}

// ---- The board's window and the user's hand ----------------------------------------

// Holds the primary button at a screen point for `ms`. While AutoPlay runs,
// the assistant may be in the middle of a click of its own: its release then
// ends the player's press, as it would for a player, who presses again. So
// the press is repeated until it holds at the point.
int Hold(int x, int y, DWORD ms) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        tw::wintest::MoveMouse(x, y);
        Sleep(150);
        if (!CursorAt(x, y)) continue;
        tw::wintest::LeftButton(true);
        Sleep(250);
        if (PrimaryButtonDown() && CursorAt(x, y)) {
            Sleep(ms > 250 ? ms - 250 : 0);
            tw::wintest::LeftButton(false);
            std::printf("held the button at %d,%d for %lu ms (attempt %d)\n", x, y, static_cast<unsigned long>(ms),
                        attempt + 1);
            return 0;
        }
        tw::wintest::LeftButton(false);
        Sleep(200);
    }
    std::printf("FAIL could not hold the button at %d,%d\n", x, y);
    return 1;
}

// Moves or grows the window in steps, each a SetWindowPos of its own.
bool StepWindow(HWND window, bool grow, int dx, int dy, int steps, DWORD ms) {
    const RECT start = WindowRectOf(window);
    for (int i = 1; i <= steps; ++i) {
        const int x = dx * i / steps;
        const int y = dy * i / steps;
        if (grow) {
            SetWindowPos(window, nullptr, 0, 0, start.right - start.left + x, start.bottom - start.top + y,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SetWindowPos(window, nullptr, start.left + x, start.top + y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        PumpFor(ms);
    }
    // The window system may report the last step a moment late (under Wine
    // a configure notice of an earlier step can arrive after it).
    return PumpUntil(
        [&] {
            const RECT end = WindowRectOf(window);
            if (grow) {
                return end.right - end.left == start.right - start.left + dx &&
                       end.bottom - end.top == start.bottom - start.top + dy;
            }
            return end.left == start.left + dx && end.top == start.top + dy;
        },
        2000);
}

int BoardWindow(const char* title, const std::string& action, char** steps = nullptr) {
    HWND board = FindWindowA(nullptr, title);
    if (!TW_CHECK(board != nullptr)) return tw::wintest::Finish("play_probe board");
    if (action == "minimize") {
        ShowWindow(board, SW_MINIMIZE);
        TW_CHECK(PumpUntil([&] { return IsIconic(board) != FALSE; }, 3000));
    } else if (action == "restore") {
        ShowWindow(board, SW_RESTORE);
        SetForegroundWindow(board);
        TW_CHECK(PumpUntil([&] { return IsIconic(board) == FALSE && IsWindowVisible(board) != FALSE; }, 3000));
    } else if ((action == "drag" || action == "resize") && steps != nullptr) {
        TW_CHECK(StepWindow(board, action == "resize", std::atoi(steps[0]), std::atoi(steps[1]),
                            std::max(1, std::atoi(steps[2])), static_cast<DWORD>(std::atoi(steps[3]))));
    } else if (action == "close") {
        PostMessageA(board, WM_CLOSE, 0, 0);
        TW_CHECK(PumpUntil([&] { return IsWindow(board) == FALSE; }, 5000));
    } else {
        TW_CHECK(!"unknown board action");
    }
    return tw::wintest::Finish("play_probe board");
}

// ---- Windows over the game -----------------------------------------------------------

constexpr UINT kTrayNotifyMessage = WM_USER + 25;
int toastPresses = 0;

LRESULT CALLBACK ToastProc(HWND window, UINT message, WPARAM wp, LPARAM lp) noexcept {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) ++toastPresses;
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcA(window, message, wp, lp);
}

int Toast(int x, int y, int w, int h, DWORD ms) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ToastProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "TwProbeToast";
    RegisterClassA(&wc);
    HWND toast = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, "toast",
                                 WS_POPUP | WS_BORDER, x, y, w, h, nullptr, nullptr, wc.hInstance, nullptr);
    if (!TW_CHECK(toast != nullptr)) return tw::wintest::Finish("play_probe toast");
    ShowWindow(toast, SW_SHOWNOACTIVATE);
    UpdateWindow(toast);
    // The caller counts the board's clicks between these two lines: the
    // time the probe takes to start and to end is not the toast's.
    std::printf("toast shown\n");
    std::fflush(stdout);
    PumpFor(ms);
    std::printf("toast going\n");
    std::fflush(stdout);
    DestroyWindow(toast);
    PumpFor(100);
    std::printf("toast clicks=%d\n", toastPresses);
    return tw::wintest::Finish("play_probe toast");
}

int Usage();

int Open(const std::string& what) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    if (what == "instructions") {
        PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_INSTRUCTIONS, 0), 0);
    } else if (what == "about") {
        PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    } else if (what == "tray-menu") {
        PostMessageA(main, kTrayNotifyMessage, 1, WM_RBUTTONDOWN);
    } else {
        return Usage();
    }
    // Open and in front within a while: a dialog of the program or its menu.
    const bool shown = PumpUntil(
        [&] {
            HWND front = GetForegroundWindow();
            HWND menu = FindWindowA("#32768", nullptr);
            DWORD frontProcess = 0;
            DWORD mainProcess = 0;
            GetWindowThreadProcessId(front, &frontProcess);
            GetWindowThreadProcessId(main, &mainProcess);
            return (what == "tray-menu") ? (menu != nullptr && IsWindowVisible(menu) != FALSE)
                                         : (front != nullptr && front != main && frontProcess == mainProcess);
        },
        5000);
    TW_CHECK_MSG(shown, what + " did not open in front");
    return tw::wintest::Finish("play_probe open");
}

// ---- What Tarnwick sees ------------------------------------------------------------

int CheckSeen(const std::string& text) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_WHAT_IT_SEES, 0), 0);
    HWND view = nullptr;
    const bool opened = PumpUntil(
        [&] { return (view = FindWindowA("#32770", "What Tarnwick sees")) != nullptr && IsWindowVisible(view); }, 5000);
    if (!TW_CHECK(opened)) return tw::wintest::Finish("play_probe seen");
    PumpFor(500);
    // Asked for by message: the text of another process's control is not
    // what GetWindowText gives.
    HWND factsBox = GetDlgItem(view, IDC_SEEN_TEXT);
    std::wstring wide(static_cast<size_t>(SendMessageW(factsBox, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    wide.resize(static_cast<size_t>(
        SendMessageW(factsBox, WM_GETTEXT, static_cast<WPARAM>(wide.size()), reinterpret_cast<LPARAM>(wide.data()))));
    const std::string facts = tw::win32::Utf8FromUtf16(wide);
    std::printf("%s", facts.c_str());
    TW_CHECK_MSG(facts.find(text) != std::string::npos, "the facts do not hold \"" + text + "\"");
    // The capture painted into the picture frame: not the black of an empty
    // frame; outlined in yellow where the game was located.
    const RECT frame = WindowRectOf(GetDlgItem(view, IDC_SEEN_PICTURE));
    const ScreenShot shot(frame);
    int painted = 0;
    int yellow = 0;
    for (int y = frame.top; y < frame.bottom; ++y) {
        for (int x = frame.left; x < frame.right; ++x) {
            const COLORREF c = shot.At(x, y);
            if (c != RGB(0, 0, 0)) ++painted;
            if (GetRValue(c) > 200 && GetGValue(c) > 170 && GetBValue(c) < 90) ++yellow;
        }
    }
    std::printf("picture: %d painted pixels, %d yellow\n", painted, yellow);
    TW_CHECK(painted > (frame.right - frame.left) * (frame.bottom - frame.top) / 4);
    if (facts.find("Game area: located") != std::string::npos) {
        TW_CHECK(yellow > 50);
    }
    PostMessageA(view, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    TW_CHECK(PumpUntil([] { return FindWindowA("#32770", "What Tarnwick sees") == nullptr; }, 5000));
    return tw::wintest::Finish("play_probe seen");
}

int Usage() {
    std::printf("usage: play_probe wait|move|press|slot|drawn|button|hint|resources|hold|board|toast|open|seen|close ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "wait" && argc == 3) {
        const bool up = PumpUntil([] { return MainWindow() != nullptr; }, static_cast<DWORD>(std::atoi(argv[2])));
        if (!up) std::printf("FAIL the main window did not appear\n");
        return up ? 0 : 1;
    }
    if (command == "move" && argc == 4) {
        HWND main = RequireMain();
        if (main == nullptr) return 1;
        SetWindowPos(main, nullptr, std::atoi(argv[2]), std::atoi(argv[3]), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpFor(300);
        const RECT r = WindowRectOf(main);
        return r.left == std::atoi(argv[2]) && r.top == std::atoi(argv[3]) ? 0 : 1;
    }
    if (command == "press" && argc == 3) return Press(argv[2]);
    if (command == "slot" && argc == 5) {
        return CheckSlot(std::atoi(argv[2]), static_cast<DWORD>(std::atoi(argv[3])), argv[4]);
    }
    if (command == "drawn" && argc == 3) return CheckDrawn(static_cast<DWORD>(std::atoi(argv[2])));
    if (command == "button" && argc == 5) return CheckButton(argv[2], static_cast<DWORD>(std::atoi(argv[3])), argv[4]);
    if (command == "hint" && (argc == 4 || argc == 5)) {
        return CheckHint(static_cast<DWORD>(std::atoi(argv[2])), argv[3], argc == 5 ? argv[4] : "");
    }
    if (command == "resources" && argc == 2) return Resources();
    if (command == "hold" && argc == 5) {
        return Hold(std::atoi(argv[2]), std::atoi(argv[3]), static_cast<DWORD>(std::atoi(argv[4])));
    }
    if (command == "board" && argc == 4) return BoardWindow(argv[2], argv[3]);
    if (command == "board" && argc == 8) return BoardWindow(argv[2], argv[3], argv + 4);
    if (command == "toast" && argc == 7) {
        return Toast(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                     static_cast<DWORD>(std::atoi(argv[6])));
    }
    if (command == "open" && argc == 3) return Open(argv[2]);
    if (command == "seen" && argc == 3) return CheckSeen(argv[2]);
    if (command == "close" && argc == 2) {
        HWND main = RequireMain();
        if (main == nullptr) return 1;
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    return Usage();
}
