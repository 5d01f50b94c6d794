/*
 * Parses INI text into classified lines and answers lookups or builds changed text from them.
 * Reading and writing share SplitLines, FindSection and FindEntry, so a write changes the same
 * entry a read would return. Values found this way are still raw; CopyEntry then applies the quote
 * and buffer rules, and ParseInt turns the copied text into a number. Nothing is kept between
 * calls.
 */
#include "base/ini_text.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tw::ini {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Buffer the profile reader uses for integer values (in characters).
constexpr int kIntBufferChars = 30;


// Only ASCII letters fold; bytes of UTF-8 sequences compare exactly, whatever the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The views point into the text that was split, so that text must stay alive and unchanged as long
// as its lines are used.
struct Line {
    enum class Kind { Blank, Section, Entry };
    std::string_view raw;  // the line without its line break
    Kind kind = Kind::Blank;
    std::string_view name;   // section or entry name, trimmed
    bool hasValue = false;   // entry with '='
    std::string_view value;  // trimmed
};

Line Classify(std::string_view raw) {
    Line line;
    line.raw = raw;
    const std::string_view t = Trim(raw);
    if (t.empty()) return line;
    if (t.front() == '[') {
        // The last bracket counts: "[a]b] x" gives the name "a]b", and what follows the bracket is
        // ignored.
        const std::size_t close = t.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = Trim(t.substr(1, close - 1));
            return line;
        }
        // No closing bracket: the reader takes the line as an entry.
    }
    line.kind = Line::Kind::Entry;
    // The first '=' splits the line, so "a=b=c" is the name "a" with the value "b=c".
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        line.name = t;
    } else {
        line.name = Trim(t.substr(0, eq));
        line.hasValue = true;
        line.value = Trim(t.substr(eq + 1));
    }
    return line;
}

// Splits at CR LF, LF or a lone CR; a final line without a break counts.
std::vector<Line> SplitLines(std::string_view body) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = start;
        while (end < body.size() && body[end] != '\r' && body[end] != '\n') ++end;
        lines.push_back(Classify(body.substr(start, end - start)));
        // CR LF is one break; stepping over the LF here avoids an extra blank line between every
        // two lines, which WithValue would write back.
        if (end < body.size() && body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Where a section's lines are: its header (npos for the unnamed leading
// section) and the range [first, end) of the lines after it.
struct SectionSpan {
    std::size_t header = std::string_view::npos;
    std::size_t first = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view name) {
    std::size_t header = std::string_view::npos;
    std::size_t first = 0;
    std::string_view current;  // the leading section has an empty name
    // A section is compared only once its end is known, at the next header or one step past the
    // last line. For "x=1", "[a]", "k=2" the empty name gives the range 0 to 1 and "a" gives
    // header 1 with the range 2 to 3. An empty name always matches the leading section, even in an
    // empty text.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        const bool atEnd = i == lines.size();
        if (atEnd || lines[i].kind == Line::Kind::Section) {
            if (SameName(current, name)) return SectionSpan{header, first, i};
            if (atEnd) break;
            header = i;
            first = i + 1;
            current = lines[i].name;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, const SectionSpan& span,
                                     std::string_view key) {
    for (std::size_t i = span.first; i < span.end; ++i) {
        if (lines[i].kind == Line::Kind::Entry && SameName(lines[i].name, key)) return i;
    }
    return std::nullopt;
}

std::string_view SkipBom(std::string_view text) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    return text;
}

bool FitsOnOneLine(std::string_view s) {
    // The length is given explicitly because the NUL in the literal would otherwise end the set.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

bool IsProfileSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x09 && u <= 0x0d) || u == 0x1a || u == 0x20;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsProfileSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsProfileSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const std::vector<Line> lines = SplitLines(SkipBom(text));
    const std::optional<SectionSpan> span = FindSection(lines, Trim(section));
    if (!span) return std::nullopt;
    const std::optional<std::size_t> entry = FindEntry(lines, *span, Trim(key));
    // The first entry of the name decides even without '=': a bare "key" line hides a later
    // "key=1".
    if (!entry || !lines[*entry].hasValue) return std::nullopt;
    return std::string(lines[*entry].value);
}

std::string CopyEntry(std::string_view value, int bufferChars) {
    if (bufferChars <= 0) return std::string();
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    bool quoted = false;
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        quoted = true;
        value.remove_prefix(1);
    }
    // For the stored value "abc" with its quotes, four characters remain after the opening quote.
    // A buffer of 10 copies all four and drops the quote, giving abc; a buffer of 4 copies abc and
    // still drops one, giving ab; a buffer of 3 copies ab and drops nothing.
    const std::size_t room = static_cast<std::size_t>(bufferChars) - 1;
    std::string out(value.substr(0, room));
    // The closing quote goes whenever the buffer could have held the rest of
    // the value (the reader drops the last copied character then).
    if (quoted && static_cast<std::size_t>(bufferChars) >= value.size() && !out.empty())
        out.pop_back();
    return out;
}

// Spaces go before CopyEntry runs, since a closing quote is recognised only as the last character.
// Tabs stay.
std::string CopyDefault(std::string_view def, int bufferChars) {
    while (def.size() > 1 && def.back() == ' ') def.remove_suffix(1);
    return CopyEntry(def, bufferChars);
}

int ParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // "0x1F" reads as 1 * 16 + 15 = 31, while "010" has no prefix letter and stays decimal 10.
    if (i + 1 < text.size() && text[i] == '0') {
        switch (text[i + 1]) {
        case 'x': base = 16; i += 2; break;
        case 'o': base = 8; i += 2; break;
        case 'b': base = 2; i += 2; break;
        default: break;
        }
    }
    uint32_t total = 0;  // wraps like the reader's 32-bit accumulator
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // 99 lies above every base, so any character that is neither digit nor letter ends the
        // number. A letter too large for the base does the same.
        unsigned digit = 99;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'Z') digit = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'z') digit = static_cast<unsigned>(c - 'a' + 10);
        if (digit >= base) break;
        total = total * base + digit;
    }
    // Negating the unsigned total avoids signed overflow: "-1" becomes 0xFFFFFFFF, which converts
    // to -1.
    if (negative) total = 0u - total;
    return static_cast<int32_t>(total);
}

int IntFromValue(const std::optional<std::string>& value, int def) {
    if (!value) return def;
    const std::string copied = CopyEntry(*value, kIntBufferChars);
    // Catches a quoted empty value as well, as its quotes are gone by now. Text without digits,
    // such as "abc", is not empty and gives 0 rather than the default.
    if (copied.empty()) return def;
    return ParseInt(copied);
}

std::optional<std::string> WithValue(std::string_view text, std::string_view section,
                                     std::string_view key, std::string_view value) {
    // A line break inside any of the three would split the entry or header into lines that read
    // back as something else.
    if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(value)) return std::nullopt;
    while (!value.empty() && IsProfileSpace(value.front())) value.remove_prefix(1);
    section = Trim(section);
    key = Trim(key);

    const std::string_view body = SkipBom(text);
    // Either the three mark bytes or nothing; kept aside so the result starts the way the text
    // did.
    const std::string_view bom = text.substr(0, text.size() - body.size());
    std::vector<Line> lines = SplitLines(body);

    // The lines to write: the old ones, then the change.
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    // out and lines share their indexes until something is inserted, which the rewrite and the
    // insertion below rely on.
    for (const Line& line : lines) out.emplace_back(line.raw);

    const std::optional<SectionSpan> span = FindSection(lines, section);
    if (span) {
        if (const std::optional<std::size_t> entry = FindEntry(lines, *span, key)) {
            const Line& line = lines[*entry];
            // Returns the original text, not the rebuilt one, so its own line breaks survive when
            // nothing changes.
            if (line.hasValue && line.value == value) return std::string(text);
            // The stored spelling of the name is kept, but blanks around it and the '=' are not: "
            // Key = 1" set to 2 becomes "Key=2".
            out[*entry] = std::string(line.name) + "=" + std::string(value);
        } else {
            // For "[a]", "x=1", "", "[b]" the new line goes to index 2, ahead of the blank line
            // that separates the sections. A section without entries gets it right after its
            // header.
            std::size_t insertAt = span->first;
            for (std::size_t i = span->first; i < span->end; ++i) {
                if (lines[i].kind != Line::Kind::Blank) insertAt = i + 1;
            }
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt),
                       std::string(key) + "=" + std::string(value));
        }
    } else {
        std::string header = "[";  // built stepwise: GCC 12 misreports "[" + std::string&&
        header += section;
        header += ']';
        out.push_back(std::move(header));
        out.push_back(std::string(key) + "=" + std::string(value));
    }

    std::string result(bom);
    std::size_t total = result.size();
    for (const std::string& line : out) total += line.size() + 2;
    result.reserve(total);
    for (const std::string& line : out) {
        result += line;
        result += "\r\n";
    }
    return result;
}

}  // namespace tw::ini
