// The practice board's other looks: drawn from a seed, none of the built-in
// templates matches them, and a look cut from the seeded board (each element
// at the centre the board reports, as a player would learn it) lets the
// whole assistant play it with the right counts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/tools/canvas_search.h"
#include "res/artwork_ids.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/game_layout.h"
#include "tools/artwork/look_style.h"
#include "tests/tools/played_with_look.h"
#include "tools/headless_play/headless_session.h"
#include "tools/practice_board/board_look.h"
#include "tools/practice_board/practice_board.h"

namespace tw::board {
namespace {

constexpr uint32_t kSeeds[] = {1, 3, 7, 2027};

TEST(LookSeed, SeedZeroIsTheBuiltInLook) {
    const art::LookStyle zero = art::LookFromSeed(0);
    for (int number : art::GameTemplateNumbers()) {
        EXPECT_EQ(art::GameTemplate(number, zero).Pixels(), art::GameTemplate(number).Pixels()) << number;
    }
    // And another seed changes every template.
    const art::LookStyle other = art::LookFromSeed(3);
    for (int number : art::GameTemplateNumbers()) {
        EXPECT_NE(art::GameTemplate(number, other).Pixels(), art::GameTemplate(number).Pixels()) << number;
    }
}

TEST(LookSeed, NoBuiltInTemplateMatchesAnotherLookButTheLearnedOnesMatchWhereShown) {
    for (uint32_t seed : kSeeds) {
        for (Phase phase : {Phase::Playing, Phase::Results, Phase::Lobby}) {
            PracticeBoardOptions options;
            options.lookSeed = seed;
            const std::map<int, Canvas> learned = LearnLook(options);
            PracticeBoard board(options);
            GoToPhase(board, phase);
            ASSERT_EQ(board.Game().CurrentPhase(), phase);
            const Canvas& page = board.Picture();
            const std::vector<ShownTemplate> shown = board.ShownTemplates();
            ASSERT_FALSE(shown.empty());
            for (int number : art::GameTemplateNumbers()) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + PhaseName(phase) + ", template " +
                             std::to_string(number));
                // A little more slack than any detector allows.
                EXPECT_TRUE(test::AllMatches(page, art::GameTemplate(number), 40).empty());
            }
            for (const ShownTemplate& t : shown) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + PhaseName(phase) + ", learned " +
                             std::to_string(t.number));
                ASSERT_TRUE(learned.count(t.number));
                const std::vector<Point> found = test::AllMatches(page, learned.at(t.number), t.tolerance);
                ASSERT_FALSE(found.empty());
                if (t.number == IDB_TPL_RUST_MARKER) {
                    // A flat patch matches anywhere on the lamp's lens, and only there.
                    for (Point p : found) {
                        EXPECT_TRUE(art::game::kRegionMarker.Contains(board.ToGame(p).x, board.ToGame(p).y));
                    }
                } else {
                    EXPECT_EQ(found.front(), t.centre);
                }
            }
        }
    }
}

TEST(LookSeed, OutOfTheBoxNothingIsFoundWithTheLearnedLookEveryGameIsCounted) {
    for (uint32_t seed : {3u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        headless::SessionOptions options;
        options.games = 2;
        options.board.lookSeed = seed;
        options.board.rules.seed = seed;

        // The built-in look: the game area is never located.
        headless::SessionOptions builtIn = options;
        builtIn.maxVirtualMs = 60000;
        const headless::SessionReport lost = headless::RunSession(builtIn);
        EXPECT_EQ(lost.stop, headless::StopReason::GameNotFound);
        EXPECT_EQ(lost.shots, 0);
        ASSERT_FALSE(lost.statusTexts.empty());
        EXPECT_EQ(lost.statusTexts.back(), "Searching for game area");

        // The learned look, as files in a look folder.
        testing::TempDir folder;
        std::string error;
        ASSERT_TRUE(WriteLearnedLook(options.board, folder.path().string(), error)) << error;
        options.lookFolder = folder.path().string();
        const headless::SessionReport report = headless::RunSession(options);
        ExpectPlayedWithTheLook(report);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(report.lookLog.back().find("in use, templates "), std::string::npos) << report.lookLog.back();
    }
}

}  // namespace
}  // namespace tw::board
