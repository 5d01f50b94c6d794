// Watches and drives a running tarnwick.exe the way a player does, for the
// end-to-end scenarios of tests/wine/e2e_play.sh: real mouse clicks on its
// buttons, its text lines compared with the texts drawn on its own skin, the
// hint view's thumbnail and marker, and the process's GDI objects and memory.
// One command per run; exit code 0 when every check held.
//
//   play_probe wait <ms>                        the main window appears
//   play_probe move <x> <y>                     moves the main window
//   play_probe press <autoplay|showhint|playhint>  clicks the button with the real mouse
//   play_probe slot <n> <ms> <text>             text slot n shows <text> within <ms>
//   play_probe hint <ms> blink|once|none [button]  hint view over <ms> (after pressing the button):
//                                               thumbnail of the board and the marker as the mode
//                                               says; prints "marker X Y" (view pixels)
//   play_probe resources                        prints "gdi=N private=B workingset=B"
//   play_probe hold <x> <y> <ms>                holds the primary button at a screen point
//   play_probe board <title> minimize|restore|close  acts on the board's window
//   play_probe close                            closes the main window with its close box
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "res/dialog_ids.h"
#include "screen/ball_colours.h"
#include "tests/win32/check.h"
#include "ui/skin_layout.h"
#include "ui/win32/wintest/desktop_probe.h"

namespace {

using tw::wintest::PumpFor;
using tw::wintest::PumpUntil;
using tw::wintest::ScreenShot;

constexpr const char* kMainTitle = "Tarnwick 1.2 - Dalvo version";
constexpr int kSkinBitmap = 156;
constexpr int kMarkerBitmap = 158;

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

// A bitmap's pixels, top-down, 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Pixels ReadPixels(HBITMAP bitmap) {
    Pixels out;
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) return out;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    out.width = info.bmWidth;
    out.height = info.bmHeight;
    out.rgb.resize(static_cast<size_t>(out.width) * out.height);
    tw::win32::WindowDC screen(nullptr);
    if (GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(out.height), out.rgb.data(), &bi, DIB_RGB_COLORS) == 0) {
        out = Pixels{};
    }
    for (uint32_t& p : out.rgb) p &= 0x00FFFFFF;
    return out;
}

uint32_t ToRgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// ---- Buttons --------------------------------------------------------------------

int ButtonId(const std::string& name) {
    if (name == "autoplay") return IDC_AUTOPLAY;
    if (name == "showhint") return IDC_SHOWHINT;
    if (name == "playhint") return IDC_PLAYHINT;
    return 0;
}

// A click with the real mouse in the middle of the button, as a player makes it.
int Press(const std::string& name) {
    HWND main = RequireMain();
    const int id = ButtonId(name);
    if (main == nullptr || !TW_CHECK(id != 0)) return tw::wintest::Finish("play_probe press");
    const RECT r = WindowRectOf(GetDlgItem(main, id));
    tw::wintest::MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Sleep(60);
    tw::wintest::LeftButton(true);
    Sleep(60);
    tw::wintest::LeftButton(false);
    Sleep(60);
    return tw::wintest::Finish("play_probe press");
}

// ---- Text slots -----------------------------------------------------------------

// How far the slot on screen is from `text` drawn on the skin the way the main
// window draws it: differing pixels over the pixels the text itself changes.
// 0 for the same text (the same renderer draws both); a single letter of
// another case already gives a few per cent.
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
    tw::win32::Font font(CreateFontA(tw::FontHeightForPoints(10), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Arial"));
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

int CheckSlot(int slot, DWORD ms, const std::string& text) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ResourceModule exe(main);
    if (!TW_CHECK(exe.Get() != nullptr) || !TW_CHECK(slot >= 0 && slot < tw::kTextSlotCount)) {
        return tw::wintest::Finish("play_probe slot");
    }
    double best = 1.0;
    PumpUntil([&] { return (best = SlotMismatch(main, exe.Get(), slot, text)) < 0.01; }, ms);
    std::printf("slot %d \"%s\": mismatch %.3f\n", slot, text.c_str(), best);
    TW_CHECK(best < 0.01);
    return tw::wintest::Finish("play_probe slot");
}

// ---- Hint view ------------------------------------------------------------------

struct MarkerPattern {
    struct Dot {
        int x;
        int y;
        uint32_t rgb;
    };
    std::vector<Dot> dots;  // the marker's non-white pixels
};

MarkerPattern LoadMarker(HMODULE exe) {
    MarkerPattern pattern;
    tw::win32::Bitmap bitmap(LoadBitmapA(exe, MAKEINTRESOURCEA(kMarkerBitmap)));
    if (!bitmap) return pattern;
    const Pixels px = ReadPixels(bitmap.Get());
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            if (px.At(x, y) != 0xFFFFFF) pattern.dots.push_back({x, y, px.At(x, y)});
        }
    }
    return pattern;
}

// Top-left corner of the marker image in view pixels, found where every
// visible marker pixel matches exactly (at least half of it must be inside).
bool FindMarker(const ScreenShot& shot, RECT view, const MarkerPattern& marker, POINT& topLeft) {
    const int w = view.right - view.left;
    const int h = view.bottom - view.top;
    for (int ty = -22; ty < h; ++ty) {
        for (int tx = -22; tx < w; ++tx) {
            size_t inside = 0;
            bool ok = true;
            for (const auto& d : marker.dots) {
                const int x = tx + d.x;
                const int y = ty + d.y;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                ++inside;
                if (ToRgb(shot.At(view.left + x, view.top + y)) != d.rgb) {
                    ok = false;
                    break;
                }
            }
            if (ok && inside * 2 >= marker.dots.size() && !marker.dots.empty()) {
                topLeft = POINT{tx, ty};
                return true;
            }
        }
    }
    return false;
}

// Watches the hint view for `ms`, after pressing a button first when one is
// named (so that a one-off hint cannot be missed): the thumbnail must show the
// board's balls, and the marker must
//   blink  come and go in one place (hints refreshed continuously),
//   once   show in one place and go (a one-off hint),
//   none   never show.
int CheckHint(DWORD ms, const std::string& mode, const std::string& pressFirst) {
    HWND main = RequireMain();
    if (main == nullptr) return 1;
    ResourceModule exe(main);
    if (!TW_CHECK(exe.Get() != nullptr)) return tw::wintest::Finish("play_probe hint");
    const MarkerPattern marker = LoadMarker(exe.Get());
    if (!TW_CHECK(!marker.dots.empty())) return tw::wintest::Finish("play_probe hint");
    const RECT view = WindowRectOf(GetDlgItem(main, IDC_HINTVIEW));
    if (!pressFirst.empty() && Press(pressFirst) != 0) return 1;
    int frames = 0;
    int withMarker = 0;
    int otherPlace = 0;
    int appearances = 0;  // runs of frames with the marker
    bool lastHadMarker = false;
    POINT first{-100, -100};
    int bestColours = 0;
    int bestBallPixels = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        ScreenShot shot(view);
        ++frames;
        POINT at{};
        const bool found = FindMarker(shot, view, marker, at);
        if (found) {
            if (withMarker++ == 0) first = at;
            else if (at.x != first.x || at.y != first.y) ++otherPlace;
            if (!lastHadMarker) ++appearances;
        }
        lastHadMarker = found;
        // The thumbnail: at (1, 6), at most 210 x 160.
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
        PumpFor(40);
    }
    std::printf("hint view: %d frames, marker in %d (%d appearances, %d elsewhere), thumbnail %d ball colours, "
                "%d ball pixels\n",
                frames, withMarker, appearances, otherPlace, bestColours, bestBallPixels);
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
    // The marker image is drawn with its top-left corner 12 pixels up and left of the marker point.
    if (withMarker > 0) std::printf("marker %ld %ld\n", first.x + 12, first.y + 12);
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

bool CursorAt(int x, int y) {
    POINT p{};
    GetCursorPos(&p);
    return p.x == x && p.y == y;
}

bool PrimaryButtonDown() { return (static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)) & 0x8000u) != 0; }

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

int BoardWindow(const char* title, const std::string& action) {
    HWND board = FindWindowA(nullptr, title);
    if (!TW_CHECK(board != nullptr)) return tw::wintest::Finish("play_probe board");
    if (action == "minimize") {
        ShowWindow(board, SW_MINIMIZE);
        TW_CHECK(PumpUntil([&] { return IsIconic(board) != FALSE; }, 3000));
    } else if (action == "restore") {
        ShowWindow(board, SW_RESTORE);
        SetForegroundWindow(board);
        TW_CHECK(PumpUntil([&] { return IsIconic(board) == FALSE && IsWindowVisible(board) != FALSE; }, 3000));
    } else if (action == "close") {
        PostMessageA(board, WM_CLOSE, 0, 0);
        TW_CHECK(PumpUntil([&] { return IsWindow(board) == FALSE; }, 5000));
    } else {
        TW_CHECK(!"unknown board action");
    }
    return tw::wintest::Finish("play_probe board");
}

int Usage() {
    std::printf("usage: play_probe wait|move|press|slot|hint|resources|hold|board ...\n");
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
    if (command == "hint" && (argc == 4 || argc == 5)) {
        return CheckHint(static_cast<DWORD>(std::atoi(argv[2])), argv[3], argc == 5 ? argv[4] : "");
    }
    if (command == "resources" && argc == 2) return Resources();
    if (command == "hold" && argc == 5) {
        return Hold(std::atoi(argv[2]), std::atoi(argv[3]), static_cast<DWORD>(std::atoi(argv[4])));
    }
    if (command == "board" && argc == 4) return BoardWindow(argv[2], argv[3]);
    if (command == "close" && argc == 2) {
        HWND main = RequireMain();
        if (main == nullptr) return 1;
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    return Usage();
}
