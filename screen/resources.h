// Numbers of the bitmap resources the screen reader searches for: pictures of
// the game's own screen elements, drawn by tools/artwork.
#pragma once

namespace tw::res {

constexpr int kFrameCorner = 157;     // 11 x 11 wood texture of the game frame
constexpr int kPointsLabel = 177;     // the word Points on the results panel
constexpr int kLaLetters = 178;       // red capitals LA
constexpr int kPlaOnYellow = 203;     // letters Pla on yellow
constexpr int kOkButtonA = 206;       // OK button, two variants
constexpr int kOkButtonB = 207;
constexpr int kRustMarker = 208;      // rust-coloured marker patch
constexpr int kPlayButtonA = 212;     // PLAY button, two variants
constexpr int kPlayButtonB = 213;
constexpr int kSideBarMarkC = 996;    // side-bar marks, searched 998, 997, 996
constexpr int kSideBarMarkB = 997;
constexpr int kSideBarMarkA = 998;

}  // namespace tw::res
