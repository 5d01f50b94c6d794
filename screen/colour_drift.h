// Colour drift: a colour-managed browser or display shows every captured
// pixel a few levels off the page's own colours (a shift per channel, a
// gamma). The drift is estimated where the game was found, from the anchor
// template against the pixels it matched, and undone on every capture of the
// window before anything reads it, so every colour, tolerance and template
// of the reading applies unchanged. A value type; main thread only, like the
// frames it corrects.
#pragma once

#include <array>
#include <cstdint>

#include "screen/pixel_rows.h"

namespace tw {

class CxImage;

// How far a drift may shift a channel and still be undone; the drift-tolerant
// anchor search (MatchTemplateSmoothedIn's maxShift) allows as much.
inline constexpr int32_t kMaxColourShift = 12;

class ColourDrift {
public:
    // No drift: the captured pixels are the page's.
    bool IsIdentity() const { return identity_; }
    // The page's value of captured value `v` of byte `channel` (0 blue,
    // 1 green, 2 red).
    uint8_t Undo(int channel, uint8_t v) const { return undo_[static_cast<std::size_t>(channel)][v]; }

    // The drift between `templ` (24-bit, the page's own colours) and `seen`
    // (rows of the template's size where it was found): per channel
    // captured = 255 (v / 255)^gamma + shift, one gamma for the three, fitted
    // on the means of 3 x 3 blocks. On a `smoothed` picture (resampled from
    // another display scale, drawn there with its own texture) only each
    // channel's shift is fitted. Identity when the pixels agree with no such
    // drift (not the template's element) or show hardly any.
    static ColourDrift Estimate(const PixelRows& seen, const CxImage& templ, bool smoothed);
    // This drift, then `more` on the pixels already corrected for it.
    ColourDrift Then(const ColourDrift& more) const;
    // Undoes the drift on every pixel of a 24-bit picture.
    void Apply(CxImage& picture) const;

private:
    bool identity_ = true;
    std::array<std::array<uint8_t, 256>, 3> undo_{};
};

}  // namespace tw
