// Where the game's screen elements sit, relative to its anchor point: the
// centre of the frame-corner patch in the left wooden frame bar (or of the
// side-bar mark in the side-bar layout). The assistant derives all of its
// rectangles from that point, so the artwork and the practice board place
// everything with these offsets. Boxes are inclusive on all edges.
#pragma once

#include <array>

#include "base/geometry.h"

namespace tw::art::game {

struct Box {
    int left, top, right, bottom;
    constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
};

// The whole game: wooden frame around playfield, bottom bar and side panel.
inline constexpr Box kFrame{-26, -322, 509, 65};
inline constexpr Box kPlayfield{27, -291, 425, 17};
inline constexpr Box kBottomBar{27, 18, 425, 65};

// Screen elements the assistant looks for.
inline constexpr Box kRegionOkButton{42, -222, 382, 8};
inline constexpr Box kRegionPlayButton{99, -88, 371, 30};
inline constexpr Box kRegionResults{116, -217, 342, -136};
inline constexpr Box kRegionMarker{249, 20, 287, 50};
inline constexpr Box kRegionColourZone{39, -113, 371, 19};
inline constexpr Box kResultsSearch{-82, -66, 216, 86};
// Where the practice board can put a side-bar mark beside the frame: inside
// kResultsSearch, clear of the 51 x 51 square around the anchor that a
// located game is searched in, and off every other element's region.
inline constexpr Point kSideBarBesideFrame{-60, 60};
inline constexpr Box kShooterSearch{156, -192, 273, -97};
inline constexpr Box kExcludedCorner{335, -326, 499, -204};
inline constexpr Point kShooterCentre{211, -142};

// The ring of the four arms, in the order a point's arm is decided.
inline constexpr Box kArmBottom{146, -96, 402, 21};
inline constexpr Box kArmLeft{21, -216, 146, 21};
inline constexpr Box kArmTop{20, -298, 272, -216};
inline constexpr Box kArmRight{272, -298, 429, -96};
inline constexpr int kRingStep = 70;

// Ball slots: an 8 x 8 lattice 35 pixels apart, minus its 4 x 4 middle.
inline constexpr int kSlotPitch = 35;
inline constexpr int kSlotOriginX = 77;
inline constexpr int kSlotOriginY = -275;
inline constexpr int kSlotColumns = 8;
inline constexpr int kBallRadius = 14;

// Template centres (the point the assistant's search reports).
inline constexpr Point kPointsLabel{150, -200};
inline constexpr Point kOkButton{234, -70};
inline constexpr Point kPlayButton{200, -40};
inline constexpr Point kMarkerLamp{268, 36};
inline constexpr Point kNextBall{385, -250};

// Reading rectangles of the results panel, relative to the Points label.
inline constexpr Box kScoreDigits{52, 37, 105, 51};
inline constexpr Box kTokenDigits{52, 98, 106, 111};
inline constexpr Box kTokenDigitsAlternative{49, 67, 106, 80};

// Results and lobby panels.
inline constexpr Box kResultsPanel{122, -220, 346, -50};
inline constexpr Box kLobbyPanel{112, -236, 312, -22};

}  // namespace tw::art::game
