/*
 * Paints the whole page for one state of the game, back to front: site page, frame, playfield,
 * balls, counters, then the panel of the phase and the side bar. Beside the canvas runs a NoiseMap
 * of the same size, in which each element enters how much noise its pixels may take. Later entries
 * replace earlier ones, so they must follow the drawing order. The noise itself is applied once,
 * at the very end. The picture is drawn at 100 %; o.scale plays no part here.
 */
#include "tools/practice_board/board_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "res/artwork_ids.h"
#include "tools/artwork/game_layout.h"
#include "tools/artwork/noise.h"
#include "tools/artwork/pixel_font.h"
#include "tools/artwork/shapes.h"

namespace tw::board {
namespace {

namespace game = art::game;
using art::MakeRgb;
using art::Rgb;

// Noise caps: the largest per-channel change each element tolerates.
constexpr int kCapBall = 4;       // ball colours are read within 5
constexpr int kCapTemplate = 20;  // searched within 25
constexpr int kCapSideBar = 4;    // its dark band is counted within 5

art::SideMark SideMarkOf(int templateNumber) {
    switch (templateNumber) {
        case IDB_TPL_SIDE_MARK_NARROW: return art::SideMark::Narrow;
        case IDB_TPL_SIDE_MARK_FADING: return art::SideMark::Fading;
        default: return art::SideMark::Short;
    }
}

// One cap per page pixel, stored row by row. Its size must be that of the canvas given to Apply,
// which walks both with the same coordinates.
class NoiseMap {
public:
    NoiseMap(int w, int h, int cap) : w_(w), h_(h), caps_(static_cast<std::size_t>(w * h), static_cast<uint8_t>(cap)) {}
    // Sets the cap of a page rectangle (w x h from x, y).
    void Set(int x, int y, int w, int h, int cap) {
        // Clipped to the page, so an element that lies partly or wholly outside it needs no check
        // by the caller.
        for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx)
                caps_[static_cast<std::size_t>(yy * w_ + xx)] = static_cast<uint8_t>(cap);
    }
    void SetBox(Point a, const game::Box& b, int cap) { Set(a.x + b.left, a.y + b.top, b.Width(), b.Height(), cap); }
    void Apply(Canvas& c, int amplitude, uint32_t seed) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const int cap = std::min<int>(amplitude, caps_[static_cast<std::size_t>(y * w_ + x)]);
                if (cap <= 0) continue;
                // The noise depends only on position and seed, so drawing the same state twice
                // gives the same picture.
                const uint32_t h = art::Hash2(x, y, seed);
                auto channel = [&](int v, int shift) {
                    // Each channel uses other bits of the one hash. With a cap of 4 the remainder
                    // by 9 is 0 to 8, and taking off 4 gives a shift from -4 to 4.
                    return v + static_cast<int>((h >> shift) % static_cast<uint32_t>(2 * cap + 1)) - cap;
                };
                const Rgb p = c.Pixel(x, y);
                c.SetPixel(x, y, MakeRgb(channel(art::RedOf(p), 0), channel(art::GreenOf(p), 10), channel(art::BlueOf(p), 20)));
            }
    }

private:
    int w_, h_;
    std::vector<uint8_t> caps_;
};

void DrawPage(Canvas& c, const PracticeBoardOptions& o, const art::LookStyle& look) {
    const art::PixelFont& small = art::SmallFont();
    const art::PixelFont& bold = art::BoldFont();
    c.Fill(MakeRgb(236, 234, 230));
    // Site header.
    art::FillVerticalGradient(c, 0, 0, c.Width(), 46, look.headerTop, look.headerBottom);
    c.FillRect(0, 46, c.Width(), 2, MakeRgb(70, 8, 12));
    // Draws the font at double size: each ink pixel becomes a 2 x 2 block, so ink at (3, 5) lands
    // at (26, 21).
    bold.ForEachInk("DALVO", 0, 0, [&](int x, int y) { c.FillRect(20 + x * 2, 11 + y * 2, 2, 2, art::kWhite); });
    int nx = 150;
    for (const char* item : {"Games", "Rooms", "Tokens", "Friends", "Help"}) {
        small.Draw(c, item, nx, 20, MakeRgb(250, 222, 214));
        nx += small.TextWidth(item) + 22;
    }
    const char* user = "Signed in as Guest";
    small.Draw(c, user, c.Width() - 20 - small.TextWidth(user), 20, MakeRgb(250, 222, 214));
    small.Draw(c, "Games > Puzzle > Rings > Practice table", 20, 58, MakeRgb(96, 96, 96));

    // The game's card.
    const Point g = o.gameOrigin;
    const int gw = game::kFrame.Width(), gh = game::kFrame.Height();
    // The white rectangle that follows is one pixel smaller on each side, which leaves this one
    // visible as a thin border.
    c.FillRect(g.x - 14, g.y - 36, gw + 28, gh + 62, MakeRgb(210, 206, 200));
    c.FillRect(g.x - 13, g.y - 35, gw + 26, gh + 60, art::kWhite);
    bold.Draw(c, "RINGS - PRACTICE TABLE", g.x, g.y - 24, MakeRgb(64, 64, 64));
    small.Draw(c, "Practice games do not count for the ladder.", g.x, g.y + gh + 8, MakeRgb(120, 120, 120));

    // A column of other tables on the right when there is room.
    const int colX = g.x + gw + 40;
    // The column is 180 wide and is left out unless it fits completely, so the page must reach at
    // least 220 pixels past the frame's right edge.
    if (colX + 180 <= c.Width()) {
        c.FillRect(colX, 90, 180, 220, MakeRgb(210, 206, 200));
        c.FillRect(colX + 1, 91, 178, 218, art::kWhite);
        small.Draw(c, "Top players today", colX + 10, 100, MakeRgb(64, 64, 64));
        const char* names[] = {"mossfern", "Kettle", "ada_b", "Quill77", "nightjar", "Pebble"};
        for (int i = 0; i < 6; ++i) {
            const int y = 122 + i * 28;
            c.FillRect(colX + 10, y - 4, 160, 1, MakeRgb(232, 228, 222));
            small.Draw(c, names[i], colX + 12, y + 4, MakeRgb(60, 90, 140));
            const std::string score = std::to_string(9800 - i * 1130);
            small.Draw(c, score, colX + 166 - small.TextWidth(score), y + 4, MakeRgb(80, 80, 80));
        }
    }
    small.Draw(c, "(c) Dalvo Games - Terms - Privacy", 20, c.Height() - 16, MakeRgb(130, 130, 130));
}

}  // namespace

// The layout constants count from the anchor, while gameOrigin is the frame's corner on the page.
// Taking off the frame's own offset converts one to the other: with a kFrame.left of -12, say, a
// frame at x 200 has its anchor at 212.
Point AnchorOnPage(const PracticeBoardOptions& o) {
    return Point{o.gameOrigin.x - game::kFrame.left, o.gameOrigin.y - game::kFrame.top};
}

Canvas RenderBoard(const PracticeBoardOptions& o, const BoardGame& g) {
    Canvas c(o.width, o.height, 0);
    // Starts at the largest cap a byte holds, so page areas that no element claims take the full
    // amplitude.
    NoiseMap noise(c.Width(), c.Height(), 255);
    const art::LookStyle look = art::LookFromSeed(o.lookSeed);
    DrawPage(c, o, look);
    const Point a = AnchorOnPage(o);
    const bool sideBar = o.anchorKind == AnchorKind::SideBarMark;
    art::DrawGameFrame(c, a, !sideBar, look);
    // Covers the playfield inside the frame as well; the balls then lower the cap on their own
    // squares.
    noise.SetBox(a, game::kFrame, kCapTemplate);
    art::DrawPlayfield(c, a);

    const Phase phase = g.CurrentPhase();
    // Balls left over when the shots ran out are still drawn in the results phase, under the
    // panel. The lobby shows none.
    if (phase != Phase::Lobby) {
        for (int s = 0; s < kSlotCount; ++s) {
            const int colour = g.SlotColour(s);
            if (colour == 0) continue;
            const Point p = SlotCentre(s);
            art::DrawBall(c, a.x + p.x, a.y + p.y, colour, game::kBallRadius);
            const int r = game::kBallRadius;
            // The 2 * r + 1 square runs from r before the centre to r after it, centre pixel
            // included.
            noise.Set(a.x + p.x - r, a.y + p.y - r, 2 * r + 1, 2 * r + 1, kCapBall);
        }
    }
    if (phase == Phase::Playing) {
        art::DrawShooter(c, a, g.ShooterColour());
        noise.Set(a.x + game::kShooterCentre.x - 25, a.y + game::kShooterCentre.y - 25, 51, 51, kCapBall);
        art::DrawNextBall(c, a, g.NextColour());
        noise.Set(a.x + game::kNextBall.x - 25, a.y + game::kNextBall.y - 33, 51, 57, kCapBall);
    }
    art::DrawBottomBarCounters(c, a, g.ShotsLeft(), g.Score());
    art::DrawMarkerLamp(c, a, o.markerLamp, look);

    if (phase == Phase::Results) {
        art::ResultsContent content;
        content.heading = o.resultsHeading;
        content.score = std::to_string(g.Score());
        content.tokens = std::to_string(g.Tokens());
        content.shots = std::to_string(g.ShotsTaken());
        content.tokensInMiddleRow = o.tokensInMiddleRow;
        art::DrawResultsPanel(c, a, content, look);
        const game::Box& panel = game::kResultsPanel;
        // Must come after the balls, whose squares may reach under the panel and would otherwise
        // let noise into it. The area begins 16 pixels above the panel's top.
        noise.Set(a.x + panel.left, a.y + panel.top - 16, panel.Width(), panel.Height() + 16, 0);
        const Point ok{a.x + game::kOkButton.x, a.y + game::kOkButton.y};
        art::DrawOkButton(c, ok, o.okVariant, look);
        // Set after the panel, so that variant 0 gets its cap back inside the area just put to 0.
        // The other variant stays free of noise.
        noise.Set(ok.x - 17, ok.y - 11, 35, 23, o.okVariant == 0 ? kCapTemplate : 0);
    } else if (phase == Phase::Lobby) {
        art::DrawLobbyPanel(c, a, o.playVariant, g.GamesFinished(), look);
        const Point play{a.x + game::kPlayButton.x, a.y + game::kPlayButton.y};
        noise.Set(play.x - 24, play.y - 10, 99, 21, 0);
    }
    if (sideBar || o.sideBarBeside) {
        // With the side bar as anchor it sits at the anchor itself, and sideBarBeside then makes
        // no difference. Otherwise it goes to its fixed place relative to the frame corner's
        // anchor.
        const Point m = sideBar ? a : Point{a.x + game::kSideBarBesideFrame.x, a.y + game::kSideBarBesideFrame.y};
        art::DrawSideBar(c, m, SideMarkOf(o.sideBarMark), look);
        noise.Set(m.x - 8, m.y - 16, 178, 52, kCapSideBar);
    }
    // Comes last because it changes finished pixels: anything drawn afterwards would cover the
    // noise.
    if (o.noise.amplitude > 0) noise.Apply(c, o.noise.amplitude, o.noise.seed);
    return c;
}

}  // namespace tw::board
