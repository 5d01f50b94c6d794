// Reading a short line of digits out of a rectangle of a frame: keep the
// pixels of one ink colour, cut the line into glyphs at empty columns,
// describe each glyph by the run lengths of its pixel rows and look the
// description up, with tolerances, in the built-in glyph table (on a frame
// resampled from another display scale, failing that, the nearest entry).
//
// The learning mode (ReadText with `learn`) keeps every new unrecognised
// glyph as a BMP file beside the program and logs its description in
// "DebugLog.txt"; what it has kept so far belongs to the object. Main thread
// only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"

namespace tw {

class CxImage;
class Frame;

class TextRecog {
public:
    // `modulePath` is the program's full path: the learning mode's files go
    // next to it.
    explicit TextRecog(std::string modulePath);
    TextRecog(const TextRecog&) = delete;
    TextRecog& operator=(const TextRecog&) = delete;

    // The frame ReadText cuts from (it must outlive the reading) and the
    // glyph table section to use.
    void Attach(const Frame& frame, int32_t textStyle) {
        frame_ = &frame;
        style_ = textStyle;
    }
    // A temporary frame would be gone before ReadText reads it.
    void Attach(const Frame&& frame, int32_t textStyle) = delete;

    // Text of the glyphs found in (left, top)-(right, bottom) of the attached
    // frame (game-window pixels, inclusive), one character per glyph, '.'
    // for a glyph that matches nothing.
    std::string ReadText(int32_t left, int32_t top, int32_t right, int32_t bottom, ColourRef ink,
                         ColourRef background, bool learn, int tolerance, int32_t gap, bool trim);

    char RecogniseGlyph(const CxImage& glyph, ColourRef ink, ColourRef background, int tolerance) const;

    // Column scans of a binarised strip: the empty column just before the
    // next glyph, and the first empty column at or after `start`; -1 if none.
    static int32_t FindGlyphStart(const CxImage& strip, ColourRef ink, int32_t start);
    static int32_t FindGlyphEnd(const CxImage& strip, ColourRef ink, int32_t start);

    // Learning mode: keeps a new unrecognised glyph as a BMP file and logs its
    // description as a table entry.
    void DumpGlyph(const CxImage& glyph, ColourRef ink, ColourRef background, int tolerance,
                   const std::string& filePrefix);

    // Digits of the text as a wrapping 32-bit number; a leading '-' negates.
    static int32_t ToNumber(const std::string& text);

    // Folder of the learning mode's "DebugLog.txt" (default: the program
    // folder).
    void SetDebugLogFolder(const std::string& folder);
    std::string DebugLogPath() const;

private:
    // A cut of the attached frame. On a frame resampled from another display
    // scale the smoothed edges of the glyphs are decided first: each pixel
    // becomes exactly the ink or the background colour, whichever it is
    // nearer, so that the runs are the drawn glyph's again.
    // False when nothing could be cut.
    bool CutFrame(const Rect& rect, ColourRef ink, ColourRef background, CxImage& out) const;

    void AppendLogLine(const std::string& line);

    std::string modulePath_;
    const Frame* frame_ = nullptr;
    int32_t style_ = 0;

    // Learning mode.
    int dumpCounter_ = 0;
    std::set<uint32_t> dumpedChecksums_;
    bool logStarted_ = false;
    std::string logFolder_;
    bool logFolderSet_ = false;
};

// Run-length description of a binarised glyph picture: per row from the top,
// the lengths of the runs of ink / not ink starting with the row's leftmost
// pixel, then 0; after the last row, -1.
std::vector<int32_t> DescribeGlyph(const CxImage& picture, ColourRef ink);

// The character of the first entry of `style`'s table section that matches
// the description within the section's tolerances, or '.'.
char LookUpGlyph(const std::vector<int32_t>& description, int32_t style);

// The character of `style`'s entry nearest `description` cell by cell
// (either laid on the other moved by up to one cell), or '.' when none is
// near (more than a quarter of its ink differs) or two are nearly as near.
// For glyphs resampled from another display scale, after LookUpGlyph.
char NearestGlyph(const std::vector<int32_t>& description, int32_t style);

}  // namespace tw
