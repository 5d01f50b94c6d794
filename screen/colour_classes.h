// Sorting pixels into several colour classes in one pass.
//
// Each class is a colour with a tolerance (the rule of colour_match.h). For
// each channel value a table holds one bit per class whose channel lies
// within the tolerance, so the classes a pixel matches are three table
// look-ups and two ANDs, however many classes there are.
#pragma once

#include <array>
#include <cstdint>

#include "screen/colour_match.h"
#include "screen/colour_value.h"

namespace tw {

class ColourClasses {
public:
    using Bits = uint16_t;
    static constexpr int kMaxClasses = 16;

    ColourClasses() = default;

    // Adds a class and returns its number (0, 1, ...), or -1 when all
    // kMaxClasses are taken.
    int Add(ColourRef colour, int32_t tolerance) {
        if (count_ == kMaxClasses) return -1;
        const Bits bit = static_cast<Bits>(1u << count_);
        for (int32_t v = 0; v < 256; ++v) {
            if (ChannelMatches(v, BlueOf(colour), tolerance)) blue_[v] |= bit;
            if (ChannelMatches(v, GreenOf(colour), tolerance)) green_[v] |= bit;
            if (ChannelMatches(v, RedOf(colour), tolerance)) red_[v] |= bit;
        }
        return count_++;
    }

    int Count() const { return count_; }

    // Bit k is set when the 24-bit pixel (blue, green, red bytes) matches class k.
    Bits Of(const uint8_t* bgr) const { return blue_[bgr[0]] & green_[bgr[1]] & red_[bgr[2]]; }
    // The same for a palette-entry colour.
    Bits OfQuad(RgbQuad quad) const {
        return blue_[quad & 0xFFu] & green_[(quad >> 8) & 0xFFu] & red_[(quad >> 16) & 0xFFu];
    }

private:
    std::array<Bits, 256> blue_{};
    std::array<Bits, 256> green_{};
    std::array<Bits, 256> red_{};
    int count_ = 0;
};

}  // namespace tw
