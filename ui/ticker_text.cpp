#include "ui/ticker_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tw {

std::time_t TickerTimeToAbsolute(const std::tm& calendar) {
    std::tm copy = calendar;  // mktime normalises its argument
    copy.tm_isdst = 0;
    return std::mktime(&copy);
}

std::string BuildTickerText(const std::vector<TickerItem>& items,
                            const std::vector<std::string>& categories, int elapsed,
                            std::time_t now) {
    std::string text;
    bool first = true;
    for (const TickerItem& item : items) {
        const bool wanted =
            std::find(categories.begin(), categories.end(), item.category) != categories.end();
        if (!wanted) continue;
        if (std::difftime(now, TickerTimeToAbsolute(item.start)) < 0) continue;
        if (std::difftime(TickerTimeToAbsolute(item.end), now) < 0) continue;
        // A display time of 0 hides the item from the start, since elapsed begins at 0.
        if (elapsed >= item.displaySeconds) continue;
        if (!first) text += kTickerSeparator;
        text += item.text;
        first = false;
    }
    return text;
}

TickerDisplay::TickerDisplay(std::vector<TickerItem> items, std::vector<std::string> categories)
    : items_(std::move(items)), categories_(std::move(categories)) {}

TickerDisplay::~TickerDisplay() = default;

void TickerDisplay::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
}

bool TickerDisplay::Begin(std::time_t now) {
    SetText(BuildTickerText(items_, categories_, 0, now));
    elapsed_ = 0;
    scrollIndex_ = 0;
    return !text_.empty();
}

bool TickerDisplay::Rebuild(std::time_t now) {
    SetText(BuildTickerText(items_, categories_, elapsed_, now));
    ++elapsed_;
    return !text_.empty();
}

std::string TickerDisplay::NextFrame(std::size_t fittingChars, std::size_t shownChars) {
    if (fittingChars >= text_.size()) return text_.substr(0, shownChars);
    if (scrollIndex_ >= text_.size()) scrollIndex_ = 0;
    std::string shown = text_.substr(scrollIndex_, shownChars);
    if (scrollIndex_ + shown.size() == text_.size() && text_.size() - scrollIndex_ < fittingChars) {
        shown += kTickerSeparator;
        shown += std::string_view(text_).substr(0, shownChars);
        if (shown.size() > shownChars) shown.resize(shownChars);
    }
    if (++scrollIndex_ == text_.size()) scrollIndex_ = 0;
    return shown;
}

}  // namespace tw
