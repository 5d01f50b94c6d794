/*
 * Tests the practice board's command line and its automatic player. Arguments are parsed into a
 * BoardProgramOptions, with a reason in the error string when parsing fails, and a raw command
 * line is first cut into such arguments by SplitCommandLine. The last test needs no command line:
 * it sets the options directly and plays a board from one phase to the next.
 */
#include <gtest/gtest.h>

#include "tools/practice_board/board_autoplayer.h"
#include "tools/practice_board/board_command_line.h"

namespace tw::board {
namespace {

TEST(BoardCommandLine, ReadsEveryOption) {
    BoardProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseBoardCommandLine(
        {"--class", "MozillaWindowClass", "--title", "Dalvo - Rings", "--log", "C:\\logs\\clicks.txt", "--pos", "-5,40",
         "--size", "1100x800", "--origin", "300,120", "--sidebar", "997", "--dark", "--noise", "12", "--noise-seed", "9",
         "--look-seed", "3", "--write-look", "C:\\looks\\learned", "--ok-variant", "1", "--play-variant", "1", "--heading", "playagain", "--tokens-middle", "--colours", "3,6,10",
         "--shots", "25", "--seed", "77", "--lobby-first", "--until", "lobby",
         "--loading", "2500", "--shot-clock", "0"},
        o, error))
        << error;
    EXPECT_EQ(o.className, "MozillaWindowClass");
    EXPECT_EQ(o.title, "Dalvo - Rings");
    EXPECT_EQ(o.logPath, "C:\\logs\\clicks.txt");
    // A value may start with a minus sign without being taken for an option.
    EXPECT_EQ(o.windowPosition, (Point{-5, 40}));
    EXPECT_EQ(o.board.width, 1100);
    EXPECT_EQ(o.board.height, 800);
    EXPECT_EQ(o.board.gameOrigin, (Point{300, 120}));
    // --sidebar sets two things, the mark and the kind of anchor, unlike --sidebar-beside in the
    // next test.
    EXPECT_EQ(o.board.anchorKind, AnchorKind::SideBarMark);
    EXPECT_EQ(o.board.sideBarMark, 997);
    EXPECT_FALSE(o.board.markerLamp);
    EXPECT_EQ(o.board.noise.amplitude, 12);
    EXPECT_EQ(o.board.noise.seed, 9u);
    EXPECT_EQ(o.board.lookSeed, 3u);
    EXPECT_EQ(o.writeLookFolder, "C:\\looks\\learned");
    EXPECT_EQ(o.board.okVariant, 1);
    EXPECT_EQ(o.board.playVariant, 1);
    EXPECT_EQ(o.board.resultsHeading, art::ResultsHeading::PlayAgain);
    EXPECT_TRUE(o.board.tokensInMiddleRow);
    EXPECT_EQ(o.board.rules.colours, (std::vector<int>{3, 6, 10}));
    EXPECT_EQ(o.board.rules.shotLimit, 25);
    EXPECT_EQ(o.board.rules.seed, 77u);
    EXPECT_TRUE(o.board.rules.startInLobby);
    EXPECT_EQ(o.playUntil, "lobby");
    EXPECT_EQ(o.loadingMs, 2500);
    // Zero is a valid shot clock, while zero shots are refused below.
    EXPECT_EQ(o.shotClockMs, 0);
}

TEST(BoardCommandLine, SideBarBesideKeepsTheFrameCornerAnchor) {
    BoardProgramOptions o;
    std::string error;
    ASSERT_TRUE(ParseBoardCommandLine({"--sidebar-beside", "996"}, o, error)) << error;
    EXPECT_EQ(o.board.anchorKind, AnchorKind::FrameCorner);
    EXPECT_TRUE(o.board.sideBarBeside);
    EXPECT_EQ(o.board.sideBarMark, 996);
}

TEST(BoardCommandLine, RejectsBadValuesWithAReason) {
    // The cases cover values out of range, values of the wrong form, empty values, an option
    // without its value, an unknown option and a word that belongs to no option.
    const std::vector<std::vector<std::string>> bad = {
        {"--sidebar", "995"}, {"--size", "450x400"}, {"--size", "800"}, {"--colours", "1,11"}, {"--colours", "1,,2"},
        {"--noise", "-1"},    {"--shots", "0"},      {"--pos", "3"},    {"--class", ""},      {"--frobnicate", "1"},
        {"--title"},          {"stray"},             {"--heading", "x"}, {"--until", "never"},
        {"--loading", "-1"},  {"--loading", "soon"}, {"--shot-clock", "-5"}, {"--sidebar-beside", "999"},
        {"--look-seed", "-1"}, {"--look-seed", "x"}, {"--write-look", ""},
    };
    for (const auto& args : bad) {
        // Fresh objects for each case, so an error text left by an earlier one cannot satisfy the
        // check.
        BoardProgramOptions o;
        std::string error;
        EXPECT_FALSE(ParseBoardCommandLine(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(BoardCommandLine, SplitsAWindowsCommandLine) {
    // Backslashes that do not precede a quote stay as they are, and a run of spaces separates just
    // once.
    EXPECT_EQ(SplitCommandLine(R"(--title "Dalvo - Practice" --log C:\x\y.log  --pos 1,2)"),
              (std::vector<std::string>{"--title", "Dalvo - Practice", "--log", "C:\\x\\y.log", "--pos", "1,2"}));
    // A backslash before a quote makes the quote literal, a doubled one before a closing quote
    // gives a single backslash, and an empty pair of quotes still yields an argument.
    EXPECT_EQ(SplitCommandLine(R"(a\"b "c\\" "")"), (std::vector<std::string>{"a\"b", "c\\", ""}));
    EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(BoardAutoplayer, PlaysThroughResultsAndLobbyIntoTheNextGameAlsoWithTheRingTurning) {
    for (bool lamp : {true, false}) {
        PracticeBoardOptions o;
        o.markerLamp = lamp;
        o.rules.seed = 3;
        PracticeBoard board(o);
        // The phases must be reached in this order on the same board, since each call carries on
        // where the last one stopped.
        ASSERT_TRUE(PlayUntil(board, Phase::Results));
        EXPECT_GT(board.Game().Score(), 0);
        int hits = 0;
        for (const ClickRecord& r : board.ClickLog()) hits += r.hit;
        EXPECT_GT(hits, 5) << "the player aims where the balls will be";
        ASSERT_TRUE(PlayUntil(board, Phase::Lobby));
        ASSERT_TRUE(PlayUntil(board, Phase::Playing));
        // The count has moved on to 2, so this is a new game and not the first one resumed.
        EXPECT_EQ(board.Game().GameNumber(), 2);
    }
}

}  // namespace
}  // namespace tw::board
