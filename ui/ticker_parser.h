// The news ticker file: plain 8-bit text, read up to its first NUL byte, of
// five-line records (start, end, display time, category, text).
//
//  - Lines end at LF or CR; empty lines are skipped and do not count.
//  - Start and end lines read "month/day/year<sep>hour:minute[ AM|PM]", where
//    <sep> is the first blank of the line or, without one, the first '-'. A
//    date line with neither ends the file; the records before it are kept.
//  - The display time is the line's leading integer (0 without one).
//  - An incomplete last record is dropped.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct TickerItem {
    std::tm start{};  // local calendar time, seconds 0, standard time (isdst 0)
    std::tm end{};
    int displaySeconds = 0;
    std::string category;
    std::string text;
};

std::vector<TickerItem> ParseTickerFile(std::string_view contents);

// One start or end line. The date is read like sscanf "%d/%d/%d", the time
// (after the separator and any blanks and '-' following it) like "%d:%d";
// fields that cannot be read stay 0. The first 'M' from the start of the time
// on makes it a 12-hour time: "PM" adds 12 to hours below 12, "AM" turns 12
// into 0. False (and `out` unchanged) when the line has no separator.
bool ParseTickerDate(std::string_view line, std::tm& out);

// The line's leading decimal integer, read like the C library's atoi
// (leading white space and a sign allowed; clamped to the int range).
int ParseLeadingInt(std::string_view line);

}  // namespace tw
