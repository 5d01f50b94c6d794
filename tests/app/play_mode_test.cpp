// The mode table: every mode under every event, against the one list of the
// changes there are; and the rule that decides whether AutoPlay plays again.
#include "app/play_mode.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tw::testing {
namespace {

using enum PlayMode;
using enum PlayEvent;

constexpr PlayMode kModes[] = {Monitoring, HintWait, AutoPlay, PlayHint};
constexpr PlayEvent kEvents[] = {AutoPlayButton, PlayHintButton, HintAsked, HintShown, Stop, Done};

struct Change {
    PlayMode from;
    PlayEvent event;
    PlayMode to;
};

// Written out here by hand, apart from the table it checks.
const std::vector<Change> kExpected = {
    {Monitoring, AutoPlayButton, AutoPlay},  {Monitoring, PlayHintButton, PlayHint},
    {Monitoring, HintAsked, HintWait},       {HintWait, HintShown, Monitoring},
    {HintWait, AutoPlayButton, AutoPlay},    {HintWait, PlayHintButton, PlayHint},
    {AutoPlay, AutoPlayButton, Monitoring},  {AutoPlay, Stop, Monitoring},
    {PlayHint, AutoPlayButton, Monitoring},  {PlayHint, Stop, Monitoring},
    {PlayHint, Done, Monitoring},
};

TEST(PlayModeTest, EveryModeUnderEveryEventGoesWhereTheListSaysAndStaysOtherwise) {
    for (PlayMode mode : kModes) {
        for (PlayEvent event : kEvents) {
            PlayMode expected = mode;
            for (const Change& c : kExpected) {
                if (c.from == mode && c.event == event) expected = c.to;
            }
            EXPECT_EQ(NextPlayMode(mode, event), expected)
                << PlayModeName(mode) << " under event " << static_cast<int>(event);
        }
    }
}

TEST(PlayModeTest, TheTableHasOneRowPerModeAndEvent) {
    const auto rows = PlayTransitions();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_FALSE(rows[i].from == rows[j].from && rows[i].event == rows[j].event) << i << " and " << j;
        }
    }
    EXPECT_EQ(rows.size(), kExpected.size());
}

TEST(PlayModeTest, AStopReachesMonitoringFromEitherWayOfPlaying) {
    for (PlayMode mode : {AutoPlay, PlayHint}) {
        EXPECT_TRUE(IsPlaying(mode));
        EXPECT_FALSE(IsPlaying(NextPlayMode(mode, Stop)));
    }
    EXPECT_FALSE(IsPlaying(Monitoring));
    EXPECT_FALSE(IsPlaying(HintWait));
}

TEST(PlayModeTest, PlaysAgainFollowsTheSettingsUntilTheSessionsPlayTimeIsOver) {
    struct Case {
        bool alwaysPlayAgain;
        int playTime;
        bool playTimeOver;
        bool playsAgain;
    };
    const Case cases[] = {
        {true, kPlayTimeNeverStop, false, true}, {false, kPlayTimeNeverStop, false, false},
        {false, 0, false, true},                 {true, 5, false, true},
        {true, 0, true, false},                  {true, kPlayTimeNeverStop, true, false},
        {false, -1, false, false},               {false, 7, false, false},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.alwaysPlayAgain = c.alwaysPlayAgain;
        settings.playTime = c.playTime;
        const PlaySession session{c.playTimeOver};
        EXPECT_EQ(PlaysAgain(settings, session), c.playsAgain)
            << c.alwaysPlayAgain << " " << c.playTime << " " << c.playTimeOver;
    }
}

}  // namespace
}  // namespace tw::testing
