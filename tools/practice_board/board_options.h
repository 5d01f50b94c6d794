// What the practice board shows and how it plays.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "res/artwork_ids.h"
#include "tools/artwork/game_elements.h"
#include "tools/practice_board/board_game.h"
#include "tools/practice_board/page_scale.h"

namespace tw::board {

// Which fixed spot of the game marks its position.
enum class AnchorKind {
    FrameCorner,  // the knot patch in the left frame bar (IDB_TPL_FRAME_CORNER)
    SideBarMark,  // the side-bar title band with its mark (IDB_TPL_SIDE_MARK_*)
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
    // The display scale the page is shown at (0.8 to 3.0), as a browser on a
    // scaled display draws it; positions above and clicks stay in 100 % page
    // pixels. The rest of the view (filter, colour drift, sub-pixel offset)
    // is ShownView's.
    double scale = 1.0;
    Enlargement enlarge = Enlargement::Board;
    int colourShift = 0;
    double gamma = 1.0;
    double offsetX = 0.0, offsetY = 0.0;

    AnchorKind anchorKind = AnchorKind::FrameCorner;
    // The template number of the side-bar mark: IDB_TPL_SIDE_MARK_SHORT,
    // _NARROW or _FADING.
    int sideBarMark = IDB_TPL_SIDE_MARK_SHORT;
    // With the frame-corner anchor: the side bar drawn beside the frame as
    // well, its mark at art::game::kSideBarBesideFrame. The assistant locates
    // the game through the corner and then meets the mark where it looks for
    // a results panel of the side-bar layout.
    bool sideBarBeside = false;
    bool markerLamp = true;  // the rust marker below the playfield is lit
    int okVariant = 0;       // 0: template IDB_TPL_OK, 1: IDB_TPL_OK_BRIGHT
    int playVariant = 0;     // 0: template IDB_TPL_PLAY, 1: IDB_TPL_PLAY_BRIGHT
    art::ResultsHeading resultsHeading = art::ResultsHeading::Points;
    bool tokensInMiddleRow = false;
    NoiseOptions noise;
    // Every element of the page drawn in the look of this seed (0: the look
    // the built-in templates are cut from), art::LookFromSeed.
    uint32_t lookSeed = 0;

    // The page as a browser game shows it: a change the game made at once
    // (a shot, OK, PLAY, a lost turn) appears on the page `showDelayMs`
    // later, each change's delay varied by up to +/- `showJitterMs` drawn
    // from the rules' seed. With `animate`, meanwhile the shot's ball flies
    // from the emptied shooter to the aim point and the popped group flashes.
    uint32_t showDelayMs = 0;
    uint32_t showJitterMs = 0;
    bool animate = false;

    RulesOptions rules;
};

inline PageView ShownView(const PracticeBoardOptions& o) {
    return PageView{o.scale, o.enlarge, o.colourShift, o.gamma, o.offsetX, o.offsetY};
}

}  // namespace tw::board
