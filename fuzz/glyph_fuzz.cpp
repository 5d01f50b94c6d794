// Glyph recognition on small pictures: single glyphs through
// TextRecog::RecogniseGlyph and lines of glyphs through TextRecog::ReadText,
// on a simulated window that shows the picture.
//
// Two kinds of input (first byte):
//  - free pictures: any size up to 40 x 16, 24-bit or with a palette, drawn
//    from the ink colour, colours near it, the background and a few others;
//    any text style, tolerance, gap and strip rectangle;
//  - digit lines: digits of the built-in table drawn exactly (ink within the
//    tolerance, a light background with noise), which must be read back as
//    the recogniser reads each digit alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/glyph_table.h"
#include "screen/text_recog.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_picture.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/colour_scan.h"
#include "screen/cximage.h"

namespace {

using tw::ColourRef;
using tw::fuzz::FuzzPicture;

constexpr int32_t kDigitStyle = 2002;
constexpr int32_t kEmptyStyle = 2001;
constexpr tw::Point kWindowOrigin{100, 100};

struct Fixture {
    tw::SimDesktop desktop;
    tw::WindowId window = 0;
    tw::Frame frame{desktop};  // the strip window's last capture
    Fixture() {
        tw::SimWindowSetup setup;
        setup.className = "GlyphStrip";
        setup.rect = tw::Rect{kWindowOrigin.x, kWindowOrigin.y, kWindowOrigin.x + 1, kWindowOrigin.y + 1};
        window = desktop.AddWindow(setup);
    }
};

Fixture* g_fixture = nullptr;

// One glyph of the table: its rows of runs (first run background) and the
// character it stands for.
struct TableGlyph {
    std::vector<std::vector<int32_t>> rows;
    char character = '.';
};

std::vector<TableGlyph> DigitGlyphs() {
    std::vector<TableGlyph> glyphs;
    std::size_t i = 0;
    while (i < static_cast<std::size_t>(tw::kGlyphTableSize) && tw::kGlyphTable[i] != kDigitStyle) ++i;
    i += 3;  // style, run tolerance, row tolerance
    TableGlyph glyph;
    std::vector<int32_t> row;
    for (; i < static_cast<std::size_t>(tw::kGlyphTableSize) && tw::kGlyphTable[i] != tw::kGlyphSectionEnd; ++i) {
        const int32_t v = tw::kGlyphTable[i];
        if (v > 0) {
            row.push_back(v);
        } else if (v == 0) {
            glyph.rows.push_back(row);
            row.clear();
        } else {
            glyph.character = v == tw::kGlyphZeroTerminator ? '0' : static_cast<char>('0' - v);
            glyphs.push_back(glyph);
            glyph = TableGlyph{};
        }
    }
    return glyphs;
}

const std::vector<TableGlyph>& Digits() {
    static const std::vector<TableGlyph> digits = DigitGlyphs();
    return digits;
}

int32_t GlyphWidth(const TableGlyph& glyph) {
    int32_t width = 0;
    for (int32_t run : glyph.rows.front()) width += run;
    return width;
}

bool IsRecognisedChar(char c) { return c == '.' || (c >= '0' && c <= '9'); }

ColourRef ConsumeColourRef(FuzzedDataProvider& input, std::initializer_list<ColourRef> usual) {
    const std::vector<ColourRef> choices(usual);
    const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, choices.size());
    if (pick < choices.size()) return choices[pick];
    return tw::ColourRefFromRgb(tw::fuzz::ConsumeRgb(input));
}

// Shows the picture in the strip window and captures it into the fixture's frame.
void ShowAndCapture(const FuzzPicture& picture) {
    auto canvas = std::make_shared<tw::Canvas>(picture.ToCanvas());
    tw::SimDesktop& desktop = g_fixture->desktop;
    desktop.SetWindowRect(g_fixture->window,
                          tw::Rect{kWindowOrigin.x, kWindowOrigin.y, kWindowOrigin.x + picture.Width(),
                                   kWindowOrigin.y + picture.Height()});
    desktop.SetPainter(g_fixture->window, [canvas](tw::Canvas& target) { target.Draw(*canvas, 0, 0); });
    g_fixture->frame = tw::CaptureFrame(desktop, desktop, g_fixture->window);
}

char RecogniseAlone(const tw::TextRecog& recog, const FuzzPicture& picture, ColourRef ink,
                    ColourRef background, int tolerance) {
    tw::SimDesktop& desktop = g_fixture->desktop;
    const tw::ScopedBitmap glyph(desktop, desktop.BitmapFromBits(picture.bits));
    tw::CxImage read;
    read.FromBitmap(desktop, glyph.Get());
    return recog.RecogniseGlyph(read, ink, background, tolerance);
}

// A pixel of the colour within `tolerance` of `rgb` in every channel.
uint32_t Near(uint32_t rgb, int tolerance, FuzzedDataProvider& input) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((rgb >> shift) & 0xFF);
        const int delta = input.ConsumeIntegralInRange<int>(-tolerance, tolerance);
        out |= static_cast<uint32_t>(std::clamp(channel + delta, 0, 255)) << shift;
    }
    return out;
}

void DigitLine(FuzzedDataProvider& input) {
    const int tolerance = input.ConsumeIntegralInRange<int>(0, 60);
    const ColourRef ink = ConsumeColourRef(input, {0x000000, 0x202020, 0x0000A0});
    const uint32_t inkRgb = tw::RgbFromColourRef(ink & 0x3F3F3F);  // dark: far from the background
    const ColourRef inkRef = tw::ColourRefFromRgb(inkRgb);
    const bool noisy = input.ConsumeBool();
    const int leftMargin = input.ConsumeIntegralInRange<int>(-1, 2);  // -1: ink in column 0
    const bool cutRightBracket = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    const int topMargin = input.ConsumeIntegralInRange<int>(0, 2);
    const int bottomMargin = input.ConsumeIntegralInRange<int>(1, 2);  // the bottom row is not searched
    const int count = input.ConsumeIntegralInRange<int>(1, 6);

    std::vector<const TableGlyph*> glyphs;
    std::vector<bool> shareBracket;
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(&Digits()[input.ConsumeIntegralInRange<std::size_t>(0, Digits().size() - 1)]);
        shareBracket.push_back(input.ConsumeBool());
    }

    // Lay the glyphs out: x of each glyph's left bracket column.
    std::vector<int32_t> xs;
    int32_t x = leftMargin;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && shareBracket[i]) --x;  // one empty column between the two glyphs
        xs.push_back(x);
        x += GlyphWidth(*glyphs[i]);
    }
    const int32_t width = cutRightBracket ? x - 1 : x + 1;
    const int32_t height = topMargin + 9 + bottomMargin;

    std::vector<uint32_t> rgb(static_cast<std::size_t>(width) * height, 0xFFFFFF);
    if (noisy) {
        for (uint32_t& p : rgb) p = 0xC0C0C0 | (input.ConsumeIntegral<uint32_t>() & 0x3F3F3F);
    }
    const auto setInk = [&](int32_t px, int32_t py) {
        if (px < 0 || px >= width) return;
        rgb[static_cast<std::size_t>(py) * width + px] = noisy ? Near(inkRgb, tolerance, input) : inkRgb;
    };
    for (int i = 0; i < count; ++i) {
        for (std::size_t r = 0; r < glyphs[i]->rows.size(); ++r) {
            int32_t px = xs[i];
            bool inkRun = false;
            for (int32_t run : glyphs[i]->rows[r]) {
                for (int32_t k = 0; k < run; ++k, ++px) {
                    if (inkRun) setInk(px, topMargin + static_cast<int32_t>(r));
                }
                inkRun = !inkRun;
            }
        }
    }
    const FuzzPicture line = tw::fuzz::MakePicture(width, height, rgb, 24);

    tw::TextRecog recog(g_fixture->desktop.ModulePath());
    recog.Attach(g_fixture->frame, kDigitStyle);
    // Each glyph alone, cut exactly (bracket columns, inked rows).
    std::string expected;
    for (int i = 0; i < count; ++i) {
        const bool inkInFirstColumn = i == 0 && leftMargin < 0;
        const bool touchesRightEdge = i == count - 1 && cutRightBracket;
        if (inkInFirstColumn || touchesRightEdge) continue;
        const int32_t gw = GlyphWidth(*glyphs[i]);
        std::vector<uint32_t> cut;
        for (int32_t gy = 0; gy < 9; ++gy)
            for (int32_t gx = 0; gx < gw; ++gx) cut.push_back(line.Pixel(xs[i] + gx, topMargin + gy));
        const char alone =
            RecogniseAlone(recog, tw::fuzz::MakePicture(gw, 9, cut, 24), inkRef, 0xFFFFFF, tolerance);
        // Drawn exactly, a digit matches its own entry (or an earlier one).
        FUZZ_CHECK(alone >= '0' && alone <= '9');
        expected += alone;
    }

    ShowAndCapture(line);
    const std::string text =
        recog.ReadText(0, 0, width - 1, height - 1, inkRef, 0xFFFFFF, false, tolerance, 1, true);
    FUZZ_CHECK(text == expected);
}

void CheckDescription(const std::vector<int32_t>& description, int32_t width, int32_t height) {
    FUZZ_CHECK(!description.empty() && description.back() == -1);
    int32_t rows = 0;
    int32_t rowWidth = 0;
    for (std::size_t i = 0; i + 1 < description.size(); ++i) {
        const int32_t v = description[i];
        FUZZ_CHECK(v >= 0);
        if (v == 0) {
            FUZZ_CHECK(rowWidth == width);
            ++rows;
            rowWidth = 0;
        } else {
            rowWidth += v;
        }
    }
    FUZZ_CHECK(rows == height);
}

void FreePicture(FuzzedDataProvider& input) {
    const int32_t styleChoice = input.ConsumeIntegralInRange<int32_t>(0, 3);
    const int32_t style = styleChoice == 0   ? kEmptyStyle
                          : styleChoice == 3 ? input.ConsumeIntegral<int32_t>()
                                             : kDigitStyle;
    const ColourRef ink = ConsumeColourRef(input, {0x000000, 0x0000FF, 0xFFFFFF});
    const ColourRef background = ConsumeColourRef(input, {0xFFFFFF, 0x000000});
    const int tolerance = input.ConsumeBool() ? 25 : input.ConsumeIntegralInRange<int>(-2, 300);
    const bool trim = input.ConsumeIntegralInRange<int>(0, 3) != 0;
    const int32_t gap = input.ConsumeIntegralInRange<int>(0, 3) != 0
                            ? 1
                            : input.ConsumeIntegral<int32_t>();

    // The strip rectangle: near the picture, now and then far out.
    static constexpr int32_t kBases[] = {0, 0, 0, -3, INT32_MIN, INT32_MAX - 80};
    const int32_t base = kBases[input.ConsumeIntegralInRange<int>(0, 5)];
    const auto coordinate = [&](int32_t from, int32_t lo, int32_t hi) {
        return tw::fuzz::ConsumeCoordinate(input, from, lo, hi);
    };
    const int32_t left = coordinate(base, -4, 44);
    const int32_t top = coordinate(base, -4, 20);
    const int32_t right = coordinate(left, -2, 48);
    const int32_t bottom = coordinate(top, -2, 24);

    const uint32_t inkRgb = tw::RgbFromColourRef(ink);
    const FuzzPicture picture = tw::fuzz::ConsumePicture(
        input, 40, 16, {tw::RgbFromColourRef(background), inkRgb, inkRgb ^ 0x101010, inkRgb ^ 0x404040});

    tw::SimDesktop& desktop = g_fixture->desktop;
    tw::TextRecog recog(desktop.ModulePath());
    recog.Attach(g_fixture->frame, style);

    // One glyph.
    {
        const std::size_t bitmapsBefore = desktop.LiveBitmapCount();
        const tw::ScopedBitmap glyph(desktop, desktop.BitmapFromBits(picture.bits));
        tw::CxImage read;
        read.FromBitmap(desktop, glyph.Get());
        const char c = recog.RecogniseGlyph(read, ink, background, tolerance);
        FUZZ_CHECK(IsRecognisedChar(c));
        if (style == kEmptyStyle) FUZZ_CHECK(c == '.');

        bool anyInk = false;
        const tw::ScopedBitmap mask(desktop, tw::MaskColour(desktop, glyph.Get(), ink, background, tolerance, anyInk));
        tw::CxImage binarised;
        if (anyInk && binarised.FromBitmap(desktop, mask.Get())) {
            const std::vector<int32_t> description = tw::DescribeGlyph(binarised, ink);
            CheckDescription(description, picture.Width(), picture.Height());
            FUZZ_CHECK(tw::LookUpGlyph(description, style) == c);
        } else {
            FUZZ_CHECK(c == '.');
        }
        FUZZ_CHECK(desktop.LiveBitmapCount() == bitmapsBefore + (glyph ? 1 : 0) + (mask ? 1 : 0));
    }

    // A line in the window capture.
    ShowAndCapture(picture);
    const std::size_t bitmapsBefore = desktop.LiveBitmapCount();
    const std::string text =
        recog.ReadText(left, top, right, bottom, ink, background, false, tolerance, gap, trim);
    FUZZ_CHECK(desktop.LiveBitmapCount() == bitmapsBefore);
    FUZZ_CHECK(std::all_of(text.begin(), text.end(), IsRecognisedChar));
    // Every glyph takes at least one inked and one empty column of the strip.
    const int64_t stripWidth = int64_t{right} - left + 1;
    if (gap >= 1) FUZZ_CHECK(static_cast<int64_t>(text.size()) <= std::max<int64_t>(stripWidth, 0));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_fixture = new Fixture;  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeIntegralInRange<int>(0, 3) == 0) {
        DigitLine(input);
    } else {
        FreePicture(input);
    }
    return 0;
}
