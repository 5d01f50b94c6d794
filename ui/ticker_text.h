// What the news ticker shows: the text of the current items and the scrolling
// of that text in a window too narrow for it. No window here; the ticker
// window drives a TickerDisplay from its timers and paint handler.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "ui/ticker_parser.h"

namespace tw {

// Separator between items and between the end of the text and its repeat.
constexpr const char* kTickerSeparator = " ... ";

// The calendar time as an absolute time, taken as local standard time.
std::time_t TickerTimeToAbsolute(const std::tm& calendar);

// The texts of the items that are shown now, in file order, joined by
// " ... ". An item is shown when its category is one of `categories` (exact
// match), `now` lies within its start and end (both inclusive), and the
// ticker has run for fewer seconds (`elapsed`) than its display time.
std::string BuildTickerText(const std::vector<TickerItem>& items,
                            const std::vector<std::string>& categories, int elapsed,
                            std::time_t now);

// The ticker's state from its first text to the moment nothing is left to
// show: the text (rebuilt once a second), the seconds elapsed and the scroll
// position (advanced on every paint).
class TickerDisplay {
public:
    TickerDisplay(std::vector<TickerItem> items, std::vector<std::string> categories);
    ~TickerDisplay();

    // The first text, elapsed 0, scroll position 0. True when there is
    // something to show, i.e. the window should be made visible.
    bool Begin(std::time_t now);

    // The once-a-second step: rebuilds the text for the current elapsed
    // seconds, then counts one more second. False when the text became empty:
    // the ticker window goes away.
    bool Rebuild(std::time_t now);

    // The paint step. `fittingChars` is how many leading characters of Text()
    // fit into the window. A text that fits is returned as it is and does not
    // move. A longer one is shown from the scroll position (restarting at 0
    // when the position is past the end of the text), followed by " ... " and
    // the text again once the rest is shorter than the window; the position
    // then moves on by one character and wraps at the end of the text. At
    // most `shownChars` characters come back: a window shows no more, so a
    // text of a million characters costs a paint no more than a short one.
    std::string NextFrame(std::size_t fittingChars, std::size_t shownChars = std::string::npos);

    const std::string& Text() const { return text_; }
    // Changes whenever Text() does (and only then): a window measures the
    // text once per change, not on every paint.
    std::size_t TextVersion() const { return textVersion_; }
    int Elapsed() const { return elapsed_; }
    std::size_t ScrollIndex() const { return scrollIndex_; }

private:
    void SetText(std::string text);

    std::vector<TickerItem> items_;
    std::vector<std::string> categories_;
    std::string text_;
    std::size_t textVersion_ = 0;
    int elapsed_ = 0;
    std::size_t scrollIndex_ = 0;
};

}  // namespace tw
