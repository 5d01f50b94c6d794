// Hand-drawn pixel fonts, so that no artwork depends on the fonts installed
// on the machine that generates it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

struct Glyph {
    int width = 0;
    std::vector<const char*> rows;  // '#' ink, anything else background; top row first
};

class PixelFont {
public:
    // `glyphs` pairs a character with its rows; every row of one glyph has the
    // same length. Rows missing at the bottom count as empty.
    PixelFont(int height, int spacing, int spaceWidth,
              std::vector<std::pair<char, std::vector<const char*>>> glyphs);

    int Height() const { return height_; }
    // Width of the text in pixels (glyphs plus the spacing between them).
    int TextWidth(std::string_view text) const;
    // Calls `ink(x, y)` for every ink pixel of `text` drawn with its cell's
    // top-left corner at (x, y). Characters without a glyph are skipped as a
    // space.
    // `extraSpacing` widens the gap between glyphs.
    void ForEachInk(std::string_view text, int x, int y, const std::function<void(int, int)>& ink,
                    int extraSpacing = 0) const;
    void Draw(Canvas& canvas, std::string_view text, int x, int y, Rgb colour,
              int extraSpacing = 0) const;
    int TextWidth(std::string_view text, int extraSpacing) const;

private:
    const Glyph* Find(char c) const;

    int height_;
    int spacing_;
    int spaceWidth_;
    std::vector<std::pair<char, Glyph>> glyphs_;
};

// Bold capitals and digits, 9 pixels high, strokes 2 pixels wide.
const PixelFont& BoldFont();
// Compact bold capitals, 7 pixels high, for the game's own button words.
const PixelFont& CompactBoldFont();
// Upper and lower case, digits and punctuation: capitals 6 pixels high,
// descenders 2 more (8 rows in all).
const PixelFont& SmallFont();

}  // namespace tw::art
