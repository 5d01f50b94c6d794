// The template pictures of the game's screen elements that the assistant
// searches for, cut out of the element drawings. Which resource number each
// one ships as is the catalogue's business (artwork_catalogue.h).
#pragma once

#include "base/canvas.h"
#include "tools/artwork/colours.h"
#include "tools/artwork/look_style.h"

namespace tw::art {

enum class GameTemplateKind {
    FrameCorner,       // 11 x 11 wood texture of the game frame
    PointsLabel,       // the word Points on the results panel
    LaLabel,           // red capitals LA
    PlaLabel,          // letters Pla on yellow
    OkButton,          // OK button, two variants
    OkButtonBright,
    RustMarker,        // rust-coloured marker patch
    PlayButton,        // PLAY button, two variants
    PlayButtonBright,
    SideMarkFading,    // the side-bar marks in their three shapes
    SideMarkNarrow,
    SideMarkShort,
};

// The template as it is cut from the elements drawn in `style` (seed 0: the
// built-in template).
Canvas DrawGameTemplate(GameTemplateKind kind, const LookStyle& style = {});

}  // namespace tw::art
