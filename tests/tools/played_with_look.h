// What a headless session played with a look from a folder must show: whole
// games, counts as the board showed them, every shot at a group of the
// shooter's colour, and the look's last log line without a skipped file.
// Header only, for the look tests of the practice board.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/headless_play/headless_session.h"

namespace tw::board {

inline void ExpectPlayedWithTheLook(const headless::SessionReport& report) {
    EXPECT_TRUE(report.completed) << headless::FormatReport(report);
    EXPECT_TRUE(headless::CountsAgree(report)) << headless::FormatReport(report);
    EXPECT_EQ(report.otherColourShots, 0);
    EXPECT_EQ(report.emptyShots, 0);
    ASSERT_FALSE(report.lookLog.empty());
    EXPECT_EQ(report.lookLog.back().find(" skipped"), std::string::npos) << report.lookLog.back();
}

}  // namespace tw::board
