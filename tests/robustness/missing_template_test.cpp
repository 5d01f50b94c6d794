// A program whose resources lack one of the game's template bitmaps: the
// element of that template is simply never seen; the rest of the reading goes
// on, and without the anchor's template the game area is never located.
#include <gtest/gtest.h>

#include <ostream>

#include "res/artwork_ids.h"
#include "platform/sim/sim_bitmap_bits.h"
#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw {
namespace {

constexpr int kNotLocated = -1;

struct MissingCase {
    const char* name;
    board::Phase phase;
    board::AnchorKind anchor;
    int missing;   // template number left out of the resources
    int position;  // the state position that goes dark, or kNotLocated
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingTemplateTest : public ::testing::TestWithParam<MissingCase> {
protected:
    void InstallAllBut(int missing) {
        for (int number : art::GameTemplateNumbers()) {
            if (number != missing) desk_.AddBitmapResource(number, BitsFromCanvas(art::GameTemplate(number)));
        }
    }

    static board::PracticeBoardOptions BoardFor(const MissingCase& c) {
        board::PracticeBoardOptions options;
        options.anchorKind = c.anchor;
        options.rules.startInLobby = c.phase == board::Phase::Lobby;
        options.rules.shotLimit = 1;
        return options;
    }

    SimDesktop desk_;
};

TEST_P(MissingTemplateTest, OnlyTheMissingTemplatesElementGoesUnseen) {
    const MissingCase& c = GetParam();
    InstallAllBut(c.missing);
    board::PracticeBoard practice(BoardFor(c));
    if (c.phase == board::Phase::Results) practice.ChangeGame([](board::BoardGame& g) { g.ShootAtNothing(); });
    ASSERT_EQ(practice.Game().CurrentPhase(), c.phase);
    // The board really shows the element whose template is missing.
    bool shown = false;
    for (const board::ShownTemplate& t : practice.ShownTemplates()) shown = shown || t.number == c.missing;
    ASSERT_TRUE(shown);

    board::SimBoardHost host(desk_, practice);
    desk_.Activate(host.Window());
    GameScreen screen(desk_.Ports());
    StateString state;
    // Six calls cover the whole window once; give it two rounds.
    for (int i = 0; i < 12 && !screen.IsAreaLocated(); ++i) state = screen.ReadScreen().state;

    if (c.position == kNotLocated) {
        EXPECT_FALSE(screen.IsAreaLocated());
        EXPECT_TRUE(screen.IsWindowFound());
        EXPECT_EQ(state, MakeBlankStateString());
        EXPECT_TRUE(screen.LastReading().board.targets.empty());
        return;
    }
    ASSERT_TRUE(screen.IsAreaLocated());
    StateString expected = practice.ExpectedStateString();
    ASSERT_EQ(expected[static_cast<size_t>(c.position)], 'X');
    expected[static_cast<size_t>(c.position)] = '.';
    EXPECT_EQ(state, expected);
    if (c.phase == board::Phase::Playing) {
        EXPECT_FALSE(screen.LastReading().board.targets.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, MissingTemplateTest,
    ::testing::Values(
        MissingCase{"FrameCorner", board::Phase::Playing,
                    board::AnchorKind::FrameCorner, IDB_TPL_FRAME_CORNER, kNotLocated},
        MissingCase{"SideBarMark", board::Phase::Playing,
                    board::AnchorKind::SideBarMark, IDB_TPL_SIDE_MARK_SHORT, kNotLocated},
        MissingCase{"RustMarker", board::Phase::Playing,
                    board::AnchorKind::FrameCorner, IDB_TPL_RUST_MARKER, pos::RustMarker},
        MissingCase{"PointsLabel", board::Phase::Results,
                    board::AnchorKind::FrameCorner, IDB_TPL_POINTS_LABEL, pos::ResultsPanel},
        MissingCase{"OkButton", board::Phase::Results, board::AnchorKind::FrameCorner, IDB_TPL_OK, pos::OkButton},
        MissingCase{"PlayButton", board::Phase::Lobby,
                    board::AnchorKind::FrameCorner, IDB_TPL_PLAY, pos::PlayButton}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
