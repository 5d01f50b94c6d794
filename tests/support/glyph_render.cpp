/*
 * Draws digits for the tests from the same glyph table the recogniser looks them up in, so the
 * pictures follow the table when it changes. DigitGlyph turns a table entry back into pixels, and
 * DrawDigits sets such glyphs side by side on a canvas.
 */
#include "tests/support/glyph_render.h"

#include "screen/glyph_table.h"

namespace tw::testing {
namespace {

constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kPaper = 0xFFFFFF;

// '7' gives -7, but '0' would give 0, which already ends a row in the table, so it has a
// terminator of its own.
int32_t TerminatorFor(char digit) { return digit == '0' ? kGlyphZeroTerminator : -(digit - '0'); }

}  // namespace

// An entry lists run lengths, paper first and then alternating with ink; 0 ends a row and a
// negative value the entry. The top row of '1' is 3, 2, 1, 0: three paper, two ink, one paper.
// Without a matching entry the canvas returned is a default one.
Canvas DigitGlyph(char digit) {
    // Find the entry of style 2002 whose terminator names the digit.
    int i = 0;
    while (kGlyphTable[i] != 2002) ++i;
    // Steps over the style number and the two values after it to the first entry.
    i += 3;
    while (kGlyphTable[i] != kGlyphSectionEnd) {
        const int start = i;
        while (kGlyphTable[i] >= 0) ++i;
        if (kGlyphTable[i] == TerminatorFor(digit)) {
            std::vector<std::vector<int32_t>> rows(1);
            for (int k = start; k < i; ++k) {
                if (kGlyphTable[k] == 0) {
                    rows.emplace_back();
                } else {
                    rows.back().push_back(kGlyphTable[k]);
                }
            }
            // The last row ends with a 0 as well, which has opened one empty row too many.
            rows.pop_back();
            int32_t width = 0;
            // The first row sets the width, so the runs of every row must add up to the same sum.
            for (int32_t run : rows[0]) width += run;
            Canvas glyph(width, static_cast<int32_t>(rows.size()), kPaper);
            for (int32_t y = 0; y < glyph.Height(); ++y) {
                int32_t x = 0;
                bool ink = false;
                for (int32_t run : rows[y]) {
                    for (int32_t k = 0; k < run; ++k, ++x) glyph.SetPixel(x, y, ink ? kInk : kPaper);
                    ink = !ink;
                }
            }
            return glyph;
        }
        ++i;
    }
    return Canvas();
}

int32_t DrawDigits(Canvas& canvas, const std::string& text, int32_t x, int32_t y, int sharedColumns) {
    for (char c : text) {
        Canvas glyph;
        if (c >= '0' && c <= '9') {
            glyph = DigitGlyph(c);
        } else {
            // Any character other than a digit becomes a low block of ink that matches no digit
            // and is read as '.'.
            glyph = Canvas(5, 9, kPaper);
            glyph.FillRect(Rect{1, 6, 4, 9}, kInk);
        }
        // Ink only: the paper is already there, and glyphs that share their
        // bracket columns must not wipe each other's ink.
        for (int32_t gy = 0; gy < glyph.Height(); ++gy)
            for (int32_t gx = 0; gx < glyph.Width(); ++gx)
                if (glyph.Pixel(gx, gy) == kInk) canvas.SetPixel(x + gx, y + gy, kInk);
        x += glyph.Width() - sharedColumns;
    }
    // Takes back the last overlap, giving the column just past the last glyph: two 6-wide glyphs
    // from 12 sharing one column end at 23.
    return x + sharedColumns;
}

}  // namespace tw::testing
