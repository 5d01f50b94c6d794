#include "ui/ticker_text.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

const std::vector<std::string> kCategories = {"ALL", "KORRO", "FENWIX", "DALVO"};

// Takes ordinary calendar numbers and applies the tm offsets, so December 2019 is stored as month
// 11 and year 119.
std::tm Calendar(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Noon on 25 December 2019, in the ticker's own time reckoning.
const std::time_t kNow = TickerTimeToAbsolute(Calendar(2019, 12, 25, 12, 0));

// The default dates enclose kNow, so an item is current unless a test gives other dates.
TickerItem Item(const std::string& category, const std::string& text, int displaySeconds,
                std::tm start = Calendar(2019, 12, 24, 8, 0),
                std::tm end = Calendar(2019, 12, 31, 23, 30)) {
    TickerItem item;
    item.start = start;
    item.end = end;
    item.displaySeconds = displaySeconds;
    item.category = category;
    item.text = text;
    return item;
}

TEST(TickerText, JoinsCurrentItemsInFileOrder) {
    const std::vector<TickerItem> items = {Item("ALL", "first", 60), Item("DALVO", "second", 60)};
    EXPECT_EQ(BuildTickerText(items, kCategories, 0, kNow), "first ... second");
}

TEST(TickerText, ShowsOnlyWantedCategoriesInsideTheirDatesAndDisplayTime) {
    // Both date limits are inclusive, to the minute: 12:00 counts as started and as not yet over,
    // while 12:01 and 11:59 fall outside. Categories are compared with case.
    const std::vector<TickerItem> items = {
        Item("OTHER", "other category", 60),
        Item("korro", "wrong case", 60),
        Item("KORRO", "display time 0", 0),
        Item("ALL", "not yet", 60, Calendar(2019, 12, 25, 12, 1)),
        Item("ALL", "over", 60, Calendar(2019, 12, 1, 0, 0), Calendar(2019, 12, 25, 11, 59)),
        Item("ALL", "starts now", 60, Calendar(2019, 12, 25, 12, 0)),
        Item("ALL", "ends now", 60, Calendar(2019, 12, 1, 0, 0), Calendar(2019, 12, 25, 12, 0)),
        Item("FENWIX", "five seconds", 5),
    };
    // An item shows while the elapsed count is below its display seconds. Five seconds therefore
    // still show at 4 and are gone at 5, and a display time of 0 never shows.
    EXPECT_EQ(BuildTickerText(items, kCategories, 0, kNow), "starts now ... ends now ... five seconds");
    EXPECT_EQ(BuildTickerText(items, kCategories, 4, kNow), "starts now ... ends now ... five seconds");
    EXPECT_EQ(BuildTickerText(items, kCategories, 5, kNow), "starts now ... ends now");
    EXPECT_EQ(BuildTickerText(items, {}, 0, kNow), "");
}

TEST(TickerDisplay, AnItemOfFiveSecondsLastsFiveTicks) {
    TickerDisplay display({Item("KORRO", "short news", 5)}, kCategories);
    // Begin does not use up a tick; otherwise the fifth Rebuild below would already fail.
    ASSERT_TRUE(display.Begin(kNow));
    EXPECT_EQ(display.Text(), "short news");
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_TRUE(display.Rebuild(kNow + tick)) << "tick with elapsed " << tick;
        EXPECT_EQ(display.Text(), "short news");
    }
    EXPECT_FALSE(display.Rebuild(kNow + 5));  // sixth tick: the window goes
    EXPECT_EQ(display.Text(), "");
    // Rebuild tests with the old count and then raises it, even when nothing is left to show, so
    // six calls give 6.
    EXPECT_EQ(display.Elapsed(), 6);
}

TEST(TickerDisplay, NothingToShowKeepsTheWindowHiddenUntilTheFirstTick) {
    TickerDisplay display({Item("OTHER", "never", 60)}, kCategories);
    EXPECT_FALSE(display.Begin(kNow));
    EXPECT_FALSE(display.Rebuild(kNow));
}

TEST(TickerDisplay, TextThatFitsStandsStill) {
    TickerDisplay display({Item("ALL", "short", 60)}, kCategories);
    ASSERT_TRUE(display.Begin(kNow));
    for (int i = 0; i < 3; ++i) {
        // Five characters in a width of 5 still fit, so the position stays at 0.
        EXPECT_EQ(display.NextFrame(5), "short");
        EXPECT_EQ(display.NextFrame(20), "short");
        EXPECT_EQ(display.ScrollIndex(), 0u);
    }
}

TEST(TickerDisplay, LongerTextScrollsAndWrapsWithTheSeparator) {
    TickerDisplay display({Item("ALL", "ABCDEFGHIJ", 60)}, kCategories);
    ASSERT_TRUE(display.Begin(kNow));
    // The width is 4. From position 7 on, fewer than four characters remain, so the separator and
    // the text are appended to fill the gap; "GHIJ" at position 6 still needs nothing. After
    // position 9 the next one is 0 again.
    const char* expected[] = {
        "ABCDEFGHIJ", "BCDEFGHIJ", "CDEFGHIJ", "DEFGHIJ", "EFGHIJ", "FGHIJ", "GHIJ",
        "HIJ ... ABCDEFGHIJ", "IJ ... ABCDEFGHIJ", "J ... ABCDEFGHIJ",
        "ABCDEFGHIJ",  // wrapped
    };
    for (const char* frame : expected) EXPECT_EQ(display.NextFrame(4), frame);
    EXPECT_EQ(display.ScrollIndex(), 1u);
}

TEST(TickerDisplay, ScrollingRestartsWhenTheTextShrinksBelowThePosition) {
    const std::time_t later = kNow + 3600;
    TickerDisplay display({Item("ALL", "long lasting", 60),
                           Item("ALL", "ends soon", 60, Calendar(2019, 12, 1, 0, 0),
                                Calendar(2019, 12, 25, 12, 30))},
                          kCategories);
    ASSERT_TRUE(display.Begin(kNow));
    ASSERT_EQ(display.Text(), "long lasting ... ends soon");
    // The joined text has 26 characters, so 20 frames advance the position to 20 without wrapping.
    for (int i = 0; i < 20; ++i) display.NextFrame(8);
    EXPECT_EQ(display.ScrollIndex(), 20u);

    // An hour has passed on the clock but just one tick, so the 60 display seconds are not used
    // up. The second item ended at 12:30, leaving 12 characters; position 20 lies beyond them and
    // scrolling starts again at 0.
    ASSERT_TRUE(display.Rebuild(later));
    ASSERT_EQ(display.Text(), "long lasting");
    EXPECT_EQ(display.NextFrame(8), "long lasting");
    EXPECT_EQ(display.NextFrame(8), "ong lasting");
}

// A window shows only so many characters: every frame is the uncut frame's
// start, whatever the cut, while the text scrolls and wraps as before.
TEST(TickerDisplay, AFrameHoldsNoMoreThanTheWindowShows) {
    for (const std::size_t shown : {std::size_t{1}, std::size_t{3}, std::size_t{6}, std::size_t{40}}) {
        SCOPED_TRACE(shown);
        TickerDisplay whole({Item("ALL", "ABCDEFGHIJ", 60)}, kCategories);
        TickerDisplay cut({Item("ALL", "ABCDEFGHIJ", 60)}, kCategories);
        ASSERT_TRUE(whole.Begin(kNow));
        ASSERT_TRUE(cut.Begin(kNow));
        for (int frame = 0; frame < 25; ++frame) {
            const std::string expected = whole.NextFrame(4).substr(0, shown);
            EXPECT_EQ(cut.NextFrame(4, shown), expected) << "frame " << frame;
        }
        EXPECT_EQ(cut.ScrollIndex(), whole.ScrollIndex());
    }
    TickerDisplay fits({Item("ALL", "short", 60)}, kCategories);
    ASSERT_TRUE(fits.Begin(kNow));
    EXPECT_EQ(fits.NextFrame(10, 3), "sho");
}

TEST(TickerDisplay, TheTextVersionChangesOnlyWithTheText) {
    const std::time_t later = kNow + 3600;
    TickerDisplay display({Item("ALL", "long lasting", 60),
                           Item("ALL", "ends soon", 60, Calendar(2019, 12, 1, 0, 0),
                                Calendar(2019, 12, 25, 12, 30))},
                          kCategories);
    ASSERT_TRUE(display.Begin(kNow));
    const std::size_t first = display.TextVersion();
    ASSERT_TRUE(display.Rebuild(kNow));
    EXPECT_EQ(display.TextVersion(), first);  // the same text again
    ASSERT_TRUE(display.Rebuild(later));
    EXPECT_NE(display.TextVersion(), first);
}

}  // namespace
}  // namespace tw
