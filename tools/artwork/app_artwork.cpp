/*
 * Paints the program's own pictures pixel by pixel into canvases, without reading any image. The
 * skin, the button faces and the marker are drawn at final size, and the skin calls the same face
 * routine that serves the separate buttons, so the two agree. The icons are drawn four times too
 * large on a canvas filled with a key colour, then averaged down to colour plus alpha. Later steps
 * cover or blend with what is already there, so their order matters throughout. Wood seeds are
 * constants or come from the button's word, so nothing here depends on a clock or a random source.
 */
#include "tools/artwork/app_artwork.h"

#include <algorithm>

#include "tools/artwork/noise.h"
#include "tools/artwork/pixel_font.h"
#include "tools/artwork/shapes.h"
#include "tools/artwork/wood.h"

namespace tw::art {
namespace {

// Shared by the skin's button recesses and the corners of the button faces, so a rounded face
// placed in its recess shows no square corners.
constexpr Rgb kRecess = MakeRgb(58, 34, 16);

// Settings common to the skin's planks and the program icon's frame. Callers choose the seed, and
// the icon also replaces the period to suit its size.
WoodStyle SkinWood(uint32_t seed) {
    WoodStyle s;
    s.light = MakeRgb(198, 142, 80);
    s.dark = MakeRgb(160, 108, 56);
    s.line = MakeRgb(116, 72, 36);
    s.period = 6;
    s.toneSpread = 12;
    s.seed = seed;
    return s;
}

// PlankFor fills these by position and all six have the same type, so reordering the fields would
// swap colours without a compile error.
struct PlankColours {
    Rgb light, dark, line, outline, ink, inkEdge;
};

// A state without a case of its own gets the Normal palette.
PlankColours PlankFor(FaceState state) {
    switch (state) {
        case FaceState::Hover:
            return {MakeRgb(255, 238, 150), MakeRgb(252, 208, 96), MakeRgb(226, 166, 58),
                    MakeRgb(150, 92, 20), MakeRgb(96, 40, 8), MakeRgb(255, 248, 200)};
        case FaceState::Pressed:
            return {MakeRgb(214, 164, 62), MakeRgb(192, 136, 40), MakeRgb(160, 104, 28),
                    MakeRgb(90, 54, 14), MakeRgb(56, 30, 8), MakeRgb(232, 196, 112)};
        case FaceState::Disabled:
            return {MakeRgb(196, 192, 184), MakeRgb(176, 172, 164), MakeRgb(156, 152, 144),
                    MakeRgb(110, 106, 100), MakeRgb(132, 128, 122), MakeRgb(214, 212, 206)};
        case FaceState::Normal:
        default:
            return {MakeRgb(250, 216, 104), MakeRgb(234, 180, 62), MakeRgb(200, 138, 42),
                    MakeRgb(112, 70, 20), MakeRgb(74, 40, 12), MakeRgb(255, 238, 170)};
    }
}

// FNV-1a hash of the word; unsigned overflow wraps, as the hash expects. The state is left out on
// purpose of the result: the four faces of one word share a seed, so only the colours differ
// between their planks.
uint32_t WordSeed(const std::string& word) {
    uint32_t h = 2166136261u;
    // The cast stops bytes above 127 from being sign-extended where char is signed, which would
    // make the seed differ between platforms.
    for (char c : word) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// A soft cloud: overlapping discs blended over the sky.
void DrawCloud(Canvas& c, int cx, int cy, int scale) {
    // Each row is x offset, y offset and radius in pixels at scale 4; other scales multiply by
    // scale / 4 and truncate. At scale 3 the first disc lies at (-10, 1) with radius 6.
    const int parts[][3] = {{-14, 2, 8}, {-5, -3, 10}, {6, -1, 9}, {15, 3, 7}, {0, 4, 8}};
    // The scanned box does not grow with the scale. Scale 5 fits, but at scale 7 the left disc
    // would reach 24 + 14 = 38 pixels out and be cut off at 32.
    for (int y = cy - 20; y <= cy + 16; ++y)
        for (int x = cx - 32; x <= cx + 32; ++x) {
            int best = 0;
            for (const auto& p : parts) {
                const int px = cx + p[0] * scale / 4, py = cy + p[1] * scale / 4, r = p[2] * scale / 4;
                const int dx = x - px, dy = y - py;
                // The factor 256 * 256 under the root yields a distance in 1/256 pixel, and
                // doubling the dy term flattens the discs to about 70 percent of their width.
                const int d = ISqrt(static_cast<int64_t>(dx) * dx * 256 * 256 + static_cast<int64_t>(dy) * dy * 256 * 256 * 2);
                const int inside = r * 256 - d;  // > 0 inside, in 1/256 px
                // Coverage climbs from 0 at the rim to 256 three pixels in; one pixel in it is 256
                // / 3 = 85. Taking the maximum rather than a sum keeps overlapping discs from
                // showing as brighter patches.
                best = std::max(best, std::min(256, inside / 3));
            }
            // White is capped at 200 of 256, so some sky shows even through the core. Clipping is
            // to the canvas only; keeping a cloud inside the panel is up to the caller's
            // coordinates.
            if (best > 0 && c.Contains(x, y)) c.SetPixel(x, y, Mix(c.Pixel(x, y), kWhite, best * 200 / 256));
        }
}

// Icons are drawn four times larger and averaged down for smooth edges.
constexpr Rgb kIconKey = 0xFF00FF;

// Turns each factor x factor block of the large drawing into one pixel. Sides should be multiples
// of the factor, since leftover rows and columns are dropped. Pixels with no drawn sample keep
// colour 0 and alpha 0.
IconImage Downsample(const Canvas& big, int factor) {
    const int w = big.Width() / factor, h = big.Height() / factor;
    IconImage out{Canvas(w, h, 0), std::vector<uint8_t>(static_cast<std::size_t>(w * h), 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    const Rgb c = big.Pixel(x * factor + sx, y * factor + sy);
                    // Key samples count towards alpha but not colour; averaging them in would
                    // leave a magenta fringe. For the same reason no drawing may use the key
                    // colour itself.
                    if (c == kIconKey) continue;
                    r += RedOf(c);
                    g += GreenOf(c);
                    b += BlueOf(c);
                    ++n;
                }
            if (n == 0) continue;
            out.colour.SetPixel(x, y, MakeRgb(r / n, g / n, b / n));
            // Alpha is the drawn share of the block: with factor 4, 8 of 16 samples make 8 * 255 /
            // 16 = 127, and all 16 make 255.
            out.alpha[static_cast<std::size_t>(y * w + x)] = static_cast<uint8_t>(n * 255 / (factor * factor));
        }
    return out;
}

// The gem of the hint marker as a set of facets inside a w x w box.
void DrawGem(Canvas& c, int ox, int oy, int size, bool withSparkle) {
    // Coordinates on a 23-unit grid, scaled to `size`.
    auto s = [&](int v) { return v * size / 23; };
    // Seven corners serve all facets: a and b on the top edge, d, i, j and c along the girdle from
    // left to right, and t at the tip. Neighbouring facets reuse the same rounded coordinates, so
    // they meet at any size.
    const int ax = ox + s(5), ay = oy + s(3), bx = ox + s(17), by = oy + s(3);
    const int cx = ox + s(21), cy = oy + s(8), dx = ox + s(1), dy = oy + s(8);
    const int ix = ox + s(8), jx = ox + s(14), iy = oy + s(8);
    const int tx = ox + s(11), ty = oy + s(21);
    FillTriangle(c, ax, ay, dx, dy, ix, iy, MakeRgb(244, 96, 96));
    FillTriangle(c, ax, ay, bx, by, jx, iy, MakeRgb(255, 138, 132));
    FillTriangle(c, ax, ay, ix, iy, jx, iy, MakeRgb(255, 138, 132));
    FillTriangle(c, bx, by, cx, cy, jx, iy, MakeRgb(206, 40, 48));
    FillTriangle(c, dx, dy, ix, iy, tx, ty, MakeRgb(226, 44, 52));
    FillTriangle(c, ix, iy, jx, iy, tx, ty, MakeRgb(196, 22, 32));
    FillTriangle(c, jx, iy, cx, cy, tx, ty, MakeRgb(142, 10, 22));
    if (withSparkle) {
        // Only the centre scales; the arms stay one pixel long, which suits a gem drawn at final
        // size.
        const int sx = ox + s(8), sy = oy + s(5);
        const Rgb spark = MakeRgb(255, 244, 240);
        c.SetPixel(sx, sy, spark);
        c.SetPixel(sx - 1, sy, MakeRgb(255, 200, 196));
        c.SetPixel(sx + 1, sy, MakeRgb(255, 200, 196));
        c.SetPixel(sx, sy - 1, MakeRgb(255, 200, 196));
        c.SetPixel(sx, sy + 1, MakeRgb(255, 200, 196));
    }
}

}  // namespace

Canvas DrawButtonFace(const std::string& word, FaceState state) {
    Canvas c(kFaceWidth, kFaceHeight, kRecess);
    const PlankColours p = PlankFor(state);
    WoodStyle wood;
    wood.light = p.light;
    wood.dark = p.dark;
    // Softens the grain by stopping a little over half way from the dark tone to the line colour.
    wood.line = Mix(p.dark, p.line, 140);
    wood.period = 5;
    wood.toneSpread = 6;
    wood.seed = WordSeed(word);
    // A pressed face moves its nails and word one pixel right and down, while the plank keeps its
    // outline, so the button seems to sink.
    const int inset = state == FaceState::Pressed ? 1 : 0;
    ForEachInRoundedRect(0, 0, kFaceWidth, kFaceHeight, 6, [&](int x, int y) {
        c.SetPixel(x, y, WoodAt(wood, x, y));
    });
    // Drawn after the wood, which would otherwise cover it. The shading below starts at row or
    // column 1 and leaves this outer line intact.
    OutlineRoundedRect(c, 0, 0, kFaceWidth, kFaceHeight, 6, p.outline);
    if (state == FaceState::Pressed) {
        // Pushed in: shadow along the top and left inner edges.
        for (int x = 3; x < kFaceWidth - 3; ++x) {
            c.SetPixel(x, 1, Mix(c.Pixel(x, 1), kBlack, 110));
            c.SetPixel(x, 2, Mix(c.Pixel(x, 2), kBlack, 60));
        }
        for (int y = 3; y < kFaceHeight - 3; ++y) c.SetPixel(1, y, Mix(c.Pixel(1, y), kBlack, 90));
    } else {
        // Raised: a glossy top edge and a darker lower lip.
        for (int x = 4; x < kFaceWidth - 4; ++x) {
            c.SetPixel(x, 1, Mix(c.Pixel(x, 1), kWhite, 150));
            c.SetPixel(x, 2, Mix(c.Pixel(x, 2), kWhite, 70));
            c.SetPixel(x, kFaceHeight - 2, Mix(c.Pixel(x, kFaceHeight - 2), kBlack, 70));
            c.SetPixel(x, kFaceHeight - 3, Mix(c.Pixel(x, kFaceHeight - 3), kBlack, 35));
        }
    }
    // Two little nails at the plank's ends.
    for (int nx : {6, kFaceWidth - 7}) {
        const Rgb nail = state == FaceState::Disabled ? MakeRgb(150, 146, 140) : MakeRgb(140, 96, 40);
        c.SetPixel(nx + inset, 14 + inset, nail);
        c.SetPixel(nx + inset, 15 + inset, Mix(nail, kBlack, 80));
        c.SetPixel(nx + 1 + inset, 14 + inset, Mix(nail, kWhite, 90));
    }
    const PixelFont& font = BoldFont();
    const int tw = font.TextWidth(word);
    const int x = (kFaceWidth - tw) / 2 + inset, y = (kFaceHeight - font.Height()) / 2 + inset;
    // The light edge goes down first, one pixel right and below, so the ink covers all but its
    // rim. A disabled face omits it and looks flat.
    if (state != FaceState::Disabled) font.Draw(c, word, x + 1, y + 1, p.inkEdge);
    font.Draw(c, word, x, y, p.ink);
    return c;
}

Canvas DrawSkin() {
    Canvas c(kSkinWidth, kSkinHeight, 0);
    // Horizontal planks with seams.
    const int plankHeight = 41;
    // Eight planks of 41 pixels fill the height of 328 exactly. Each has its own seed, 300 to 307,
    // and its own sideways shift, so that the boards do not repeat one pattern.
    for (int top = 0, i = 0; top < kSkinHeight; top += plankHeight, ++i) {
        FillWood(c, 0, top, kSkinWidth, plankHeight, SkinWood(300 + static_cast<uint32_t>(i)), false,
                 -37 * i, top);
        c.FillRect(0, top, kSkinWidth, 1, MakeRgb(96, 60, 28));
        c.FillRect(0, top + 1, kSkinWidth, 1, MakeRgb(214, 166, 108));
    }
    // Frame edge.
    Bevel(c, 0, 0, kSkinWidth, kSkinHeight, 1, MakeRgb(70, 42, 18), MakeRgb(70, 42, 18));
    Bevel(c, 1, 1, kSkinWidth - 2, kSkinHeight - 2, 1, MakeRgb(226, 180, 120), MakeRgb(110, 70, 34));

    // Display panel: sunken, sky blue with clouds.
    const int dx = 5, dy = 8, dw = 218, dh = 180;
    // The two pixel bevel leaves an interior from (7, 10) to (220, 185). The gradient has to come
    // before the clouds, the name and the shadow, because those blend with the pixels they find.
    Bevel(c, dx, dy, dw, dh, 2, MakeRgb(92, 56, 24), MakeRgb(232, 196, 140));
    FillVerticalGradient(c, dx + 2, dy + 2, dw - 4, dh - 4, MakeRgb(92, 164, 226), MakeRgb(196, 230, 250));
    DrawCloud(c, 52, 46, 4);
    DrawCloud(c, 170, 30, 3);
    DrawCloud(c, 140, 104, 5);
    DrawCloud(c, 40, 138, 3);
    // Faint name at the panel's foot.
    const PixelFont& bold = BoldFont();
    const char* name = "TARNWICK";
    // The 2 here is the same scale that ForEachInk receives last; the two must agree or the name
    // is off centre.
    const int nw = bold.TextWidth(name, 2);
    bold.ForEachInk(name, (kSkinWidth - nw) / 2, 168, [&](int x, int y) {
        c.SetPixel(x, y, Mix(c.Pixel(x, y), kWhite, 120));
    }, 2);
    // Inner shadow along the top and left of the panel.
    for (int x = dx + 2; x < dx + dw - 2; ++x) c.SetPixel(x, dy + 2, Mix(c.Pixel(x, dy + 2), MakeRgb(20, 50, 90), 90));
    for (int y = dy + 2; y < dy + dh - 2; ++y) c.SetPixel(dx + 2, y, Mix(c.Pixel(dx + 2, y), MakeRgb(20, 50, 90), 90));

    // Stats panel: parchment with a divider under the first line.
    const int sx = 6, sy = 189, sw = 215, sh = 39;
    FillRoundedRect(c, sx, sy, sw, sh, 3, MakeRgb(104, 66, 30));
    ForEachInRoundedRect(sx + 1, sy + 1, sw - 2, sh - 2, 2, [&](int x, int y) {
        // Dividing x by 7 but y by 2 stretches the noise sideways into fibres. The result is only
        // a few levels: a noise value of 200 becomes 72 / 32 = 2.
        const int grain = (ValueNoise2(x * 256 / 7, y * 256 / 2, 41) - 128) / 32;
        c.SetPixel(x, y, Offset(Mix(MakeRgb(248, 238, 210), MakeRgb(236, 222, 188), (y - sy) * 256 / sh), grain));
    });
    c.FillRect(sx + 2, sy + 1, sw - 4, 1, MakeRgb(206, 186, 150));
    // A dark row above a light one reads as a groove. The upright line at x 111 covers rows 193 to
    // 203 and stops short of it.
    c.FillRect(sx + 6, 206, sw - 12, 1, MakeRgb(208, 188, 150));
    c.FillRect(sx + 6, 207, sw - 12, 1, MakeRgb(255, 250, 236));
    c.FillRect(111, sy + 4, 1, 206 - sy - 6, MakeRgb(208, 188, 150));

    // Recesses with the four plank buttons as they look at rest.
    const struct {
        int x, y;
        const char* word;
    } buttons[] = {{9, 236, "SHOW HINT"}, {114, 236, "AUTOPLAY"}, {9, 268, "PLAY HINT"}, {114, 268, "COLLAPSE"}};
    for (const auto& b : buttons) {
        c.FillRect(b.x - 1, b.y - 1, kFaceWidth + 2, kFaceHeight + 2, kRecess);
        c.FillRect(b.x, b.y + kFaceHeight + 1, kFaceWidth + 1, 1, MakeRgb(222, 176, 116));
        c.FillRect(b.x + kFaceWidth + 1, b.y, 1, kFaceHeight + 1, MakeRgb(222, 176, 116));
        // Uses the ordinary Normal face, so drawing that face again at the same position changes
        // nothing. The recess must be filled first, as it would cover the button.
        c.Draw(DrawButtonFace(b.word, FaceState::Normal), b.x, b.y);
    }

    // Dark bottom bar for the status line, the clock and the news strip.
    const int by = 302;
    c.FillRect(0, by - 1, kSkinWidth, 1, MakeRgb(60, 36, 16));
    // The bar spans the full width and paints over the lower part of the frame bevel, which is why
    // its own edge lines follow at the end.
    FillVerticalGradient(c, 0, by, kSkinWidth, kSkinHeight - by, MakeRgb(48, 38, 30), MakeRgb(20, 16, 12));
    c.FillRect(0, by, kSkinWidth, 1, MakeRgb(120, 92, 62));
    FillRoundedRect(c, 5, 305, 145, 21, 4, MakeRgb(14, 12, 10));
    // Each field is a dark rounded box with a lighter one inset by a pixel, leaving a one pixel
    // rim.
    FillRoundedRect(c, 6, 306, 143, 19, 3, MakeRgb(30, 26, 22));
    FillRoundedRect(c, 152, 305, 71, 21, 4, MakeRgb(14, 12, 10));
    FillRoundedRect(c, 153, 306, 69, 19, 3, MakeRgb(30, 26, 22));
    c.FillRect(0, kSkinHeight - 1, kSkinWidth, 1, MakeRgb(8, 6, 4));
    c.FillRect(kSkinWidth - 1, by, 1, kSkinHeight - by, MakeRgb(8, 6, 4));
    c.FillRect(0, by, 1, kSkinHeight - by, MakeRgb(8, 6, 4));
    return c;
}

Canvas DrawMarkerGem() {
    // White means background in the edge test below, so no gem colour may be pure white; the
    // sparkle's 255, 244, 240 stays just short of it. The marker size equals the gem's 23-unit
    // grid, so its coordinates map one to one.
    Canvas c(kMarkerSize, kMarkerSize, kWhite);
    DrawGem(c, 0, 0, kMarkerSize, true);
    // Dark outline around the gem, on its own pixels.
    Canvas copy = c;
    for (int y = 0; y < kMarkerSize; ++y)
        for (int x = 0; x < kMarkerSize; ++x) {
            if (copy.Pixel(x, y) == kWhite) continue;
            const bool edge = copy.Pixel(x - 1, y) == kWhite || copy.Pixel(x + 1, y) == kWhite ||
                              copy.Pixel(x, y - 1) == kWhite || copy.Pixel(x, y + 1) == kWhite ||
                              x == 0 || y == 0 || x == kMarkerSize - 1 || y == kMarkerSize - 1;
            // The outline replaces the gem's outermost pixels instead of surrounding them, so the
            // marker does not grow.
            if (edge) c.SetPixel(x, y, MakeRgb(110, 0, 12));
        }
    return c;
}

std::vector<IconImage> ProgramIcon() {
    std::vector<IconImage> images;
    for (int size : {16, 32, 48}) {
        const int f = 4, S = size * f;
        // The side S is 64, 128 or 192 here. Measures based on S keep their proportion between
        // sizes, while those based on f stay fixed in output pixels.
        Canvas big(S, S, kIconKey);
        // Wooden rounded square, sky inside, a blue ball and the red gem above it.
        const int frame = std::max(f * 1, S / 12);
        const int radius = S / 5;
        WoodStyle wood = SkinWood(77);
        wood.period = std::max(3, S / 10);
        ForEachInRoundedRect(0, 0, S, S, radius, [&](int x, int y) { big.SetPixel(x, y, WoodAt(wood, x, y)); });
        // Darkens a ring f samples wide, which is one pixel after averaging.
        ForEachInRoundedRect(0, 0, S, S, radius, [&](int x, int y) {
            if (!InRoundedRect(x, y, f, f, S - 2 * f, S - 2 * f, radius - f)) big.SetPixel(x, y, MakeRgb(90, 54, 22));
        });
        ForEachInRoundedRect(frame, frame, S - 2 * frame, S - 2 * frame, radius / 2, [&](int x, int y) {
            big.SetPixel(x, y, Mix(MakeRgb(96, 168, 228), MakeRgb(200, 232, 250), y * 256 / S));
        });
        // Places the ball just above the lower frame: for S 64 the radius is 14 and the centre
        // lies at y 64 - 5 - 14 - 3 = 42.
        const int ballR = S * 22 / 100, bcx = S / 2, bcy = S - frame - ballR - S / 20;
        for (int y = bcy - ballR; y <= bcy + ballR; ++y)
            for (int x = bcx - ballR; x <= bcx + ballR; ++x) {
                if (!InDisc(x, y, bcx, bcy, ballR)) continue;
                // Shading is measured from a point a third of the radius up and left of the
                // centre, so the highlight sits there; full dark is reached at one and a half
                // radii.
                const int dxl = x - (bcx - ballR / 3), dyl = y - (bcy - ballR / 3);
                const int d = ISqrt(static_cast<int64_t>(dxl) * dxl + static_cast<int64_t>(dyl) * dyl);
                const Rgb col = Mix(MakeRgb(150, 190, 255), MakeRgb(30, 60, 150), std::min(256, d * 256 / (ballR * 3 / 2)));
                big.SetPixel(x, y, InDisc(x, y, bcx, bcy, ballR - f / 2) ? col : MakeRgb(20, 36, 90));
            }
        const int gem = S * 46 / 100;
        // Drawn last because its tip overlaps the ball: for S 64 the tip is at y 32 and the ball
        // begins at 28. A one-sample sparkle would be a sixteenth of an output pixel, so it is
        // left off.
        DrawGem(big, (S - gem) / 2, frame + S / 40, gem, false);
        images.push_back(Downsample(big, f));
    }
    return images;
}

std::vector<IconImage> PlayIcon() {
    const int f = 4, S = 16 * f;
    Canvas big(S, S, kIconKey);
    FillTriangle(big, 3 * f, 1 * f, 3 * f, 15 * f, 14 * f, 8 * f, MakeRgb(120, 0, 8));
    // Inner triangle shaded from light to dark.
    Canvas inner(S, S, kIconKey);
    // This second canvas is only a mask. FillTriangle takes a single colour, so the loop below
    // shades each masked pixel by its height.
    FillTriangle(inner, 4 * f + 2, 3 * f, 4 * f + 2, 13 * f, 12 * f, 8 * f, 0xFFFFFF);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (inner.Pixel(x, y) != kIconKey) big.SetPixel(x, y, Mix(MakeRgb(255, 110, 96), MakeRgb(200, 16, 24), y * 256 / S));
    return {Downsample(big, f)};
}

std::vector<IconImage> FolderIcon() {
    const int f = 4, S = 16 * f;
    Canvas big(S, S, kIconKey);
    const Rgb outline = MakeRgb(140, 96, 20);
    // Back with its tab.
    FillRoundedRect(big, 1 * f, 2 * f, 6 * f, 3 * f, f, outline);
    FillRoundedRect(big, 1 * f, 3 * f, 14 * f, 11 * f, f, outline);
    FillRoundedRect(big, 1 * f + 3, 3 * f + 3, 14 * f - 6, 11 * f - 6, f - 2, MakeRgb(214, 162, 48));
    // Reaches down past the body's top outline, rows 12 to 14, and wipes it out below the tab, so
    // tab and back become one shape. It must follow the body's fill and outline.
    FillRoundedRect(big, 1 * f + 3, 2 * f + 3, 6 * f - 6, 2 * f, f - 2, MakeRgb(214, 162, 48));
    // Front flap.
    FillRoundedRect(big, 1 * f, 6 * f, 14 * f, 8 * f, f, outline);
    // The inset of 3 samples leaves an outline three quarters of a pixel wide, and the shade is
    // measured from the flap's own top edge.
    ForEachInRoundedRect(1 * f + 3, 6 * f + 3, 14 * f - 6, 8 * f - 6, f - 2, [&](int x, int y) {
        big.SetPixel(x, y, Mix(MakeRgb(255, 226, 120), MakeRgb(240, 184, 56), (y - 6 * f) * 256 / (8 * f)));
    });
    return {Downsample(big, f)};
}

}  // namespace tw::art
