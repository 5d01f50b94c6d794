#include "screen/text_recog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <set>

#include <utility>

#include "base/file_io.h"
#include "base/program_paths.h"
#include "screen/capture.h"
#include "screen/colour_scan.h"
#include "screen/colour_value.h"
#include "screen/cximage.h"
#include "screen/glyph_table.h"
#include "screen/pixel_checksum.h"
#include "screen/pixel_rows.h"

namespace tw {
namespace {

constexpr std::size_t kMaxLogEntryChars = 65535;

// Whether pixel (x, y) of a 24-bit picture, y counted from the top, is
// exactly the ink colour.
bool IsInkAt(const CxImage& picture, int32_t x, int32_t y, ColourRef ink) {
    const uint8_t* px = picture.RowFromTop(y) + 3 * static_cast<std::size_t>(x);
    return px[0] == BlueOf(ink) && px[1] == GreenOf(ink) && px[2] == RedOf(ink);
}

bool ColumnHasInk(const CxImage& strip, ColourRef ink, int32_t column) {
    // A palette strip is read through its palette; which row holds the ink
    // does not matter here.
    const RgbQuad wanted = ToRgbQuad(ink) & 0x00FFFFFFu;
    for (int32_t y = 0; y < strip.Height(); ++y) {
        if (strip.HasPalette() ? (strip.ColourAt(column, y) & 0x00FFFFFFu) == wanted : IsInkAt(strip, column, y, ink)) {
            return true;
        }
    }
    return false;
}

// Turns the negative number ending a table entry into its character: -1 to -9 are the digits, so
// -7 gives '7', and anything lower is a negated character code, so -45 gives '-'. Zero needs its
// own marker because 0 already ends a row.
char DecodeTerminator(int32_t terminator) {
    if (terminator == kGlyphZeroTerminator) return '0';
    if (terminator >= -9) return static_cast<char>('0' - terminator);
    return static_cast<char>(-terminator);
}

// Compares one description with one table entry starting at `e`; returns
// true on a match. `e` is left on the entry's terminator.
bool MatchesEntry(const std::vector<int32_t>& d, std::size_t& e, int32_t runTolerance, int32_t rowTolerance) {
    // Walks both lists in step, row by row. Run lengths one apart count as equal, so 4 against 5
    // is free and 4 against 6 is a run mismatch; the tolerances are applied only once both lists
    // end together.
    std::size_t i = 0;
    int runMismatches = 0;
    int rowMismatches = 0;
    for (;;) {
        const bool dEnd = d[i] == -1;
        const bool eEnd = kGlyphTable[e] < 0;
        if (dEnd && eEnd) return runMismatches <= runTolerance && rowMismatches <= rowTolerance;
        // A different number of rows is a failure whatever the tolerances. `e` still has to reach
        // the terminator, because LookUpGlyph continues from there.
        if (dEnd || eEnd) {
            while (kGlyphTable[e] >= 0) ++e;
            return false;
        }
        // When one row has more runs than the other, the longer one is skipped to its 0 and
        // counted once: 3,2,0 against 3,0 is one row mismatch, however many runs are left over.
        // Both sides then stand on 0, so the comparison below adds nothing and the next rows start
        // aligned.
        if (d[i] == 0 && kGlyphTable[e] != 0) {
            ++rowMismatches;
            while (kGlyphTable[e] != 0) ++e;
        } else if (kGlyphTable[e] == 0 && d[i] != 0) {
            ++rowMismatches;
            while (d[i] != 0) ++i;
        }
        const int32_t diff = d[i] - kGlyphTable[e];
        if (diff > 1 || diff < -1) ++runMismatches;
        ++i;
        ++e;
    }
}

// A style's section of the glyph table: its entries [begin, end) and its
// tolerances. The last header of the style wins, as the table is scanned
// from the start.
struct GlyphSection {
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    int32_t runTolerance = 0;
    int32_t rowTolerance = 0;
};

GlyphSection SectionOf(int32_t style) {
    GlyphSection section;
    for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(kGlyphTableSize); ++i) {
        if (kGlyphTable[i] != style) continue;
        section.found = true;
        section.runTolerance = kGlyphTable[i + 1];
        section.rowTolerance = kGlyphTable[i + 2];
        section.begin = i + 3;
        section.end = section.begin;
        while (section.end < static_cast<std::size_t>(kGlyphTableSize) && kGlyphTable[section.end] != kGlyphSectionEnd) {
            ++section.end;
        }
    }
    return section;
}

// A glyph as ink and paper cells, rows from the top; cells outside it are
// paper.
struct GlyphCells {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<bool> ink;

    bool InkAt(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y * width + x)];
    }
};

// Decodes run lengths (a description or a table entry: each row's runs
// starting with paper, closed by 0) up to the first negative value.
GlyphCells CellsOfRuns(const int32_t* runs) {
    std::vector<std::vector<bool>> rows(1);
    bool inkRun = false;
    for (const int32_t* r = runs; *r >= 0; ++r) {
        if (*r == 0) {
            rows.emplace_back();
            inkRun = false;
            continue;
        }
        rows.back().insert(rows.back().end(), static_cast<std::size_t>(*r), inkRun);
        inkRun = !inkRun;
    }
    if (rows.back().empty()) rows.pop_back();
    GlyphCells cells;
    cells.height = static_cast<int32_t>(rows.size());
    for (const std::vector<bool>& row : rows) cells.width = std::max(cells.width, static_cast<int32_t>(row.size()));
    cells.ink.assign(static_cast<std::size_t>(cells.width * cells.height), false);
    for (int32_t y = 0; y < cells.height; ++y) {
        const std::vector<bool>& row = rows[static_cast<std::size_t>(y)];
        for (std::size_t x = 0; x < row.size(); ++x) cells.ink[static_cast<std::size_t>(y * cells.width) + x] = row[x];
    }
    return cells;
}

int32_t InkCount(const GlyphCells& cells) {
    return static_cast<int32_t>(std::count(cells.ink.begin(), cells.ink.end(), true));
}

// The fewest cells in which `a` and `b` differ, `b` laid on `a` with its
// top-left corner moved by at most one cell either way.
int32_t CellDistance(const GlyphCells& a, const GlyphCells& b) {
    int32_t best = INT32_MAX;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            int32_t differ = 0;
            for (int32_t y = std::min(0, dy); y < std::max(a.height, b.height + dy); ++y) {
                for (int32_t x = std::min(0, dx); x < std::max(a.width, b.width + dx); ++x) {
                    differ += a.InkAt(x, y) != b.InkAt(x - dx, y - dy) ? 1 : 0;
                }
            }
            best = std::min(best, differ);
        }
    }
    return best;
}

}  // namespace

char NearestGlyph(const std::vector<int32_t>& description, int32_t style) {
    if (description.empty() || description.back() != -1) return '.';
    const GlyphCells glyph = CellsOfRuns(description.data());
    if (glyph.height == 0) return '.';
    const GlyphSection section = SectionOf(style);
    const std::size_t end = section.end;
    char best = '.';
    int32_t bestDistance = INT32_MAX;
    int32_t bestInk = 0;
    int32_t secondDistance = INT32_MAX;
    for (std::size_t e = section.begin; e < end; ++e) {
        const GlyphCells entry = CellsOfRuns(&kGlyphTable[e]);
        while (e < end && kGlyphTable[e] >= 0) ++e;  // onto the terminator
        if (e >= end) break;
        // A resampled glyph may be a cell narrower or shorter, not more.
        if (std::abs(entry.width - glyph.width) > 1 || std::abs(entry.height - glyph.height) > 1) continue;
        const int32_t distance = CellDistance(glyph, entry);
        if (distance < bestDistance) {
            secondDistance = bestDistance;
            bestDistance = distance;
            bestInk = InkCount(entry);
            best = DecodeTerminator(kGlyphTable[e]);
        } else if (distance < secondDistance) {
            secondDistance = distance;
        }
    }
    // Close to one character (a quarter of its ink at most) and clearly
    // closer to it than to any other.
    if (bestDistance == INT32_MAX || 4 * bestDistance > bestInk || secondDistance - bestDistance < 3) return '.';
    return best;
}

TextRecog::TextRecog(std::string modulePath) : modulePath_(std::move(modulePath)) {}

void TextRecog::AppendLogLine(const std::string& line) {
    const std::string path = DebugLogPath();
    if (!logStarted_) {
        logStarted_ = true;
        RemoveFile(path);
    }
    FILE* log = OpenFile(path, "a");
    if (log == nullptr) return;
    const std::string entry = line.substr(0, kMaxLogEntryChars);
    std::fprintf(log, "%s\n", entry.c_str());
    std::fclose(log);
}

void TextRecog::SetDebugLogFolder(const std::string& folder) {
    logFolder_ = folder;
    // Kept apart from the string because an empty folder is a valid choice: DebugLogPath then
    // gives the bare file name instead of falling back to the program folder.
    logFolderSet_ = true;
}

std::string TextRecog::DebugLogPath() const {
    const std::string folder = logFolderSet_ ? logFolder_ : ProgramDirectoryOf(modulePath_);
    return folder.empty() ? std::string("DebugLog.txt") : folder + "\\DebugLog.txt";
}

std::vector<int32_t> DescribeGlyph(const CxImage& picture, ColourRef ink) {
    if (picture.HasPalette()) {
        // Read through its palette, on a 24-bit copy.
        CxImage copy;
        if (copy.Create(static_cast<uint32_t>(picture.Width()), static_cast<uint32_t>(picture.Height()), 24,
                        CxImage::kTypeNone) == nullptr) {
            return {-1};
        }
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x) copy.SetColourAt(x, y, picture.ColourAt(x, y));
        return DescribeGlyph(copy, ink);
    }
    std::vector<int32_t> description;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        int32_t run = 0;
        bool runIsInk = false;
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const bool ink_here = IsInkAt(picture, x, y, ink);
            if (x == 0) {
                runIsInk = ink_here;
            } else if (ink_here != runIsInk) {
                description.push_back(run);
                run = 0;
                runIsInk = ink_here;
            }
            ++run;
        }
        if (run > 0) description.push_back(run);
        description.push_back(0);
    }
    description.push_back(-1);
    return description;
}

char LookUpGlyph(const std::vector<int32_t>& description, int32_t style) {
    const GlyphSection section = SectionOf(style);
    if (!section.found) return '.';
    for (std::size_t e = section.begin; e < section.end; ++e) {
        if (MatchesEntry(description, e, section.runTolerance, section.rowTolerance)) {
            return DecodeTerminator(kGlyphTable[e]);
        }
        // `e` stands on the failed entry's terminator; the loop steps past it.
    }
    return '.';
}

// An empty column must be seen before ink counts, so a glyph already under way at `start` is
// passed over. With ink in columns 3 to 5 and start 0 this returns 2, and FindGlyphEnd from 3
// returns 6.
int32_t TextRecog::FindGlyphStart(const CxImage& strip, ColourRef ink, int32_t start) {
    bool passedEmptyColumn = false;
    for (int32_t c = start < 0 ? 0 : start; c < strip.Width(); ++c) {
        const bool ink_here = ColumnHasInk(strip, ink, c);
        if (!passedEmptyColumn) {
            if (!ink_here) passedEmptyColumn = true;
        } else if (ink_here) {
            return c - 1;
        }
    }
    return -1;
}

int32_t TextRecog::FindGlyphEnd(const CxImage& strip, ColourRef ink, int32_t start) {
    for (int32_t c = start < 0 ? 0 : start; c < strip.Width(); ++c) {
        if (!ColumnHasInk(strip, ink, c)) return c;
    }
    // Ink that runs to the right edge has no closing empty column; ReadText then stops without
    // reading that glyph.
    return -1;
}

bool TextRecog::CutFrame(const Rect& rect, ColourRef ink, ColourRef background, CxImage& out) const {
    if (!frame_->CutPicture(rect, out) || !out.ExpandPalette()) return false;
    if (frame_->Scale().IsNative()) return true;
    // Resampling blends ink and paper where a glyph's edge fell inside a
    // pixel: such a blend is given back to the nearer of the two. A pixel of
    // another colour (the panel's brown digits, a blend of them with the
    // paper) is no blend of these and stays what it is, so that the ink
    // tolerance still tells it from the ink.
    constexpr int32_t kBlendSlack = 40;  // summed over the channels
    const int32_t inkBgr[3] = {BlueOf(ink), GreenOf(ink), RedOf(ink)};
    const int32_t paperBgr[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
    int32_t span2 = 0;
    for (int c = 0; c < 3; ++c) span2 += (paperBgr[c] - inkBgr[c]) * (paperBgr[c] - inkBgr[c]);
    if (span2 == 0) return true;
    for (int32_t y = 0; y < out.Height(); ++y) {
        uint8_t* p = out.RowFromTop(y);
        for (int32_t x = 0; x < out.Width(); ++x, p += 3) {
            int32_t along = 0;  // the pixel's place between ink (0) and paper (span2)
            for (int c = 0; c < 3; ++c) along += (p[c] - inkBgr[c]) * (paperBgr[c] - inkBgr[c]);
            along = std::clamp(along, 0, span2);
            int32_t offLine = 0;
            for (int c = 0; c < 3; ++c) {
                const int32_t blend = inkBgr[c] + (paperBgr[c] - inkBgr[c]) * along / span2;
                offLine += std::abs(p[c] - blend);
            }
            if (offLine > kBlendSlack) continue;
            const int32_t* decided = 2 * along < span2 ? inkBgr : paperBgr;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(decided[c]);
        }
    }
    return true;
}

std::string TextRecog::ReadText(int32_t left, int32_t top, int32_t right, int32_t bottom, ColourRef ink,
                                ColourRef background, bool learn, int tolerance, int32_t gap, bool trim) {
    std::string text;
    if (frame_ == nullptr) return text;
    // The strip and every glyph are pictures cut from the frame and masked in
    // place: no window-system bitmap on the way.
    CxImage strip;
    if (!CutFrame(Rect{left, top, right, bottom}, ink, background, strip)) return text;
    MaskColourIn(strip, ink, background, tolerance);
    const PixelRows stripRows = RowsOf(strip);
    const int32_t h = bottom - top;

    std::string prefix;
    if (learn) {
        const std::size_t lastR = modulePath_.rfind('R');
        prefix = (lastR == std::string::npos ? std::string() : modulePath_.substr(0, lastR)) + "unknown\\" + "new_lett_";
    }

    CxImage glyph;
    int32_t start = 0;
    for (;;) {
        const int32_t l = FindGlyphStart(strip, ink, start);
        if (l == -1) break;
        const int32_t r = FindGlyphEnd(strip, ink, l + 1);
        if (r == -1) break;
        int32_t boxTop = top;
        int32_t boxBottom = bottom;
        if (trim) {
            Point first{-1, -1};
            Point last{-1, -1};
            // The strip holds nothing but ink and paper: an exact search.
            FindColourPixelIn(stripRows, ink, 0, l, 0, r, h, false, first);
            FindColourPixelIn(stripRows, ink, 0, l, 0, r, h, true, last);
            boxTop = top + first.y;
            boxBottom = top + last.y;
        }
        char c = '.';
        if (CutFrame(Rect{left + l, boxTop, left + r, boxBottom}, ink, background, glyph)) {
            c = RecogniseGlyph(glyph, ink, background, tolerance);
            if (c == '.' && learn) DumpGlyph(glyph, ink, background, tolerance, prefix);
        }
        text += c;
        // A gap below 1 could put the next search at or before this glyph's
        // start and find it again forever; a huge one would overflow. The
        // search always moves past this glyph's start column and never beyond
        // the strip.
        start = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{r} + gap - 1, int64_t{l} + 1, strip.Width()));
    }
    return text;
}

namespace {

// A masked copy of the glyph: ink where it matches within the tolerance,
// background elsewhere (a palette glyph read through its palette); the
// number of ink pixels.
int32_t MaskedGlyph(const CxImage& glyph, ColourRef ink, ColourRef background, int tolerance, CxImage& out) {
    const int32_t w = glyph.Width();
    const int32_t h = glyph.Height();
    if (w <= 0 || h <= 0 || (!glyph.HasPalette() && glyph.BitsPerPixel() != 24) ||
        out.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, CxImage::kTypeNone) == nullptr) {
        return 0;
    }
    if (glyph.HasPalette()) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) out.SetColourAt(x, y, glyph.ColourAt(x, y));
    } else {
        std::copy(glyph.Rows(0), glyph.Rows(0) + glyph.RowStride() * static_cast<std::size_t>(h), out.Rows(0));
    }
    return MaskColourIn(out, ink, background, tolerance);
}

}  // namespace

char TextRecog::RecogniseGlyph(const CxImage& glyph, ColourRef ink, ColourRef background, int tolerance) const {
    CxImage masked;
    if (MaskedGlyph(glyph, ink, background, tolerance, masked) == 0) return '.';
    const std::vector<int32_t> description = DescribeGlyph(masked, ink);
    const char c = LookUpGlyph(description, style_);
    // At another display scale a glyph resampled to 100 % loses or gains a
    // cell where a one-pixel stroke or gap fell between two pixels; the
    // table's rules cannot tell that from another character, the nearest
    // entry can.
    if (c != '.' || frame_ == nullptr || frame_->Scale().IsNative()) return c;
    return NearestGlyph(description, style_);
}

void TextRecog::DumpGlyph(const CxImage& glyph, ColourRef ink, ColourRef background, int tolerance,
                          const std::string& filePrefix) {
    CxImage masked;
    if (MaskedGlyph(glyph, ink, background, tolerance, masked) == 0) return;
    dumpCounter_ += 1;
    const std::string fileName = filePrefix + std::to_string(dumpCounter_) + ".bmp";
    const uint32_t checksum = PixelChecksumOf(RowsOf(masked));
    if (!dumpedChecksums_.insert(checksum).second) {
        dumpCounter_ -= 1;
        return;
    }
    masked.SaveAs(fileName, CxImage::kTypeBmp);

    std::string description = ",";
    for (int32_t value : DescribeGlyph(masked, ink)) {
        description += std::to_string(value);
        if (value != -1) description += ",";
    }
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett %d' ; ", checksum, dumpCounter_);
    AppendLogLine(head + description);
}

// Characters other than digits are skipped, including the '.' of an unknown glyph, so "1.3" gives
// 13 and "-1.5" gives -15. Text without digits gives 0.
int32_t TextRecog::ToNumber(const std::string& text) {
    uint32_t value = 0;  // unsigned: the number wraps like 32-bit arithmetic
    for (char c : text) {
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (!text.empty() && text[0] == '-') value = 0u - value;
    return static_cast<int32_t>(value);
}

}  // namespace tw
