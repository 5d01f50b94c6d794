// Locating the game area inside the game window. One call searches one part
// of the window (six calls cover it once) until a template of the game's frame
// is found; from then on only a small square around the last match is
// searched. The browser's page zoom is reset once per newly taken window so
// that the page shows at the scale all offsets assume.
#include "platform/mouse_input.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "screen/colour_scan.h"
#include "screen/colour_tolerance.h"
#include "screen/non_black_bounds.h"
#include "screen/template_match.h"
#include "screen/resources.h"

namespace tw {
namespace {

// Each LocateGameArea call checks the window, picks a search rectangle, captures, tries the
// side-bar marks and then the frame corner, and makes the match the anchor. The lock, phase, last
// match and last window are kept in the reader state, so each call continues from the one before.
// Calibrate has to follow a new anchor, because the regions are offsets from it. The colour
// tolerance is a shared setting: it is raised for the template searches and put back to 0 on every
// way out after that.
constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int kSideBarTolerance = 35;
constexpr int kFrameCornerTolerance = 25;
constexpr int kLockedPhase = 7;
constexpr int32_t kLockedHalfSize = 25;
constexpr int kStripHalfWidth = 30;

bool IsBrowserWindow(Desktop& desk, WindowId window) {
    const std::string className = desk.WindowClassName(window, 100);
    auto has = [&](const char* part) { return className.find(part) != std::string::npos; };
    if (has("IEFrame") || has("Chrome_WidgetWin_1") || has("MozillaWindowClass")) return true;
    // ApplicationFrameWindow also hosts other Windows apps, so the class name alone is not enough
    // and a descendant's title decides.
    return has("ApplicationFrameWindow") && FindDescendantByTitle(window, {"Microsoft Edge"}, {}, false) != 0;
}

// Ctrl+0: the browsers' shortcut for 100 % page zoom.
void SendZoomReset(Desktop& desk) {
    desk.SendKey(vk::Control, true);
    desk.SendKey(vk::Num0, true);
    desk.SendKey(vk::Num0, false);
    desk.SendKey(vk::Control, false);
}

// Phases 1 to 4 are the quadrants; 5 and 6 are strips over the seams between them, for a template
// lying across a midline. With w = 1000, phase 5 spans x 470 to 530. The locked square is not
// clipped: a match at (10, 10) gives left and top -15.
Rect SearchRect(int32_t phase, int32_t w, int32_t h, Point lastMatch) {
    switch (phase) {
        case 1: return {0, 0, w / 2, h / 2};
        case 2: return {w / 2, 0, w, h / 2};
        case 3: return {0, h / 2, w / 2, h};
        case 4: return {w / 2, h / 2, w, h};
        case 5: return {w / 2 - kStripHalfWidth, 0, w / 2 + kStripHalfWidth, h};
        case 6: return {0, h / 2 - kStripHalfWidth, w, h / 2 + kStripHalfWidth};
        default:
            return {lastMatch.x - kLockedHalfSize, lastMatch.y - kLockedHalfSize, lastMatch.x + kLockedHalfSize,
                    lastMatch.y + kLockedHalfSize};
    }
}

}  // namespace

// Confirms a side-bar mark by the colours near it. The two dark shades are counted separately, so
// 30 pixels of each do not reach 50. The coloured patch may lie either below or above the mark.
bool GameScreen::CheckSideBarSurroundings(Point p) const {
    const Rect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const bool darkBand = CountColour(window_, 0x212121, band, 5) >= 50 || CountColour(window_, 0x000000, band, 5) >= 50;
    if (!darkBand) return false;
    const Rect below{p.x + 20, p.y + 12, p.x + 30, p.y + 28};
    const Rect above{p.x + 20, p.y - 23, p.x + 30, p.y - 7};
    return CountColour(window_, 0x0096FF, below, 35) >= 10 || CountColour(window_, 0x0096FF, above, 35) >= 10;
}

bool GameScreen::LocateGameArea() {
    Desktop& desk = CurrentDesktop();
    ReaderState& reader = Reader();
    ScreenRecords& records = Records();

    // While a button is held the last answer stands, and neither the anchor nor the phase changes.
    if (mouse_.IsMouseButtonDown()) return reader.located;

    if (!FindGameWindow()) {
        reader.located = false;
        anchor_ = Point{0, 0};
        return false;
    }

    Rect rect{};
    desk.WindowRect(window_, rect);
    // Only the size is compared. Search coordinates start at the window's own corner, so a moved
    // window keeps its lock while a resized one is searched afresh.
    if (rect.right - rect.left != reader.previousWindowRect.right - reader.previousWindowRect.left ||
        rect.bottom - rect.top != reader.previousWindowRect.bottom - reader.previousWindowRect.top) {
        reader.located = false;
    }
    reader.previousWindowRect = rect;

    const uint32_t now = desk.TickCount();
    if (!reader.changeTimeTaken) {
        reader.changeTimeTaken = true;
        reader.windowChangeTime = now;
    }
    if (window_ != reader.previousWindow) {
        reader.located = false;
        if (window_ != 0) {
            records.zoomResetPending = true;
            reader.windowChangeTime = now;
        }
    }

    // Keystrokes go to the foreground window, so the reset stays pending until the game window is
    // in front. The flag is cleared for non-browsers too, which settles the matter once per
    // window.
    if (records.zoomResetPending && desk.ForegroundWindow() == window_ &&
        now - reader.windowChangeTime >= kZoomResetDelayMs) {
        records.zoomResetPending = false;
        if (IsBrowserWindow(desk, window_)) SendZoomReset(desk);
    }

    reader.previousWindow = window_;

    // Searching runs 1 to 6 and wraps to 1. After a lost lock, 7 becomes 8 and then 1, so the
    // search starts again at the first quadrant.
    reader.searchPhase += 1;
    if (reader.searchPhase >= 7) reader.searchPhase = 1;
    if (reader.located) reader.searchPhase = kLockedPhase;

    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    const Rect search = SearchRect(reader.searchPhase, w, h, reader.lastMatch);

    CaptureWindow(window_);
    SetColourTolerance(kSideBarTolerance);
    records.leftThird = false;

    // The first mark found ends the loop even when its surroundings fail; the remaining marks are
    // skipped and the frame corner is tried.
    for (int mark : {res::kSideBarMarkA, res::kSideBarMarkB, res::kSideBarMarkC}) {
        Point p;
        if (!FindTemplate(window_, mark, search, p)) continue;
        reader.lastMatch = p;
        if (CheckSideBarSurroundings(p)) {
            // For w = 1200, a mark at x = 399 counts as left third and one at 400 does not.
            if (p.x < w / 3) records.leftThird = true;
            anchor_ = p;
            Calibrate();
            SetColourTolerance(0);
            reader.located = true;
            return true;
        }
        break;
    }

    // The corner is accepted without a look at its surroundings, under a tighter tolerance than
    // the marks. Only this path sets gameAreaFound.
    SetColourTolerance(kFrameCornerTolerance);
    Point corner;
    if (FindTemplate(window_, res::kFrameCorner, search, corner)) {
        reader.lastMatch = corner;
        anchor_ = corner;
        Calibrate();
        records.gameAreaFound = true;
        SetColourTolerance(0);
        reader.located = true;
        return true;
    }

    anchor_ = Point{0, 0};
    reader.located = false;
    SetColourTolerance(0);
    return false;
}

// Expects anchor_ to be set already. Rows without an offset below get the same placeholder
// rectangle. For an anchor at (100, 400), row 12 becomes (142, 178, 482, 408) and the shooter
// (311, 258).
void GameScreen::Calibrate() {
    for (Rect& row : regions_.rows) row = Rect{0, 10, 0, 10};
    const int32_t ax = anchor_.x;
    const int32_t ay = anchor_.y;
    regions_.rows[12] = {ax + 42, ay - 222, ax + 382, ay + 8};
    regions_.rows[13] = {ax + 99, ay - 88, ax + 371, ay + 30};
    regions_.rows[14] = {ax + 33, ay + 9, ax + 110, ay + 34};
    regions_.rows[15] = {ax - 35, ay - 8, ax + 31, ay + 11};
    regions_.rows[16] = {ax + 113, ay + 333, ax + 195, ay + 357};
    regions_.rows[17] = {ax + 45, ay + 30, ax + 125, ay + 58};
    regions_.rows[18] = {ax + 116, ay - 217, ax + 342, ay - 136};
    regions_.rows[19] = {ax + 249, ay + 20, ax + 287, ay + 50};
    regions_.rows[20] = {ax + 39, ay - 113, ax + 371, ay + 19};
    Records().playfield = {ax + 27, ay - 291, ax + 425, ay + 17};
    Records().board.shooter = {ax + 211, ay - 142};
}

}  // namespace tw
