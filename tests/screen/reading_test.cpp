/*
 * Pins the length and fill character of a blank state string.
 */
#include "screen/reading.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Reading, BlankStateStringIsTwentyThreeDots) {
    const StateString blank = MakeBlankStateString();
    ASSERT_EQ(blank.size(), kStatePositions);
    // The literal 23 makes a changed kStatePositions fail here too.
    EXPECT_EQ(blank, std::string(23, '.'));
}

}  // namespace
}  // namespace tw
