// The look of the game's page: the colours and shapes its elements are drawn
// with (wood of the frame, buttons, results panel and its headings, marker
// lamp, side-bar mark, the site's header). Seed 0 is the look the built-in
// templates are cut from; any other seed re-draws every element at the same
// size and place in other colours, grain and shapes, far enough from seed 0
// that none of the built-in templates matches any more, and never near the
// ball colours the reader looks for outside the playfield.
#pragma once

#include <cstdint>

#include "tools/artwork/colours.h"

namespace tw::art {

struct LookStyle {
    // Frame wood.
    Rgb woodLight = MakeRgb(156, 102, 58);
    Rgb woodDark = MakeRgb(112, 70, 38);
    Rgb woodLine = MakeRgb(76, 44, 22);
    int grainPeriodChange = 0;  // added to the grain period of every piece
    uint32_t grainSeed = 0;     // added to each piece's wood seed
    // OK button, variants 0 and 1.
    Rgb okRim = MakeRgb(112, 20, 12);
    Rgb okGround[2] = {MakeRgb(240, 232, 214), MakeRgb(255, 246, 170)};
    Rgb okInk[2] = {MakeRgb(204, 26, 18), MakeRgb(176, 12, 8)};
    int okCorner = 6;
    // PLAY AGAIN button, variants 0 and 1.
    Rgb playRim = MakeRgb(110, 18, 10);
    Rgb playTop[2] = {MakeRgb(252, 244, 222), MakeRgb(255, 250, 190)};
    Rgb playBottom[2] = {MakeRgb(232, 216, 180), MakeRgb(250, 222, 120)};
    Rgb playInk[2] = {MakeRgb(206, 28, 20), MakeRgb(168, 10, 6)};
    int playCorner = 7;
    // Results panel: parchment, title, the three headings.
    Rgb parchmentTop = MakeRgb(248, 241, 220);
    Rgb parchmentBottom = MakeRgb(238, 226, 196);
    Rgb panelRim = MakeRgb(132, 88, 48);
    Rgb panelRimInner = MakeRgb(96, 62, 32);
    Rgb panelTitle = MakeRgb(168, 38, 22);
    Rgb pointsInk = kBlack;
    Rgb lastGameInk = MakeRgb(196, 32, 20);
    Rgb ribbon = MakeRgb(250, 212, 64);
    Rgb ribbonEdge = MakeRgb(196, 150, 30);
    // The marker lamp's lit patch.
    Rgb marker = MakeRgb(176, 62, 6);
    // The side-bar mark: its edge and body (the fading one runs from body
    // to edge).
    Rgb markEdge = MakeRgb(255, 140, 0);
    Rgb markBody = MakeRgb(255, 214, 40);
    // The site's header band.
    Rgb headerTop = MakeRgb(156, 28, 30);
    Rgb headerBottom = MakeRgb(108, 14, 20);
};

// Seed 0: LookStyle{} exactly.
LookStyle LookFromSeed(uint32_t seed);

}  // namespace tw::art
