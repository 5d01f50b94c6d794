// Geometry of the skinned main window: where its five text slots sit, which
// skin row shows at the top, and how a point size becomes a font height.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "base/geometry.h"

namespace tw {

// Slots: 0 status line, 1 right end of the bottom bar (play clock),
// 2 games, 3 high score, 4 tokens.
inline constexpr int kTextSlotCount = 5;

// Rows of skin hidden at the top while the window is collapsed to its buttons.
inline constexpr int kCollapseHeight = 232;

// The slots hang from the bottom and right edges of the client area, so they
// follow the window when it is collapsed or resized.
// Rectangles are left, top, right, bottom (right/bottom exclusive, as drawn).
inline std::array<Rect, kTextSlotCount> TextSlotRects(int32_t width, int32_t height) {
    const int32_t w = width;
    const int32_t h = height;
    return {{
        {9, h - 21, w - 75, h - 4},
        {w - 59, h - 19, w, h - 4},
        {w - 218, h - 138, w - 116, h - 125},
        {w - 115, h - 138, w - 5, h - 125},
        {w - 218, h - 119, w - 5, h - 104},
    }};
}

// What each slot tells, as a screen reader names it beside the text.
constexpr const char* TextSlotPurpose(int slot) {
    switch (slot) {
        case 0: return "Status";
        case 1: return "Play time";
        case 2: return "Games";
        case 3: return "High score";
        case 4: return "Tokens";
        default: return "";
    }
}

// The texts' font unless the window is given another.
inline constexpr const char* kTextFontFace = "Arial";
inline constexpr int kTextFontPoints = 10;

// Slots 0 and 1 sit on the dark bottom bar and are drawn white; the stats
// panel slots are black. Colour values are 0x00BBGGRR.
constexpr uint32_t TextSlotColour(int slot) { return slot <= 1 ? 0x00FFFFFFu : 0x00000000u; }

// First skin row copied to the top of the client area.
constexpr int32_t SkinSourceRow(bool expanded, int32_t collapseHeight) { return expanded ? 0 : collapseHeight; }

// Character height for a font of `points` points. The density is fixed at 96
// pixels per inch so the texts keep their place on the skin on every screen;
// negative means "character height" rather than cell height.
inline int32_t FontHeightForPoints(int points) {
    return -static_cast<int32_t>(std::lround(points * 96.0 / 72.0));
}

}  // namespace tw
