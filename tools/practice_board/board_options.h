// What the practice board shows and how it plays.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "tools/artwork/game_elements.h"
#include "tools/practice_board/board_game.h"

namespace tw::board {

// Which fixed spot of the game marks its position.
enum class AnchorKind {
    FrameCorner,  // the knot patch in the left frame bar (template 157)
    SideBarMark,  // the side-bar title band with its mark (996-998)
};

// Per-pixel colour noise within what the assistant tolerates: each channel
// of a pixel is moved by up to `amplitude`, capped per element by the
// tolerance its detector allows (template searches at tolerance 0 and the
// results panel get none).
struct NoiseOptions {
    int amplitude = 0;
    uint32_t seed = 1;
};

struct PracticeBoardOptions {
    // The page (browser content area).
    int32_t width = 1000;
    int32_t height = 720;
    // Top-left corner of the game's frame on the page.
    Point gameOrigin{200, 150};

    AnchorKind anchorKind = AnchorKind::FrameCorner;
    int sideBarMark = 998;      // 998, 997 or 996
    // With the frame-corner anchor: the side bar drawn beside the frame as
    // well, its mark at art::game::kSideBarBesideFrame. The assistant locates
    // the game through the corner and then meets the mark where it looks for
    // a results panel of the side-bar layout.
    bool sideBarBeside = false;
    bool markerLamp = true;     // the rust marker below the playfield is lit
    int okVariant = 0;          // 0: template 206, 1: template 207
    int playVariant = 0;        // 0: template 212, 1: template 213
    art::ResultsHeading resultsHeading = art::ResultsHeading::Points;
    bool tokensInMiddleRow = false;
    NoiseOptions noise;

    RulesOptions rules;
};

}  // namespace tw::board
