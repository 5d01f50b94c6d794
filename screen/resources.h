// The bitmap resources the screen reader searches for: pictures of the
// game's own screen elements, drawn by tools/artwork, whose catalogue gives
// their numbers (res/artwork_ids.h).
#pragma once

#include "res/artwork_ids.h"

namespace tw::res {

constexpr int kFrameCorner = IDB_TPL_FRAME_CORNER;  // 11 x 11 wood texture of the game frame
constexpr int kPointsLabel = IDB_TPL_POINTS_LABEL;  // the word Points on the results panel
constexpr int kLaLetters = IDB_TPL_LA_LABEL;        // red capitals LA
constexpr int kPlaOnYellow = IDB_TPL_PLA_LABEL;     // letters Pla on yellow
constexpr int kOkButtonA = IDB_TPL_OK;              // OK button, two variants
constexpr int kOkButtonB = IDB_TPL_OK_BRIGHT;
constexpr int kRustMarker = IDB_TPL_RUST_MARKER;    // rust-coloured marker patch
constexpr int kPlayButtonA = IDB_TPL_PLAY;          // PLAY button, two variants
constexpr int kPlayButtonB = IDB_TPL_PLAY_BRIGHT;
constexpr int kSideBarMarkA = IDB_TPL_SIDE_MARK_SHORT;  // side-bar marks, searched A, B, C
constexpr int kSideBarMarkB = IDB_TPL_SIDE_MARK_NARROW;
constexpr int kSideBarMarkC = IDB_TPL_SIDE_MARK_FADING;

}  // namespace tw::res
