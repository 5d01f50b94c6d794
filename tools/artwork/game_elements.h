// The game's screen elements, drawn at an anchor point (the canvas position
// of the game's anchor, see game_layout.h). The template bitmaps the
// assistant searches for are cut out of exactly these drawings, and the
// practice board draws its screens with them.
#pragma once

#include <string>

#include "base/canvas.h"
#include "base/geometry.h"
#include "tools/artwork/colours.h"
#include "tools/artwork/look_style.h"

namespace tw::art {

constexpr int kBallColourCount = 10;
// Ball colour `index` (1..10) as the game draws it; 0 for other indices.
Rgb BallColour(int index);
// How far a pixel may stray from a ball colour and still be read as it.
int BallColourTolerance(int index);

// The shooter's body colour (window-system value 0x39413E).
constexpr Rgb kShooterBody = MakeRgb(62, 65, 57);
// The rust-coloured marker lamp's flat patch (LookStyle::marker of seed 0).
constexpr Rgb kMarkerRust = MakeRgb(176, 62, 6);
// The side-bar layout's colours.
constexpr Rgb kSideBarBand = MakeRgb(0x21, 0x21, 0x21);
constexpr Rgb kSideBarOrange = MakeRgb(255, 150, 0);

// Wooden frame around playfield, bottom bar and side panel. With
// `cornerKnot` the left bar carries the knot whose patch is the frame-corner
// template.
void DrawGameFrame(Canvas& canvas, Point anchor, bool cornerKnot, const LookStyle& style = {});
// Playfield background with the ring track.
void DrawPlayfield(Canvas& canvas, Point anchor);
// A glossy ball of colour `index` centred on (cx, cy); its core is the exact
// ball colour.
void DrawBall(Canvas& canvas, int cx, int cy, int index, int radius);
// The shooter at the middle of the ring holding a ball of `index` (0: empty).
void DrawShooter(Canvas& canvas, Point anchor, int index);
// The marker lamp in the bottom bar; `lit` shows its rust-coloured patch.
void DrawMarkerLamp(Canvas& canvas, Point anchor, bool lit, const LookStyle& style = {});
// The preview of the next ball in the playfield's top right corner.
void DrawNextBall(Canvas& canvas, Point anchor, int index);
// Shots left and score in the bottom bar.
void DrawBottomBarCounters(Canvas& canvas, Point anchor, int shotsLeft, int score);

// OK button centred on `centre`; variant 0 or 1.
void DrawOkButton(Canvas& canvas, Point centre, int variant, const LookStyle& style = {});
// PLAY AGAIN button whose word PLAY is centred on `wordCentre`; variant 0 or 1.
void DrawPlayButton(Canvas& canvas, Point wordCentre, int variant, const LookStyle& style = {});

enum class ResultsHeading {
    Points,     // the word Points in black on cream
    LastGame,   // LAST GAME in red capitals
    PlayAgain,  // Play again? in black on a yellow ribbon
};
struct ResultsContent {
    ResultsHeading heading = ResultsHeading::Points;
    std::string score;   // digits
    std::string tokens;  // digits
    std::string shots;   // digits, shown in brown (not read by the assistant)
    // Tokens in the middle row instead of the bottom row.
    bool tokensInMiddleRow = false;
};
void DrawResultsPanel(Canvas& canvas, Point anchor, const ResultsContent& content, const LookStyle& style = {});
// The panel between games with its PLAY AGAIN button.
void DrawLobbyPanel(Canvas& canvas, Point anchor, int playButtonVariant, int gamesPlayed,
                    const LookStyle& style = {});

// The three shapes of the side-bar mark: 7 x 23, 6 x 25, and 7 x 25 fading
// from yellow to orange downwards.
enum class SideMark { Short, Narrow, Fading };
// The side-bar layout's title band with its mark centred on `markCentre`.
void DrawSideBar(Canvas& canvas, Point markCentre, SideMark mark, const LookStyle& style = {});

}  // namespace tw::art
