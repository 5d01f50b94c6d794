#include "ui/ticker_parser.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tw {
namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one "%d" at `pos`; false (pos unchanged) when no number starts there.
bool ScanInt(std::string_view s, std::size_t& pos, int& value) {
    std::size_t i = pos;
    while (i < s.size() && IsCSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i])) return false;
    int64_t v = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        if (v <= INT_MAX) v = v * 10 + (s[i] - '0');
    }
    if (negative) v = -v;
    value = static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
    pos = i;
    return true;
}

// sscanf-style "%d<sep>%d<sep>...": fills values until the first mismatch.
void ScanSeparated(std::string_view s, char separator, int* values, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= s.size() || s[pos] != separator) return;
            ++pos;
        }
        if (!ScanInt(s, pos, values[i])) return;
    }
}

// value + delta, saturated at the ends of the int range: a date field that
// was read as INT_MIN or INT_MAX must not overflow on the way to std::tm.
int Shifted(int value, int delta) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} + delta, INT_MIN, INT_MAX));
}

}  // namespace

int ParseLeadingInt(std::string_view line) {
    std::size_t pos = 0;
    int value = 0;
    return ScanInt(line, pos, value) ? value : 0;
}

bool ParseTickerDate(std::string_view line, std::tm& out) {
    std::size_t separator = line.find(' ');
    if (separator == std::string_view::npos) separator = line.find('-');
    if (separator == std::string_view::npos) return false;

    int date[3] = {0, 0, 0};  // month, day, year
    ScanSeparated(line, '/', date, 3);

    std::size_t timeStart = separator;
    while (timeStart < line.size() && (line[timeStart] == ' ' || line[timeStart] == '-'))
        ++timeStart;
    int time[2] = {0, 0};  // hour, minute
    ScanSeparated(line.substr(timeStart), ':', time, 2);

    // timeStart is past the separator, so an 'M' found here has a character
    // before it.
    const std::size_t m = line.find('M', timeStart);
    if (m != std::string_view::npos) {
        if (line[m - 1] == 'P' && time[0] < 12) time[0] += 12;
        else if (line[m - 1] == 'A' && time[0] == 12) time[0] = 0;
    }

    std::tm t{};
    t.tm_sec = 0;
    t.tm_min = time[1];
    t.tm_hour = time[0];
    t.tm_mday = date[1];
    t.tm_mon = Shifted(date[0], -1);
    t.tm_year = Shifted(date[2], -1900);
    t.tm_wday = 0;
    t.tm_yday = 0;
    t.tm_isdst = 0;
    out = t;
    return true;
}

std::vector<TickerItem> ParseTickerFile(std::string_view contents) {
    const std::size_t nul = contents.find('\0');
    if (nul != std::string_view::npos) contents = contents.substr(0, nul);

    std::vector<TickerItem> items;
    TickerItem record;
    int field = 0;  // which line of the record comes next
    std::size_t pos = 0;
    while (pos < contents.size()) {
        std::size_t end = pos;
        while (end < contents.size() && contents[end] != '\n' && contents[end] != '\r') ++end;
        const std::string_view line = contents.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;

        switch (field) {
        case 0:
            if (!ParseTickerDate(line, record.start)) return items;
            break;
        case 1:
            if (!ParseTickerDate(line, record.end)) return items;
            break;
        case 2: record.displaySeconds = ParseLeadingInt(line); break;
        case 3: record.category = std::string(line); break;
        default:
            record.text = std::string(line);
            items.push_back(std::move(record));
            record = TickerItem{};
            break;
        }
        field = (field + 1) % 5;
    }
    return items;
}

}  // namespace tw
