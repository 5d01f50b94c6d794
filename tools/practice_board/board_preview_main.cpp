// tw_board_preview: writes the practice board's page as a BMP file, after
// optionally playing to the results or the lobby screen, and prints the
// click log.
//
//   tw_board_preview <out.bmp> [board options, see board_command_line.h]
#include <cstdio>
#include <string>
#include <vector>

#include "tools/artwork/image_files.h"
#include "tools/practice_board/board_autoplayer.h"
#include "tools/practice_board/board_command_line.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tw_board_preview <out.bmp> [options]\n");
        return 2;
    }
    tw::board::BoardProgramOptions options;
    std::string error;
    if (!tw::board::ParseBoardCommandLine(std::vector<std::string>(argv + 2, argv + argc), options, error)) {
        std::fprintf(stderr, "tw_board_preview: %s\n", error.c_str());
        return 2;
    }
    tw::board::PracticeBoard board(options.board);
    if (options.playUntil == "results") tw::board::PlayUntil(board, tw::board::Phase::Results);
    if (options.playUntil == "lobby") tw::board::PlayUntil(board, tw::board::Phase::Lobby);
    if (!tw::art::WriteFile(argv[1], tw::art::EncodeBmp24(board.Picture()))) {
        std::fprintf(stderr, "tw_board_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    for (const auto& r : board.ClickLog()) std::printf("%s\n", tw::board::FormatClickRecord(r).c_str());
    return 0;
}
