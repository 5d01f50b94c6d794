/*
 * Checks that a blank state string has one dot for each of its 23 positions, and that changing a
 * copy leaves the shared records as they were.
 */
#include "screen/board_records.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(BoardRecords, BlankStateStringIsTwentyThreeDots) {
    const StateString blank = MakeBlankStateString();
    ASSERT_EQ(blank.size(), kStatePositions);
    EXPECT_EQ(blank, std::string(23, '.'));
}

TEST(BoardRecords, CopiesOfTheStateStringAreIndependent) {
    ScreenRecords& records = Records();
    records.persistent = MakeBlankStateString();
    StateString copy = records.persistent;
    copy[pos::OkButton] = 'X';
    EXPECT_EQ(records.persistent[pos::OkButton], '.');
}

}  // namespace
}  // namespace tw
