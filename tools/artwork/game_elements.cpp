/*
 * Paints the parts of the game picture, from frame and playfield to panels and buttons, straight
 * onto a Canvas. Many functions take an anchor point and add offsets from the game layout
 * constants, so those parts move together with the anchor; others take their own centre. Within a
 * function the work goes from back to front, and later writes cover earlier ones, so the order of
 * the drawing steps matters. LookStyle supplies the colours and corner sizes that vary between
 * looks, while the remaining colours are fixed here. The helpers hold no state, so the canvas
 * carries the result from one call to the next.
 */
#include "tools/artwork/game_elements.h"

#include <algorithm>
#include <array>

#include "tools/artwork/game_layout.h"
#include "tools/artwork/noise.h"
#include "tools/artwork/pixel_font.h"
#include "tools/artwork/results_digits.h"
#include "tools/artwork/shapes.h"
#include "tools/artwork/wood.h"

namespace tw::art {
namespace {

using game::Box;

Point Add(Point a, int dx, int dy) { return Point{a.x + dx, a.y + dy}; }

// The four frame pieces meet in mitres from the outer to the inner corners.
enum Piece { kTop, kBottom, kLeft, kRight };

// Comparing distance relative to thickness makes the joint run from outer to inner corner even
// where two pieces differ in thickness. With a top 20 thick and a left side 40 thick, a pixel 5
// below the top edge and 12 in from the left has 5/20 against 12/40 and belongs to the top.
Piece PieceAt(int x, int y) {
    const Box& f = game::kFrame;
    const Box& p = game::kPlayfield;
    // Distance from each outer edge relative to that piece's thickness; the
    // smallest one owns the pixel.
    const std::array<std::pair<int, int>, 4> rel = {{
        {y - f.top, p.top - f.top},
        {f.bottom - y, f.bottom - p.bottom},
        {x - f.left, p.left - f.left},
        {f.right - x, f.right - p.right},
    }};
    // The index is cast to Piece at the end, so the rows of rel must keep the order of the
    // enumerators. The strict comparison leaves a tie with the earlier row, so top and bottom win
    // over the sides. Cross-multiplying avoids rounding but needs all four thicknesses to be
    // positive.
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        // rel[i] < rel[best]  <=>  n_i * d_best < n_best * d_i
        if (static_cast<int64_t>(rel[i].first) * rel[best].second <
            static_cast<int64_t>(rel[best].first) * rel[i].second)
            best = i;
    }
    return static_cast<Piece>(best);
}

WoodStyle FrameWood(Piece piece, const LookStyle& look) {
    WoodStyle s;
    s.light = look.woodLight;
    s.dark = look.woodDark;
    s.line = look.woodLine;
    s.period = (piece == kTop || piece == kBottom ? 6 : 7) + look.grainPeriodChange;
    s.toneSpread = 14;
    // The step of 17 gives the four pieces different seeds: 101, 118, 135 and 152 before the
    // look's own seed is added.
    s.seed = 101 + static_cast<uint32_t>(piece) * 17 + look.grainSeed;
    return s;
}

void DrawScrew(Canvas& c, int cx, int cy) {
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) {
            if (!InDisc(x, y, cx, cy, 4)) continue;
            const int shade = (x - cx) + (y - cy);  // light from the top left
            // An offset sum of -4 gives weight 48, close to the bright brass, and +4 gives 208,
            // close to the dark one.
            Rgb col = Mix(MakeRgb(226, 190, 110), MakeRgb(132, 96, 40), std::clamp(128 + shade * 20, 0, 256));
            if (!InDisc(x, y, cx, cy, 3)) col = MakeRgb(70, 50, 24);
            c.SetPixel(x, y, col);
        }
    for (int i = -2; i <= 2; ++i) c.SetPixel(cx + i, cy - i, MakeRgb(74, 52, 22));  // the slot
}

// Engraved text: dark ink with a light edge below and right.
void DrawEngraved(Canvas& c, const PixelFont& font, std::string_view text, int x, int y, Rgb ink,
                  Rgb edge) {
    // The edge copy goes first so that the ink covers it where the two overlap.
    font.Draw(c, text, x + 1, y + 1, edge);
    font.Draw(c, text, x, y, ink);
}

void DrawInsetPanel(Canvas& c, int x, int y, int w, int h) {
    FillRoundedRect(c, x, y, w, h, 4, MakeRgb(36, 26, 18));
    OutlineRoundedRect(c, x, y, w, h, 4, MakeRgb(24, 16, 10));
    // Drawn after the outline because it replaces the outline's bottom row, stopping 3 pixels
    // short of either end to leave the rounded corners alone.
    c.FillRect(x + 3, y + h - 1, w - 6, 1, MakeRgb(184, 136, 86));  // light lip below
}

// A panel ground: parchment with a wooden rim.
void DrawParchmentPanel(Canvas& c, int x, int y, int w, int h, const LookStyle& look) {
    // The nested fills sit 0, 1, 4 and 5 pixels in, so what stays visible is 1 pixel of dark line,
    // 3 of rim and 1 of inner rim around the parchment.
    FillRoundedRect(c, x, y, w, h, 8, MakeRgb(60, 36, 18));
    FillRoundedRect(c, x + 1, y + 1, w - 2, h - 2, 7, look.panelRim);
    FillRoundedRect(c, x + 4, y + 4, w - 8, h - 8, 5, look.panelRimInner);
    ForEachInRoundedRect(x + 5, y + 5, w - 10, h - 10, 4, [&](int px, int py) {
        // The gradient is measured over the full panel height, not the inner one: for h = 100 the
        // weights run from 12 in the first parchment row to 240 in the last.
        const int t = (py - y) * 256 / h;
        c.SetPixel(px, py, Mix(look.parchmentTop, look.parchmentBottom, t));
    });
}

}  // namespace

Rgb BallColour(int index) {
    // Indices are 1-based and entry 0 is a filler. The values have red in the lowest byte, so
    // 0x0893BC means red 0xBC, green 0x93, blue 0x08. The table must reach index kBallColourCount,
    // since that constant is the bound checked below; an index outside it gives black.
    static constexpr std::array<uint32_t, 11> kColourRefs = {
        0, 0x0893BC, 0x2809E0, 0xDA6A3F, 0x5EA558, 0xFF50A4, 0x3798ED, 0x2F31FF, 0x717171, 0xD6D8C0, 0xE8E488};
    if (index < 1 || index > kBallColourCount) return 0;
    return RgbFromColourRef(kColourRefs[static_cast<std::size_t>(index)]);
}

// Entries 8 and 9, the two greyish colours of the table, get half the allowance of the others.
int BallColourTolerance(int index) { return index == 8 || index == 9 ? 5 : 10; }

// Each frame pixel is worked out once in layers: wood, then joint, outer edge and inner edge, each
// mixed into or replacing the colour so far. Coordinates stay relative to the anchor until the
// final write, so the grain looks the same wherever the frame is placed. Pixels inside the
// playfield box are skipped and left to DrawPlayfield.
void DrawGameFrame(Canvas& c, Point a, bool cornerKnot, const LookStyle& look) {
    const Box& f = game::kFrame;
    const Box& p = game::kPlayfield;
    const WoodKnot knot{0, 0, 8, 4};
    const std::array<WoodStyle, 4> styles = {FrameWood(kTop, look), FrameWood(kBottom, look),
                                             FrameWood(kLeft, look), FrameWood(kRight, look)};
    for (int y = f.top; y <= f.bottom; ++y)
        for (int x = f.left; x <= f.right; ++x) {
            if (p.Contains(x, y)) continue;
            const Piece piece = PieceAt(x, y);
            const bool vertical = piece == kLeft || piece == kRight;
            // The wood is sampled with u along the piece and v across it, so the side pieces swap
            // x and y to make their grain run vertically.
            const int u = vertical ? y : x, v = vertical ? x : y;
            const bool knotHere = cornerKnot && piece == kLeft;
            Rgb col = WoodAt(styles[piece], u, v, knotHere ? &knot : nullptr, knotHere ? 1 : 0);

            // Mitre joints: a dark hairline where two pieces meet.
            const bool right = x < f.right && !p.Contains(x + 1, y) && PieceAt(x + 1, y) != piece;
            const bool below = y < f.bottom && !p.Contains(x, y + 1) && PieceAt(x, y + 1) != piece;
            // Testing just the right and lower neighbours puts the line on one side of the joint;
            // testing all four would darken both sides and double its width.
            if (right || below) col = Mix(col, MakeRgb(50, 28, 12), 180);

            // Raised outer edge, lit from the top left.
            const int outer = std::min({x - f.left, f.right - x, y - f.top, f.bottom - y});
            if (outer == 0) {
                col = MakeRgb(40, 24, 12);
            } else if (outer <= 2) {
                // A corner pixel where a lit and a dark side meet counts as lit, because matching
                // either the left or the top distance is enough.
                const bool lit = (x - f.left == outer) || (y - f.top == outer);
                col = lit ? Mix(col, kWhite, 70) : Mix(col, kBlack, 90);
            }
            // Sunken inner edge around the playfield and the bottom bar's rim.
            const int dx = x < p.left ? p.left - x : (x > p.right ? x - p.right : 0);
            const int dy = y < p.top ? p.top - y : (y > p.bottom ? y - p.bottom : 0);
            // The larger distance counts in the corners too, which gives square rings 1 to 3
            // pixels out from the playfield.
            const int inner = std::max(dx, dy);
            if (inner >= 1 && inner <= 3) {
                const bool shadow = dy >= dx ? y < p.top : x < p.left;
                // The effect fades outwards: the shadow above and to the left has weights 120, 90
                // and 60, the light on the other two sides 62, 44 and 26. The shadow lies at the
                // top left, opposite to the raised outer edge, and that makes the playfield look
                // sunken.
                col = shadow ? Mix(col, kBlack, 150 - inner * 30) : Mix(col, kWhite, 80 - inner * 18);
            }
            c.SetPixel(a.x + x, a.y + y, col);
        }
    // The screws have to follow the loop above, which writes the wood beneath them.
    DrawScrew(c, a.x + f.left + 12, a.y + f.top + 12);
    DrawScrew(c, a.x + f.left + 12, a.y + f.bottom - 12);
    DrawScrew(c, a.x + f.right - 12, a.y + f.top + 12);
    DrawScrew(c, a.x + f.right - 12, a.y + f.bottom - 12);

    // Brass name plate on the side panel.
    const int px = a.x + 436, py = a.y - 168;
    FillRoundedRect(c, px, py, 64, 22, 4, MakeRgb(96, 66, 24));
    ForEachInRoundedRect(px + 1, py + 1, 62, 20, 3, [&](int x, int y) {
        c.SetPixel(x, y, Mix(MakeRgb(236, 200, 120), MakeRgb(170, 126, 56), (y - py) * 256 / 22));
    });
    const PixelFont& bold = BoldFont();
    DrawEngraved(c, bold, "RINGS", px + (64 - bold.TextWidth("RINGS")) / 2, py + 6, MakeRgb(92, 60, 20),
                 MakeRgb(250, 228, 170));
    DrawEngraved(c, SmallFont(), "by Dalvo", px + 12, py + 30, MakeRgb(60, 36, 16), MakeRgb(186, 134, 84));
}

void DrawPlayfield(Canvas& c, Point a) {
    const Box& p = game::kPlayfield;
    const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
    const Rgb centre = MakeRgb(30, 78, 92), edge = MakeRgb(12, 36, 48);
    // The ring track behind the balls: a rounded band with a groove on each side.
    const int r = game::kBallRadius + 3;
    // The outer square reaches r beyond the centres of the first and last slot, and the extra 1 in
    // span counts the end pixel. Here r is the ball radius plus 3, so the band shows around the
    // balls.
    const int x0 = game::kSlotOriginX - r, y0 = game::kSlotOriginY - r;
    const int span = (game::kSlotColumns - 1) * game::kSlotPitch + 2 * r + 1;
    const int hx0 = game::kSlotOriginX + game::kSlotPitch + r, hy0 = game::kSlotOriginY + game::kSlotPitch + r;
    // The hole starts r past slot 1 and ends r short of slot 6. With pitch 30 and r 13 that is
    // offsets 43 to 167 from the slot origin, 125 pixels. The 5 is a literal and does not follow
    // kSlotColumns, so a change to the grid must be made here as well.
    const int hspan = 5 * game::kSlotPitch - 2 * r + 1;
    for (int y = p.top; y <= p.bottom; ++y)
        for (int x = p.left; x <= p.right; ++x) {
            const int dx = x - cx, dy = y - cy;
            // Doubling dy squared darkens the field faster vertically. A point 100 to the side has
            // d = 100 and weight 85, one 100 below has d = 141 and weight 120. From d = 300 on the
            // edge colour is reached.
            const int d = ISqrt(static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy * 2);
            Rgb col = Mix(centre, edge, std::min(256, d * 256 / 300));
            // Division truncates towards zero, so noise within 39 of 128 changes nothing, and a
            // value of 255 adds 3 levels.
            const int felt = (ValueNoise2(x * 256 / 3, y * 256 / 3, 77) - 128) / 40;
            col = Offset(col, felt);
            const bool inOuter = InRoundedRect(x, y, x0, y0, span, span, 20);
            const bool inHole = InRoundedRect(x, y, hx0, hy0, hspan, hspan, 8);
            if (inOuter && !inHole) {
                // Each groove is the 2-pixel strip between two rectangles. The radii change by the
                // same 2 (20 to 18, 8 to 10), which keeps the strip even around the corners.
                const bool edgeOuter = !InRoundedRect(x, y, x0 + 2, y0 + 2, span - 4, span - 4, 18);
                const bool edgeHole = InRoundedRect(x, y, hx0 - 2, hy0 - 2, hspan + 4, hspan + 4, 10);
                col = Offset(col, 14);
                if (edgeOuter || edgeHole) col = Mix(col, MakeRgb(8, 24, 32), 150);
            }
            c.SetPixel(a.x + x, a.y + y, col);
        }
}

// Later tests override earlier ones: rim, then highlight, then its bright core. The middle keeps
// the exact BallColour, since at radius 10 the highlight sits 3 left and 3 up with radius 2 and
// does not reach it. Indices without a colour would paint a black ball, so DrawShooter and
// DrawNextBall check theirs first.
void DrawBall(Canvas& c, int cx, int cy, int index, int radius) {
    const Rgb base = BallColour(index);
    const Rgb outline = Scale(base, 112);
    const Rgb shade = Scale(base, 192);
    // The lower limit of 1 keeps a highlight on balls with a radius below 4, where radius / 4 is
    // 0.
    const int hx = cx - radius / 3, hy = cy - radius / 3, hr = std::max(1, radius / 4);
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (!InDisc(x, y, cx, cy, radius)) continue;
            Rgb col = base;
            if (!InDisc(x, y, cx, cy, radius - 1)) {
                col = outline;
            } else if (!InDisc(x, y, cx, cy, radius - 3) && (x - cx) + (y - cy) > 0) {
                col = shade;  // the shadowed lower right rim
            }
            if (InDisc(x, y, hx, hy, hr)) col = Mix(base, kWhite, 150);
            if (InDisc(x, y, hx, hy, hr / 2)) col = Mix(base, kWhite, 210);
            c.SetPixel(x, y, col);
        }
}

// Paints body and rim, then rivets, socket and ball on top. An index outside 1..kBallColourCount
// leaves the socket empty.
void DrawShooter(Canvas& c, Point a, int index) {
    const Point s = Add(a, game::kShooterCentre.x, game::kShooterCentre.y);
    for (int y = s.y - 25; y <= s.y + 25; ++y)
        for (int x = s.x - 25; x <= s.x + 25; ++x) {
            if (!InDisc(x, y, s.x, s.y, 25)) continue;
            Rgb col = kShooterBody;
            if (!InDisc(x, y, s.x, s.y, 22)) {
                // Bevelled rim: lighter at the top left, darker at the bottom right.
                const int shade = (x - s.x) + (y - s.y);
                // The bevel covers the ring beyond radius 22, and the next test then turns its
                // outermost pixel into a dark border.
                col = shade < 0 ? MakeRgb(92, 98, 84) : MakeRgb(30, 33, 28);
                if (!InDisc(x, y, s.x, s.y, 24)) col = MakeRgb(16, 18, 14);
            }
            c.SetPixel(x, y, col);
        }
    // Rivets.
    for (int sx : {-13, 13})
        for (int sy : {-13, 13}) {
            // At 13 across and 13 down a rivet lies about 18 from the centre, between the socket's
            // radius of 13 and the rim that begins past 22.
            FillDisc(c, s.x + sx, s.y + sy, 2, MakeRgb(36, 38, 32));
            c.SetPixel(s.x + sx - 1, s.y + sy - 1, MakeRgb(150, 156, 136));
        }
    // The socket holding the ball.
    FillDisc(c, s.x, s.y, 13, MakeRgb(22, 24, 20));
    // The socket is 1 pixel larger than the ball's radius of 10, so a dark ring stays visible
    // around the ball.
    FillDisc(c, s.x, s.y, 11, MakeRgb(12, 14, 10));
    if (index >= 1 && index <= kBallColourCount) DrawBall(c, s.x, s.y, index, 10);
}

void DrawMarkerLamp(Canvas& c, Point a, bool lit, const LookStyle& look) {
    const Point m = Add(a, game::kMarkerLamp.x, game::kMarkerLamp.y);
    FillRoundedRect(c, m.x - 13, m.y - 9, 27, 19, 6, MakeRgb(20, 14, 10));
    FillRoundedRect(c, m.x - 12, m.y - 8, 25, 17, 5, MakeRgb(82, 70, 60));
    c.FillRect(m.x - 8, m.y - 8, 17, 1, MakeRgb(140, 124, 108));
    const int lx = m.x - 10, ly = m.y - 6, lw = 21, lh = 13;
    ForEachInRoundedRect(lx, ly, lw, lh, 4, [&](int x, int y) {
        Rgb col;
        if (lit) {
            // Rows 2 to 10 of the 13 keep look.marker unmixed; just the two rows at the top and
            // the two at the bottom are shaded.
            col = look.marker;
            if (y < ly + 2) col = Mix(look.marker, kWhite, 96);        // glare
            else if (y >= ly + lh - 2) col = Scale(look.marker, 170);  // lower shadow
        } else {
            col = y < ly + 2 ? MakeRgb(84, 62, 54) : MakeRgb(52, 32, 26);
        }
        c.SetPixel(x, y, col);
    });
}

void DrawNextBall(Canvas& c, Point a, int index) {
    const Point n = Add(a, game::kNextBall.x, game::kNextBall.y);
    // The box reaches 33 above the layout point but 23 below it, which makes room for the caption
    // over the ball.
    FillRoundedRect(c, n.x - 25, n.y - 33, 51, 57, 8, MakeRgb(120, 84, 44));
    FillRoundedRect(c, n.x - 23, n.y - 31, 47, 53, 7, MakeRgb(16, 26, 32));
    const PixelFont& small = SmallFont();
    small.Draw(c, "NEXT", n.x - small.TextWidth("NEXT") / 2, n.y - 28, MakeRgb(230, 214, 170));
    if (index >= 1 && index <= kBallColourCount) DrawBall(c, n.x, n.y + 2, index, game::kBallRadius);
}

void DrawBottomBarCounters(Canvas& c, Point a, int shotsLeft, int score) {
    const PixelFont& small = SmallFont();
    const PixelFont& bold = BoldFont();
    const Rgb label = MakeRgb(214, 190, 140), value = MakeRgb(246, 214, 120);
    DrawInsetPanel(c, a.x + 34, a.y + 24, 96, 33);
    small.Draw(c, "SHOTS LEFT", a.x + 40, a.y + 28, label);
    const std::string shots = std::to_string(shotsLeft);
    // Right-aligned: the text width is subtracted so that the number ends 6 pixels inside the
    // panel's right edge and longer values grow to the left. The score below does the same from
    // 412.
    bold.Draw(c, shots, a.x + 124 - bold.TextWidth(shots), a.y + 40, value);
    DrawInsetPanel(c, a.x + 300, a.y + 24, 118, 33);
    small.Draw(c, "SCORE", a.x + 306, a.y + 28, label);
    const std::string points = std::to_string(score);
    bold.Draw(c, points, a.x + 412 - bold.TextWidth(points), a.y + 40, value);
}

void DrawOkButton(Canvas& c, Point centre, int variant, const LookStyle& look) {
    const int x = centre.x - 17, y = centre.y - 11, w = 35, h = 23;
    // The style arrays are indexed with 0 or 1, so any nonzero variant is folded to 1.
    const int v = variant == 0 ? 0 : 1;
    const Rgb ground = look.okGround[v];
    const Rgb ink = look.okInk[v];
    FillRoundedRect(c, x, y, w, h, look.okCorner, look.okRim);
    FillRoundedRect(c, x + 1, y + 1, w - 2, h - 2, look.okCorner - 1, ground);
    c.FillRect(x + 5, y + 2, w - 10, 1, Mix(ground, kWhite, 160));               // top gloss
    c.FillRect(x + 4, y + h - 3, w - 8, 1, Mix(ground, MakeRgb(120, 80, 40), 90));  // bottom shade
    const PixelFont& font = CompactBoldFont();
    font.Draw(c, "OK", centre.x - font.TextWidth("OK") / 2, centre.y - 3, ink);
}

// The point passed in is not the middle of the button: the button runs from 24 left of it to 74
// right of it. Both words and the arrow sit at fixed offsets rather than measured ones, so another
// font or wording needs new offsets.
void DrawPlayButton(Canvas& c, Point wordCentre, int variant, const LookStyle& look) {
    const int x = wordCentre.x - 24, y = wordCentre.y - 10, w = 99, h = 21;
    const int v = variant == 0 ? 0 : 1;
    const Rgb top = look.playTop[v];
    const Rgb bottom = look.playBottom[v];
    const Rgb ink = look.playInk[v];
    FillRoundedRect(c, x, y, w, h, look.playCorner, look.playRim);
    ForEachInRoundedRect(x + 1, y + 1, w - 2, h - 2, look.playCorner - 1,
                         [&](int px, int py) { c.SetPixel(px, py, Mix(top, bottom, (py - y) * 256 / h)); });
    const PixelFont& font = CompactBoldFont();
    font.Draw(c, "PLAY", wordCentre.x - 12, wordCentre.y - 3, ink);
    font.Draw(c, "AGAIN", wordCentre.x + 16, wordCentre.y - 3, ink);
    FillTriangle(c, wordCentre.x + 55, wordCentre.y - 5, wordCentre.x + 55, wordCentre.y + 5,
                 wordCentre.x + 64, wordCentre.y, ink);
}

void DrawResultsPanel(Canvas& c, Point a, const ResultsContent& content, const LookStyle& look) {
    const Box& box = game::kResultsPanel;
    // The panel starts 16 pixels above the layout box to make room for the title. The rows further
    // down hang from p, the position of the points label.
    DrawParchmentPanel(c, a.x + box.left, a.y + box.top - 16, box.Width(), box.Height() + 16, look);
    const PixelFont& bold = BoldFont();
    const PixelFont& small = SmallFont();
    const Point p = Add(a, game::kPointsLabel.x, game::kPointsLabel.y);
    const Rgb title = look.panelTitle, label = MakeRgb(92, 60, 32), brown = MakeRgb(112, 78, 44);
    const char* titleText = content.heading == ResultsHeading::LastGame ? "RESULTS" : "GAME OVER";
    const int cx = a.x + (box.left + box.right) / 2;
    bold.Draw(c, titleText, cx - bold.TextWidth(titleText) / 2, a.y + box.top - 6, title);
    c.FillRect(a.x + box.left + 12, a.y + box.top + 8, box.Width() - 24, 1, MakeRgb(206, 186, 146));

    switch (content.heading) {
        case ResultsHeading::Points:
            small.Draw(c, "Points", p.x - 12, p.y - 3, look.pointsInk);
            c.FillRect(p.x + 20, p.y, a.x + box.right - 12 - (p.x + 20), 1, MakeRgb(206, 186, 146));
            break;
        case ResultsHeading::LastGame:
            bold.Draw(c, "LAST GAME", p.x - 7, p.y - 4, look.lastGameInk, 1);
            break;
        case ResultsHeading::PlayAgain:
            FillRoundedRect(c, p.x - 10, p.y - 8, 62, 16, 3, look.ribbonEdge);
            FillRoundedRect(c, p.x - 9, p.y - 7, 60, 14, 2, look.ribbon);
            small.Draw(c, "Play again?", p.x - 5, p.y - 3, kBlack);
            break;
    }

    // This compares text, not a number: an empty string or exactly "0" counts as no tokens, and
    // any other string gets the praise.
    const char* cheer = content.tokens.empty() || content.tokens == "0" ? "Better luck next time!" : "Well played!";
    small.Draw(c, cheer, p.x - 15, p.y + 15, brown);

    // Three rows with a white box each; the assistant reads the black digits.
    auto digitBox = [&](const game::Box& read) {
        // The white box follows the reading box vertically, with 3 pixels to spare above and
        // below, but its left edge and width are fixed relative to p.
        const int bx = p.x + 46, by = p.y + read.top - 3, bw = 65, bh = read.Height() + 6;
        FillRoundedRect(c, bx, by, bw, bh, 3, MakeRgb(176, 156, 120));
        FillRoundedRect(c, bx + 1, by + 1, bw - 2, bh - 2, 2, kWhite);
    };
    const game::Box& score = game::kScoreDigits;
    const game::Box& middle = game::kTokenDigitsAlternative;
    const game::Box& bottom = game::kTokenDigits;
    // The boxes must be filled before any digits are drawn, as the white fill would erase them.
    digitBox(score);
    digitBox(middle);
    digitBox(bottom);
    auto drawDigits = [&](const game::Box& read, const std::string& digits, bool black) {
        // The number is first drawn on a white canvas of its own, so recolouring black to brown
        // cannot touch anything else on the panel. Copying it over then brings its white ground
        // along, which blends into the box.
        Canvas number(ResultsNumberWidth(digits), kResultsDigitRows, kWhite);
        DrawResultsNumber(number, digits, 0, 0);
        if (!black)
            for (int y = 0; y < number.Height(); ++y)
                for (int x = 0; x < number.Width(); ++x)
                    if (number.Pixel(x, y) == kBlack) number.SetPixel(x, y, brown);
        c.Draw(number, p.x + read.left + 1, p.y + read.top + 3);
    };
    // Tokens and shots trade rows depending on tokensInMiddleRow. Labels, coin and digits all use
    // these two references, so they stay together.
    const game::Box& tokenRow = content.tokensInMiddleRow ? middle : bottom;
    const game::Box& shotRow = content.tokensInMiddleRow ? bottom : middle;
    small.Draw(c, "Score", p.x - 15, p.y + score.top + 5, label);
    small.Draw(c, "Tokens", p.x - 15, p.y + tokenRow.top + 5, label);
    small.Draw(c, "Shots", p.x - 15, p.y + shotRow.top + 5, label);
    // A gold coin beside the tokens.
    const int coinX = p.x + 36, coinY = p.y + tokenRow.top + 7;
    FillDisc(c, coinX, coinY, 4, MakeRgb(150, 104, 20));
    FillDisc(c, coinX, coinY, 3, MakeRgb(236, 190, 64));
    c.SetPixel(coinX - 1, coinY - 1, MakeRgb(255, 240, 180));
    drawDigits(score, content.score, true);
    drawDigits(tokenRow, content.tokens, true);
    drawDigits(shotRow, content.shots, false);
}

void DrawLobbyPanel(Canvas& c, Point a, int playButtonVariant, int gamesPlayed, const LookStyle& look) {
    const Box& box = game::kLobbyPanel;
    const int x = a.x + box.left, y = a.y + box.top, w = box.Width(), h = box.Height();
    FillRoundedRect(c, x, y, w, h, 10, MakeRgb(96, 66, 30));
    FillRoundedRect(c, x + 2, y + 2, w - 4, h - 4, 9, MakeRgb(206, 166, 84));
    ForEachInRoundedRect(x + 4, y + 4, w - 8, h - 8, 7, [&](int px, int py) {
        c.SetPixel(px, py, Mix(MakeRgb(22, 54, 66), MakeRgb(12, 30, 40), (py - y) * 256 / h));
    });
    const PixelFont& bold = BoldFont();
    const PixelFont& small = SmallFont();
    const int cx = x + w / 2;
    // Logo at twice the font's size with a drop shadow.
    const int logoW = bold.TextWidth("DALVO") * 2;
    auto logo = [&](int ox, int oy, Rgb col) {
        // Each ink pixel of the font becomes a 2x2 block: ink at (3, 1) covers columns 6 and 7 and
        // rows 2 and 3 from the logo's origin.
        bold.ForEachInk("DALVO", 0, 0, [&](int px, int py) {
            c.FillRect(ox + px * 2, oy + py * 2, 2, 2, col);
        });
    };
    // The shadow is drawn first, 2 pixels right and down, so that the bright copy lies over it.
    logo(cx - logoW / 2 + 2, y + 16, MakeRgb(6, 16, 20));
    logo(cx - logoW / 2, y + 14, MakeRgb(246, 206, 96));
    // The trailing 2 must be the same in TextWidth and Draw, or the word is no longer centred.
    bold.Draw(c, "RINGS", cx - bold.TextWidth("RINGS", 2) / 2, y + 40, MakeRgb(232, 222, 196), 2);
    const Rgb text = MakeRgb(196, 214, 214);
    const char* lines[] = {"Pop groups of balls that", "match the shooter's ball.",
                           "Clear the ring for", "a big bonus!"};
    int ly = y + 64;
    for (const char* line : lines) {
        small.Draw(c, line, cx - small.TextWidth(line) / 2, ly, text);
        ly += 11;
    }
    // A few decorative balls.
    const int colours[] = {1, 4, 2, 5, 7};  // no blue or orange: they would light the colour zone
    // The five centres run from cx - 56 to cx + 56 in steps of 28, which leaves gaps between balls
    // 19 pixels wide.
    for (int i = 0; i < 5; ++i) DrawBall(c, cx - 56 + i * 28, y + 128, colours[i], 9);
    const std::string games = "Games played: " + std::to_string(gamesPlayed);
    small.Draw(c, games, cx - small.TextWidth(games) / 2, y + 150, MakeRgb(150, 176, 180));
    // The button's place comes from the anchor and its own layout point, not from the panel's
    // corner, and it has to follow the panel's ground, which would cover it.
    DrawPlayButton(c, Add(a, game::kPlayButton.x, game::kPlayButton.y), playButtonVariant, look);
}

// The point m is the centre of the mark, and panel, band and tab are placed around it. The mark
// comes last because it lies on top of the panel and the band.
void DrawSideBar(Canvas& c, Point m, SideMark mark, const LookStyle& look) {
    // Slate panel with the dark title band and the orange tab below it.
    FillRoundedRect(c, m.x - 7, m.y - 15, 176, 50, 4, MakeRgb(58, 62, 70));
    c.FillRect(m.x + 3, m.y - 10, 162, 21, kSideBarBand);
    SmallFont().Draw(c, "DALVO RINGS", m.x + 14, m.y - 3, MakeRgb(196, 196, 196));
    FillRoundedRect(c, m.x + 16, m.y + 13, 19, 17, 3, kSideBarOrange);
    c.FillRect(m.x + 23, m.y + 17, 5, 1, MakeRgb(255, 236, 200));
    c.FillRect(m.x + 25, m.y + 15, 1, 5, MakeRgb(255, 236, 200));
    c.FillRect(m.x + 19, m.y + 24, 13, 1, MakeRgb(255, 236, 200));
    c.FillRect(m.x + 19, m.y + 26, 9, 1, MakeRgb(255, 236, 200));

    const int w = mark == SideMark::Narrow ? 6 : 7;
    const int h = mark == SideMark::Short ? 23 : 25;
    // Full size is 7x25, from -3 to +3 across and -12 to +12 down. Narrow spans -3 to +2, so it
    // loses the right column, and Short loses one row at the top and one at the bottom.
    const int left = m.x - w / 2, top = m.y - h / 2;
    c.FillRect(left - 1, top - 1, w + 2, h + 2, MakeRgb(20, 20, 20));
    const Rgb orange = look.markEdge, yellow = look.markBody;
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the fade end exactly on the edge colour: with 25 rows, row 12
        // has weight 128 and row 24 has 256.
        const Rgb body = mark == SideMark::Fading ? Mix(yellow, orange, y * 256 / (h - 1)) : yellow;
        c.SetPixel(left, top + y, orange);
        for (int x = 1; x < w; ++x) c.SetPixel(left + x, top + y, body);
    }
}

}  // namespace tw::art
