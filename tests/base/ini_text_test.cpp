/*
 * Pins down the INI rules on plain strings, with no file involved. FindValue picks the raw value
 * out of a text; IntFromValue and CopyEntry then turn such a value into a number or a buffer-sized
 * string, and CopyDefault does the same for a default. WithValue goes the other way and returns
 * the whole edited text, or nullopt when a name or value cannot be stored on one line. The tables
 * record the quirks of the profile reader, so an odd expected value here is intended behaviour.
 */
#include "base/ini_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tw::ini {
namespace {

using namespace std::string_literals;

struct IntCase {
    const char* text;
    int expected;
};

// Leading blanks are skipped, then comes one optional sign, then an optional base prefix, then
// digits up to the first that does not fit. No digits gives 0. Overflow keeps the low 32 bits:
// 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and lands on INT_MIN.
TEST(IniParseInt, ReadsNumbersLikeTheProfileReader) {
    const IntCase cases[] = {
        {"2", 2},
        {"+7", 7},
        {"-5", -5},
        {"  12", 12},
        {"\t9", 9},
        {"12abc", 12},
        {"1e3", 1},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"--5", 0},
        {"0x1A", 26},
        {"0x1a", 26},
        {"-0x10", -16},
        {"0X1A", 0},  // only a lower-case prefix switches the base
        {"0x", 0},
        {"0xG", 0},
        {"0b101", 5},
        {"0b102", 2},  // stops at the first digit outside the base
        {"0o17", 15},
        {"017", 17},  // no octal from a plain leading zero
        {"08", 8},
        {"4294967296", 0},  // wraps modulo 2^32
        {"4294967297", 1},
        {"-4294967297", -1},
        {"2147483648", INT_MIN},
        {"0xffffffff", -1},
        {"42A94967297", 42},
        {"B4294967297", 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

// The default stands in for a key that is absent or has nothing in it, even inside quotes. A value
// that is present but not a number, such as "x", gives 0 instead.
TEST(IniIntFromValue, MissingOrEmptyValueGivesTheDefault) {
    EXPECT_EQ(IntFromValue(std::nullopt, 6), 6);
    EXPECT_EQ(IntFromValue(""s, 6), 6);
    EXPECT_EQ(IntFromValue("\"\""s, 6), 6);
    EXPECT_EQ(IntFromValue("0"s, 6), 0);
    EXPECT_EQ(IntFromValue("x"s, 6), 0);
}

// The cut comes before the parsing: with 29 zeros in front, the final 1 is lost and only zeros are
// left to read.
TEST(IniIntFromValue, QuotesAreRemovedAndOnlyTwentyNineCharactersCount) {
    EXPECT_EQ(IntFromValue("\"42\""s, 0), 42);
    EXPECT_EQ(IntFromValue("'7'"s, 0), 7);
    EXPECT_EQ(IntFromValue(std::string(28, '0') + "1", 0), 1);  // 29 characters
    EXPECT_EQ(IntFromValue(std::string(29, '0') + "1", 0), 0);  // the 30th is cut off
}

// bufferChars includes the closing zero, so a size of n yields at most n - 1 characters.
struct CopyCase {
    std::string value;
    int bufferChars;
    std::string expected;
};

// Quotes go only when both ends match. In the row with "abcd" in quotes and size 3, they are
// removed first and the rest is cut to two characters, "ab". Sizes of zero or less give an empty
// result, and a zero byte ends the value.
TEST(IniCopyEntry, TruncatesToTheBufferAndStripsOnePairOfQuotes) {
    const CopyCase cases[] = {
        {"abc", 10, "abc"},
        {"abcdef", 4, "abc"},
        {"abc", 1, ""},
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"\"abc\"", 10, "abc"},
        {"'abc'", 10, "abc"},
        {"\"abc'", 10, "\"abc'"},
        {"\"", 10, "\""},
        {"\"\"", 10, ""},
        {"\"a\"b\"", 10, "a\"b"},
        {"\"abcd\"", 3, "ab"},
        {"\"abc\"", 5, "abc"},
        {"\"abc\"", 4, "ab"},  // the reader's quirk at exactly this size
        {"a\0b"s, 10, "a"},
    };
    for (const CopyCase& c : cases) {
        EXPECT_EQ(CopyEntry(c.value, c.bufferChars), c.expected)
            << "value: [" << c.value << "] buffer " << c.bufferChars;
    }
}

// Trimming works from the end and stops at the first character, so three blanks leave one. Leading
// blanks stay, and a matching pair of quotes is removed as for a stored value.
TEST(IniCopyDefault, DropsTrailingBlanksButKeepsOne) {
    EXPECT_EQ(CopyDefault("Varnhold.wav  ", 100), "Varnhold.wav");
    EXPECT_EQ(CopyDefault("   ", 100), " ");
    EXPECT_EQ(CopyDefault("", 100), "");
    EXPECT_EQ(CopyDefault(" a b ", 100), " a b");
    EXPECT_EQ(CopyDefault("\"q\"", 100), "q");
}

// One text holds the awkward cases together: a key before any header, a header with inner blanks
// and trailing text, a key without '=', an unclosed header and a second [SPEED].
const char kFixture[] =
    "; settings\r\n"
    "top=level\r\n"
    "[SPEED]\r\n"
    "PlaySpeed:=5\r\n"
    "\r\n"
    "  [ general ]  trailing\r\n"
    "  AlwaysHint:  =  1  \r\n"
    "MinimizeToTray:\r\n"
    "Eq:=a=b\r\n"
    "[Sound]\r\n"
    "SoundFile:=\"C:\\x y\\ding.wav\"\r\n"
    "[broken\r\n"
    "key=v\r\n"
    "[SPEED]\r\n"
    "Other:=9\r\n"
    "PlaySpeed:=7\r\n";

struct FindCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Names are compared without case or outer blanks, and an empty section name means the lines
// before the first header. The value runs from the first '=' and keeps its quotes; removing them
// is left to CopyEntry and IntFromValue.
TEST(IniFindValue, FindsKeysTheWayTheProfileReaderDoes) {
    const FindCase cases[] = {
        {"SPEED", "PlaySpeed:", "5"},
        {"speed", "PLAYSPEED:", "5"},
        {" SPEED ", " PlaySpeed: ", "5"},
        {"GENERAL", "AlwaysHint:", "1"},
        {"GENERAL", "MinimizeToTray:", std::nullopt},  // no '='
        {"GENERAL", "Eq:", "a=b"},
        {"SPEED", "Other:", std::nullopt},  // only the first [SPEED] is searched
        {"", "top", "level"},
        {"", "; settings", std::nullopt},
        {"SOUND", "SoundFile:", "\"C:\\x y\\ding.wav\""},
        {"Sound", "key", "v"},  // "[broken" is no header
        {"MISSING", "PlaySpeed:", std::nullopt},
        {"SPEED", "Missing:", std::nullopt},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(FindValue(kFixture, c.section, c.key), c.expected)
            << "[" << c.section << "] " << c.key;
    }
}

// A lone CR, a lone LF and CR LF each end a line, and the last line needs no break. A UTF-8 mark
// must be skipped, or the first header would not begin with '['.
TEST(IniFindValue, AcceptsAnyLineBreakAndAByteOrderMark) {
    EXPECT_EQ(FindValue("[A]\rk=1\r", "A", "k"), "1");
    EXPECT_EQ(FindValue("[A]\nk=1", "A", "k"), "1");
    EXPECT_EQ(FindValue("\n\n[A]\r\n\r\n\r\nk=1\n\n", "A", "k"), "1");
    EXPECT_EQ(FindValue("\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k"), "1");
    EXPECT_EQ(FindValue("", "A", "k"), std::nullopt);
}

TEST(IniWithValue, CreatesSectionAndKeyInAnEmptyText) {
    EXPECT_EQ(WithValue("", "SPEED", "PlaySpeed:", "2"), "[SPEED]\r\nPlaySpeed:=2\r\n");
}

TEST(IniWithValue, ReplacesInPlaceAndKeepsEveryOtherLine) {
    const std::string before =
        "; my notes\n"
        "[SPEED]\n"
        "PlaySpeed:=5\n"
        "Mine=keep me\n"
        "\n"
        "[OTHER]\n"
        "x = 1";
    // The key keeps the file's spelling although the caller passed lower case. The untouched "x =
    // 1" keeps its inner blanks and gains the break it lacked.
    const std::string expected =
        "; my notes\r\n"
        "[SPEED]\r\n"
        "PlaySpeed:=3\r\n"
        "Mine=keep me\r\n"
        "\r\n"
        "[OTHER]\r\n"
        "x = 1\r\n";
    EXPECT_EQ(WithValue(before, "speed", "playspeed:", "3"), expected);
}

TEST(IniWithValue, AddsAMissingKeyAfterTheLastLineOfItsSection) {
    const std::string before =
        "[SPEED]\r\n"
        "PlaySpeed:=5\r\n"
        "\r\n"
        "[SOUND]\r\n";
    // The new key goes before the blank line, so the gap between the sections survives.
    EXPECT_EQ(WithValue(before, "SPEED", "New:", "1"),
              "[SPEED]\r\nPlaySpeed:=5\r\nNew:=1\r\n\r\n[SOUND]\r\n");
    EXPECT_EQ(WithValue(before, "SOUND", "SoundFile:", "a.wav"),
              "[SPEED]\r\nPlaySpeed:=5\r\n\r\n[SOUND]\r\nSoundFile:=a.wav\r\n");
    // A section that does not exist yet is added at the end of the text.
    EXPECT_EQ(WithValue(before, "NEW", "k", "v"),
              "[SPEED]\r\nPlaySpeed:=5\r\n\r\n[SOUND]\r\n[NEW]\r\nk=v\r\n");
}

// The line without '=' is completed in place, with its own lower-case k, so no second k line
// appears.
TEST(IniWithValue, GivesAValueToAKeyWrittenWithoutOne) {
    EXPECT_EQ(WithValue("[A]\r\nk\r\n", "A", "K", "1"), "[A]\r\nk=1\r\n");
}

// The comparison ignores blanks around the stored value and before the new one. On a match the
// text comes back byte for byte, LF endings included.
TEST(IniWithValue, LeavesTheTextAloneWhenTheValueIsAlreadyThere) {
    const std::string before = "[A]\nk = 1\n";
    EXPECT_EQ(WithValue(before, "A", "k", "1"), before);
    EXPECT_EQ(WithValue(before, "A", "k", "  1"), before);
}

// Later '=' signs and semicolons need no escaping, because FindValue splits at the first '=' only.
TEST(IniWithValue, DropsLeadingBlanksOfTheValueAndKeepsTheRestVerbatim) {
    EXPECT_EQ(WithValue("", "A", "k", "  a = b ; c"), "[A]\r\nk=a = b ; c\r\n");
}

TEST(IniWithValue, KeepsAByteOrderMark) {
    EXPECT_EQ(WithValue("\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2"), "\xEF\xBB\xBF[A]\r\nk=2\r\n");
}

// Section, key and value are all checked, and the call refuses instead of stripping characters.
// The s suffix on the last value keeps the zero byte and what follows it.
TEST(IniWithValue, RefusesLineBreaksThatWouldInjectLines) {
    EXPECT_EQ(WithValue("", "A", "k", "1\r\n[B]\r\nx=2"), std::nullopt);
    EXPECT_EQ(WithValue("", "A", "k", "1\n"), std::nullopt);
    EXPECT_EQ(WithValue("", "A\r", "k", "1"), std::nullopt);
    EXPECT_EQ(WithValue("", "A", "k\n", "1"), std::nullopt);
    EXPECT_EQ(WithValue("", "A", "k", "a\0b"s), std::nullopt);
}

// The text functions set no limit at this length; cutting to a buffer happens in CopyEntry.
TEST(IniWithValue, RoundTripsLongValues) {
    const std::string value(100000, 'v');
    const std::optional<std::string> text = WithValue("[A]\r\nother=1\r\n", "A", "k", value);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(FindValue(*text, "A", "k"), value);
    EXPECT_EQ(FindValue(*text, "A", "other"), "1");
}

}  // namespace
}  // namespace tw::ini
