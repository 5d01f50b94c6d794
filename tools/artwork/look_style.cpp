/*
 * Turns a seed into a complete look by drawing colours and shape numbers from a counted hash. Each
 * roll depends on how many rolls came before it, so the order of the statements in LookFromSeed is
 * part of the result: adding or moving one changes what follows. Pick rejects candidates too close
 * to the default look or to the game's own colours. Shades and gradient ends are derived from a
 * picked colour instead of being rolled.
 */
#include "tools/artwork/look_style.h"

#include <algorithm>

#include "tools/artwork/game_elements.h"
#include "tools/artwork/noise.h"

namespace tw::art {
namespace {

// Channel ranges a colour is drawn from.
struct Range {
    int lo;
    int hi;
};

class ColourDice {
public:
    explicit ColourDice(uint32_t seed) : seed_(seed) {}

    int Roll(int lo, int hi) {
        // The counter takes the place of a coordinate in the hash. Both ends are included:
        // Roll(-2, 3) takes the remainder by 6 and gives -2..3, so hi must not be below lo.
        const uint32_t h = Hash2(static_cast<int32_t>(count_++), 0x5EED, seed_);
        return lo + static_cast<int>(h % static_cast<uint32_t>(hi - lo + 1));
    }

    // A colour of those ranges at least `apart` from `old` in some channel
    // and well away from every ball colour and the shooter's body.
    Rgb Pick(Range r, Range g, Range b, Rgb old, int apart = 60) {
        Rgb c = old;
        // Each attempt uses up three rolls. If all 200 fail, the last candidate is returned
        // although it did not pass.
        for (int attempt = 0; attempt < 200; ++attempt) {
            c = MakeRgb(Roll(r.lo, r.hi), Roll(g.lo, g.hi), Roll(b.lo, b.hi));
            if (ChannelDistance(c, old) >= apart && FarFromTheGame(c)) break;
        }
        return c;
    }
    // Light channels start at 130 and Dark ones end at 120, so a dark ink is below its light
    // ground in every channel.
    Rgb Light(Rgb old) { return Pick({150, 255}, {150, 255}, {130, 255}, old); }
    Rgb Dark(Rgb old) { return Pick({0, 120}, {0, 120}, {0, 120}, old); }
    Rgb Any(Rgb old) { return Pick({0, 255}, {0, 255}, {0, 255}, old); }

private:
    static bool FarFromTheGame(Rgb c) {
        // Ball colours count from 1; index 0 is no ball.
        for (int i = 1; i <= kBallColourCount; ++i)
            if (ChannelDistance(c, BallColour(i)) <= 40) return false;
        return ChannelDistance(c, kShooterBody) > 40;
    }

    uint32_t seed_;
    uint32_t count_ = 0;
};

}  // namespace

LookStyle LookFromSeed(uint32_t seed) {
    LookStyle s;
    if (seed == 0) return s;
    ColourDice dice(seed);
    // The untouched defaults are what each new colour has to differ from.
    const LookStyle old;

    s.woodLight = dice.Pick({90, 230}, {60, 200}, {30, 170}, old.woodLight, 70);
    // Only the light tone goes through Pick's checks; the two others follow from it.
    s.woodDark = Scale(s.woodLight, 176);
    s.woodLine = Scale(s.woodLight, 118);
    s.grainPeriodChange = dice.Roll(-2, 3);
    s.grainSeed = static_cast<uint32_t>(dice.Roll(1, 100000));

    s.okRim = dice.Dark(old.okRim);
    s.playRim = dice.Dark(old.playRim);
    // Each variant is compared with the default of the same variant.
    for (int v = 0; v < 2; ++v) {
        s.okGround[v] = dice.Light(old.okGround[v]);
        s.okInk[v] = dice.Dark(old.okInk[v]);
        s.playTop[v] = dice.Light(old.playTop[v]);
        s.playBottom[v] = Mix(s.playTop[v], kBlack, 40);
        s.playInk[v] = dice.Dark(old.playInk[v]);
    }
    s.okCorner = dice.Roll(2, 9);
    s.playCorner = dice.Roll(2, 9);

    s.parchmentTop = dice.Light(old.parchmentTop);
    s.parchmentBottom = Mix(s.parchmentTop, kBlack, 24);
    s.panelRim = dice.Dark(old.panelRim);
    s.panelRimInner = Scale(s.panelRim, 186);
    s.panelTitle = dice.Dark(old.panelTitle);
    s.pointsInk = dice.Dark(old.pointsInk);
    s.lastGameInk = dice.Dark(old.lastGameInk);
    s.ribbon = dice.Light(old.ribbon);
    s.ribbonEdge = Mix(s.ribbon, kBlack, 64);

    // A lamp of strong colour, unlike the wood and the header around it, so
    // that its flat patch matches nowhere else on the page.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The wood colours must be set before this point, as the lamp is tested against them. A
        // grey such as (120, 120, 120) has a spread of 0 and is rejected, while (176, 62, 6) has
        // 170 and passes the spread test. After 100 attempts the last pick stands.
        s.marker = dice.Pick({0, 255}, {0, 255}, {0, 255}, old.marker);
        const int strongest = std::max({RedOf(s.marker), GreenOf(s.marker), BlueOf(s.marker)});
        const int weakest = std::min({RedOf(s.marker), GreenOf(s.marker), BlueOf(s.marker)});
        if (strongest - weakest >= 120 && ChannelDistance(s.marker, s.woodLight) > 60 &&
            ChannelDistance(s.marker, s.woodDark) > 60 && ChannelDistance(s.marker, s.woodLine) > 60)
            break;
    }
    s.markEdge = dice.Light(old.markEdge);
    s.markBody = dice.Light(old.markBody);
    s.headerTop = dice.Dark(old.headerTop);
    s.headerBottom = Mix(s.headerTop, kBlack, 80);
    return s;
}

}  // namespace tw::art
