// tw_headless_play [games] [--speed N] [--seed N] [--sidebar] [--log]
// Plays the practice board with the whole assistant in virtual time and
// prints what the assistant counted next to what the board saw.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/headless_play/headless_session.h"

int main(int argc, char** argv) {
    tw::headless::SessionOptions options;
    bool printLog = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--speed") == 0 && i + 1 < argc) {
            options.playSpeed = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            options.board.rules.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--log") == 0) {
            printLog = true;
        } else if (argv[i][0] != '-') {
            options.games = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "usage: %s [games] [--speed N] [--seed N] [--log]\n", argv[0]);
            return 2;
        }
    }
    const tw::headless::SessionReport report = tw::headless::RunSession(options);
    if (printLog) {
        for (const std::string& line : report.clickLog) std::printf("%s\n", line.c_str());
    }
    std::fputs(tw::headless::FormatReport(report).c_str(), stdout);
    return report.completed ? 0 : 1;
}
