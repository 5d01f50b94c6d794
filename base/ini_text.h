// The INI text format as the Windows private-profile functions read and write
// it, on text held in memory. base/ini_file.h applies it to files.
//
// Reading rules (what the profile reader does):
//  - Lines end at CR or LF; blank lines are ignored. Leading and trailing
//    white space (tab, LF, VT, FF, CR, space, ^Z) is dropped from every line.
//  - A line "[name]" (up to its last ']') starts a section; lines before the
//    first section header form a section with an empty name.
//  - Any other line is an entry: the name is the text before the first '='
//    and the value the text after it, both trimmed. A line without '=' is an
//    entry without a value (reads as missing).
//  - Section and key names match without regard to ASCII case, after trimming.
//    Only the first section with a name is searched, and the first entry of a
//    name in it counts.
//  - A UTF-8 byte-order mark at the start of the text is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::ini {

// The blanks the profile reader strips around names and values: control
// characters 0x09-0x0D, 0x1A and the space.
bool IsProfileSpace(char c);
std::string_view Trim(std::string_view s);

// The value stored for `key` in `section`, as stored (trimmed, quotes kept);
// nothing when the section, the key or its '=' is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// What a string read of `value` puts into a buffer of `bufferChars`
// characters: one pair of matching surrounding quotes ('...' or "...") is
// removed, the text ends at an embedded NUL and at most bufferChars - 1
// characters come back. Reproduces the profile reader's quirk for a buffer
// exactly as long as the value after its opening quote, which loses the last
// character before the closing quote as well.
std::string CopyEntry(std::string_view value, int bufferChars);

// A default value as the profile reader uses it: trailing blanks removed (a
// default of blanks only keeps its first), then treated like a stored value.
std::string CopyDefault(std::string_view def, int bufferChars);

// Integer reading of the profile reader, applied to a value that was already
// copied (see CopyEntry): leading control characters and blanks are skipped, an
// optional '+' or '-', then "0x" (hex), "0o" (octal) or "0b" (binary) picks
// the base (lower-case prefix only, else decimal), then digits of that base up
// to the first other character. The value wraps modulo 2^32 and is returned as
// a signed 32-bit number. No digits give 0.
int ParseInt(std::string_view text);

// The integer a profile integer read returns for a stored value (nothing =
// missing key): the value is copied as into a 30-character buffer, an empty
// result gives `def`, anything else is parsed with ParseInt.
int IntFromValue(const std::optional<std::string>& value, int def);

// The text with `key` in `section` set to `value` (leading white space of the
// value dropped, as the profile writer does):
//  - an existing entry (the one FindValue would read) is rewritten in place as
//    "name=value";
//  - a missing key is added after the last non-blank line of its section;
//  - a missing section is appended at the end with the key.
// All other lines are kept as they are; every line ends with CR LF.
// Nothing comes back when the text cannot hold the setting (a line break or
// NUL in the section, key or value). When the key already holds exactly this
// value the text comes back unchanged.
std::optional<std::string> WithValue(std::string_view text, std::string_view section,
                                     std::string_view key, std::string_view value);

}  // namespace tw::ini
