#include "screen/reading.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Reading, BlankStateStringIsTwentyThreeDots) {
    const StateString blank = MakeBlankStateString();
    ASSERT_EQ(blank.size(), kStatePositions);
    EXPECT_EQ(blank, std::string(23, '.'));
}

TEST(Reading, CopiesOfTheStateStringAreIndependent) {
    Reading reading;
    reading.state = MakeBlankStateString();
    StateString copy = reading.state;
    copy[pos::OkButton] = 'X';
    EXPECT_EQ(reading.state[pos::OkButton], '.');
}

}  // namespace
}  // namespace tw
