/*
 * Pins down how the ticker file is read, from single fields up to whole files. ParseTickerDate and
 * ParseLeadingInt are lenient: unreadable numbers become 0 and huge ones saturate. ParseTickerFile
 * groups non-blank lines by five into start, end, display seconds, category and text. A date line
 * without a separator stops the reading, and the records before it are kept.
 */
#include "ui/ticker_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace tw {
namespace {

using namespace std::string_literals;

struct Stamp {
    int month, day, year, hour, minute;  // month 1..12, full year
};

// Gives nullopt when the parser finds no separator. Otherwise it checks that the fields a ticker
// line cannot carry were set to 0, then turns the tm offsets back into calendar numbers, so an
// unreadable year, stored as -1900, comes back as 0.
std::optional<Stamp> ReadDate(const std::string& line) {
    std::tm t{};
    t.tm_sec = 99;  // must be overwritten
    if (!ParseTickerDate(line, t)) return std::nullopt;
    EXPECT_EQ(t.tm_sec, 0);
    EXPECT_EQ(t.tm_wday, 0);
    EXPECT_EQ(t.tm_yday, 0);
    EXPECT_EQ(t.tm_isdst, 0);
    return Stamp{t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min};
}

TEST(TickerDate, ReadsDateTimeAndTheTwelveHourClock) {
    // PM adds 12 to hours below 12, so 8 becomes 20 while 12 and 14 stay; 12 AM becomes 0. Missing
    // minutes are 0. In "12-24-2019 8:00" the hour is still taken after the blank, not after the
    // first dash. "news of the day" has a blank, so it parses, with zeros throughout.
    const struct {
        const char* line;
        Stamp expected;
    } cases[] = {
        {"12/24/2019 8:00 PM", {12, 24, 2019, 20, 0}},
        {"12/24/2019 8:00 AM", {12, 24, 2019, 8, 0}},
        {"12/24/2019 12:30 PM", {12, 24, 2019, 12, 30}},
        {"12/24/2019 12:30 AM", {12, 24, 2019, 0, 30}},
        {"12/24/2019 14:30", {12, 24, 2019, 14, 30}},
        {"12/24/2019 14:30 PM", {12, 24, 2019, 14, 30}},
        {"1/2/2020 11:59 PM", {1, 2, 2020, 23, 59}},
        {"12/24/2019-8:00", {12, 24, 2019, 8, 0}},
        {"12/24/2019-8:00PM", {12, 24, 2019, 20, 0}},
        {"12/24/2019 - 8:05 PM", {12, 24, 2019, 20, 5}},
        {"12/24/2019   8:00", {12, 24, 2019, 8, 0}},
        {"12/24/2019 8:00 pm", {12, 24, 2019, 8, 0}},   // only a capital M counts
        {"12/24/2019 8:00 XM", {12, 24, 2019, 8, 0}},
        {"12/24/2019 8", {12, 24, 2019, 8, 0}},
        {"12-24-2019 8:00", {12, 0, 0, 8, 0}},          // date fields that cannot be read stay 0
        {"news of the day", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::optional<Stamp> got = ReadDate(c.line);
        // This has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(got.has_value()) << c.line;
        EXPECT_EQ(got->month, c.expected.month) << c.line;
        EXPECT_EQ(got->day, c.expected.day) << c.line;
        EXPECT_EQ(got->year, c.expected.year) << c.line;
        EXPECT_EQ(got->hour, c.expected.hour) << c.line;
        EXPECT_EQ(got->minute, c.expected.minute) << c.line;
    }
}

// The separator is the one thing a date line must have; a slash before the time does not replace
// it.
TEST(TickerDate, ALineWithoutBlankOrDashHasNoSeparator) {
    EXPECT_FALSE(ReadDate("12/24/2019").has_value());
    EXPECT_FALSE(ReadDate("12/24/2019/8:00PM").has_value());
}

TEST(TickerDate, NumbersAtTheEndsOfTheIntRangeSaturate) {
    // Month and year are stored as offsets (month - 1, year - 1900).
    const struct {
        // The numbers are first clamped to the int range and then shifted. INT_MAX - 1 is thus the
        // largest month, while at the lower end subtracting again would overflow, so the result
        // stays at INT_MIN.
        const char* line;
        int month, year;  // tm_mon, tm_year
    } cases[] = {
        {"-99999999999/1/2019 8:00", INT_MIN, 119},
        {"99999999999/1/2019 8:00", INT_MAX - 1, 119},
        {"1/1/-99999999999 8:00", 0, INT_MIN},
        {"1/1/99999999999 8:00", 0, INT_MAX - 1900},
    };
    for (const auto& c : cases) {
        // The tm is read directly rather than through ReadDate, whose added offsets would move
        // INT_MIN away from the limit.
        std::tm t{};
        ASSERT_TRUE(ParseTickerDate(c.line, t)) << c.line;
        EXPECT_EQ(t.tm_mon, c.month) << c.line;
        EXPECT_EQ(t.tm_year, c.year) << c.line;
    }
}

TEST(TickerDisplayTime, ReadsTheLeadingIntegerLikeAtoi) {
    // Leading blanks and tabs are skipped, and a sign must touch its digits, so "- 5" gives 0.
    // Reading stops at the first other character, which makes "0x10" 0 and "  42 seconds" 42.
    const struct {
        const char* line;
        int expected;
    } cases[] = {{"3600", 3600}, {"  42 seconds", 42}, {"\t-5", -5}, {"+7", 7},
                 {"abc", 0},     {"", 0},               {"- 5", 0},  {"0x10", 0},
                 {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.line), c.expected) << c.line;
}

// Both records are complete and end in a line break, so tests can join them or put a damaged piece
// between them.
const std::string kRecord1 = "12/24/2019 8:00 AM\r\n12/31/2019 11:30 PM\r\n3600\r\nALL\r\nFirst news\r\n";
const std::string kRecord2 = "1/1/2020 0:00\r\n1/2/2020 0:00\r\n5\r\nKORRO\r\nSecond news\r\n";

TEST(TickerFile, ReadsFiveLineRecords) {
    const std::vector<TickerItem> items = ParseTickerFile(kRecord1 + kRecord2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].start.tm_hour, 8);
    EXPECT_EQ(items[0].end.tm_hour, 23);
    EXPECT_EQ(items[0].end.tm_min, 30);
    EXPECT_EQ(items[0].end.tm_mday, 31);
    EXPECT_EQ(items[0].end.tm_mon, 11);
    EXPECT_EQ(items[0].end.tm_year, 119);
    EXPECT_EQ(items[0].displaySeconds, 3600);
    EXPECT_EQ(items[0].category, "ALL");
    EXPECT_EQ(items[0].text, "First news");
    EXPECT_EQ(items[1].start.tm_year, 120);
    EXPECT_EQ(items[1].category, "KORRO");
    EXPECT_EQ(items[1].text, "Second news");
}

TEST(TickerFile, LineBreaksOfAnyKindAndBlankLinesDoNotCount) {
    // Runs of CR and LF in whatever mix act as one break, and a lone CR is enough between 3600 and
    // ALL. Blank lines must not shift the count of five, or the second record would be read out of
    // step.
    const std::string spaced =
        "\n\n12/24/2019 8:00 AM\r\r\n12/31/2019 11:30 PM\n\n\n3600\rALL\r\n\r\nFirst news\n\n\n";
    const std::vector<TickerItem> items = ParseTickerFile(spaced + kRecord2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "First news");
    EXPECT_EQ(items[1].text, "Second news");
}

TEST(TickerFile, LastLineWithoutLineBreakCounts) {
    const std::vector<TickerItem> items =
        ParseTickerFile("12/24/2019 8:00 AM\n12/31/2019 11:30 PM\n3600\nALL\nNo break at the end");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "No break at the end");
}

TEST(TickerFile, IncompleteLastRecordIsDropped) {
    EXPECT_EQ(ParseTickerFile(kRecord1 + "1/1/2020 0:00\r\n1/2/2020 0:00\r\n5\r\nKORRO\r\n").size(), 1u);
    EXPECT_TRUE(ParseTickerFile("12/24/2019 8:00 AM\n").empty());
    EXPECT_TRUE(ParseTickerFile("").empty());
}

TEST(TickerFile, ADateLineWithoutSeparatorEndsTheFile) {
    // The bad line stands where a start date is due. The complete record after it is not read, as
    // there is no search for the next valid date.
    EXPECT_EQ(ParseTickerFile(kRecord1 + "12/24/2019\r\n" + kRecord2).size(), 1u);
    // A bad end date has the same effect as a bad start date, even though the record has its five
    // lines.
    EXPECT_EQ(ParseTickerFile(kRecord1 + "1/1/2020 0:00\r\n1/2/2020\r\n5\r\nALL\r\nx\r\n" + kRecord2)
                  .size(),
              1u);
    EXPECT_TRUE(ParseTickerFile("12/24/2019\n" + kRecord1).empty());
}

TEST(TickerFile, ContentsEndAtTheFirstNul) {
    // The s suffix keeps the NUL in the string; a plain literal would end before it and the two
    // records would simply be joined.
    const std::vector<TickerItem> items = ParseTickerFile(kRecord1 + "\0"s + kRecord2);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "First news");
    // The NUL acts like the end of the file, so "First" is a last line without a line break and
    // still completes its record.
    const std::vector<TickerItem> cut =
        ParseTickerFile("12/24/2019 8:00 AM\n12/31/2019 11:30 PM\n3600\nALL\nFirst\0news\n"s);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, "First");
}

}  // namespace
}  // namespace tw
