// The news ticker file as it comes from the web site: any bytes. Parses it,
// builds the ticker text at moments around the items' dates and plays the
// scrolling display for a few steps.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "ui/ticker_parser.h"
#include "ui/ticker_text.h"

namespace {

using tw::TickerItem;

const std::vector<std::string> kCategories = {"ALL", "KORRO", "FENWIX", "DALVO"};

// Counts the non-empty lines before the first NUL. CR and LF each end a line, and a line is
// counted at its first character, so "a\r\n\r\nb" gives 2: the breaks in between only keep inLine
// false.
std::size_t CountLines(std::string_view contents) {
    // Without a NUL, find gives npos and substr keeps the whole input.
    contents = contents.substr(0, contents.find('\0'));
    std::size_t lines = 0;
    bool inLine = false;
    for (char c : contents) {
        const bool lineBreak = c == '\n' || c == '\r';
        if (!lineBreak && !inLine) ++lines;
        inLine = !lineBreak;
    }
    return lines;
}

bool IsOneLine(const std::string& s) {
    // The explicit length of 3 puts the NUL into the set; built from the bare literal, the view
    // would end before it.
    return !s.empty() && s.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

void CheckItems(std::string_view contents, const std::vector<TickerItem>& items) {
    // Every record takes five non-empty lines.
    FUZZ_CHECK(items.size() * 5 <= CountLines(contents));
    for (const TickerItem& item : items) {
        FUZZ_CHECK(IsOneLine(item.category));
        FUZZ_CHECK(IsOneLine(item.text));
        for (const std::tm* t : {&item.start, &item.end}) {
            // The fields a minute-precise date does not set must be zero, so a leftover value in
            // one of them fails here.
            FUZZ_CHECK(t->tm_sec == 0 && t->tm_wday == 0 && t->tm_yday == 0 && t->tm_isdst == 0);
        }
    }
}

// Moments worth building the text at: a fixed one and the items' own start
// and end times (so that some items are current).
std::vector<std::time_t> Moments(const std::vector<TickerItem>& items) {
    std::vector<std::time_t> moments = {1577232000};  // 2019-12-25 00:00 UTC
    // Three items at most, so a large file costs no more than seven moments per input.
    for (std::size_t i = 0; i < items.size() && i < 3; ++i) {
        moments.push_back(tw::TickerTimeToAbsolute(items[i].start));
        moments.push_back(tw::TickerTimeToAbsolute(items[i].end));
    }
    return moments;
}

// An upper bound that grants each item its text and 5 further characters; items that are not
// current only make it looser.
std::size_t LongestPossibleText(const std::vector<TickerItem>& items) {
    std::size_t total = 0;
    for (const TickerItem& item : items) total += item.text.size() + 5;
    return total;
}

void CheckText(const std::string& text, const std::vector<TickerItem>& items) {
    FUZZ_CHECK(text.size() <= LongestPossibleText(items));
    FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
}

// The caller subtracts in 64 bits, so INT_MIN - 1 arrives here intact and becomes INT_MIN instead
// of overflowing.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

void PlayDisplay(const std::vector<TickerItem>& items, std::time_t now) {
    tw::TickerDisplay display(items, kCategories);
    const bool shown = display.Begin(now);
    FUZZ_CHECK(shown == !display.Text().empty());
    FUZZ_CHECK(display.Elapsed() == 0 && display.ScrollIndex() == 0);
    // Twelve steps use each of the six widths twice, with a rebuild after steps 3, 7 and 11, so
    // later widths also meet a rebuilt text.
    for (int step = 0; step < 12; ++step) {
        const std::string& text = display.Text();
        const std::size_t n = text.size();
        // Widths around the edges of the text: for n = 10 they are 0, 1, 5, 9, 10 and 13. An empty
        // text needs its own case because n - 1 would wrap to a huge unsigned value.
        const std::size_t fitting[] = {0, 1, n / 2, n == 0 ? 0 : n - 1, n, n + 3};
        const std::size_t fit = fitting[step % 6];
        const std::size_t before = display.ScrollIndex();
        const std::string frame = display.NextFrame(fit);
        // A text that fits is returned whole and must not advance the scroll position.
        if (fit >= n) {
            FUZZ_CHECK(frame == text);
            FUZZ_CHECK(display.ScrollIndex() == before);
        } else {
            // An index at or past the end counts as 0. The frame must open with the rest of the
            // text from there: with n = 10 and before = 7, its first 3 characters are text[7..9].
            const std::size_t from = before < n ? before : 0;
            FUZZ_CHECK(frame.compare(0, n - from, text, from, n - from) == 0);
            FUZZ_CHECK(frame.size() >= fit);
            FUZZ_CHECK(frame.size() <= 2 * n + 5);
            FUZZ_CHECK(display.ScrollIndex() < n);
        }
        if (step % 4 == 3) {
            const int elapsed = display.Elapsed();
            const bool goesOn = display.Rebuild(now);
            FUZZ_CHECK(goesOn == !display.Text().empty());
            // Each rebuild counts as exactly one unit of elapsed time.
            FUZZ_CHECK(display.Elapsed() == elapsed + 1);
            CheckText(display.Text(), items);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Calendar times are local times; one zone keeps the runs repeatable.
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const std::vector<TickerItem> items = tw::ParseTickerFile(contents);
    CheckItems(contents, items);

    for (const std::time_t now : Moments(items)) {
        std::vector<int> elapsedValues = {0, INT_MAX};
        if (!items.empty()) {
            // Both sides of the first item's display limit: for 10 seconds, elapsed values 9 and
            // 10.
            elapsedValues.push_back(ClampToInt(int64_t{items[0].displaySeconds} - 1));
            elapsedValues.push_back(items[0].displaySeconds);
        }
        for (const int elapsed : elapsedValues) {
            CheckText(tw::BuildTickerText(items, kCategories, elapsed, now), items);
        }
        // Nothing is shown once the ticker has run past every display time.
        FUZZ_CHECK(tw::BuildTickerText(items, kCategories, INT_MAX, now).empty());
        PlayDisplay(items, now);
    }
    return 0;
}
