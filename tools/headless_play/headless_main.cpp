// tw_headless_play [games] [--minutes N] [--speed N] [--seed N] [--scale S] [--look-seed N] [--look FOLDER]
//                  [--show-delay MS] [--show-jitter MS] [--animate] [--seen FILE.bmp] [--second-monitor] [--log]
//                  [--enlarge F] [--colour-shift N] [--gamma G] [--offset X,Y] [--dark]
// Plays the practice board with the whole assistant in virtual time and
// prints what the assistant counted next to what the board saw. The run lasts
// as long as the games take unless --minutes limits its virtual play time.
// --show-delay, --show-jitter and --animate make the board's page show
// each change late, as practice-board.exe's options do; --look-seed draws the board in another look; --look gives the assistant a
// look folder of template files to use in front of its built-in ones; --seen
// writes what the assistant sees at the end (the outlined capture to the
// file, the words to the output); --second-monitor puts the board on a
// monitor left of and above the primary one. The display's options (scale,
// enlargement, colour drift, offset, dark marker lamp) are the practice
// board's own.
// Exit status 0 only when the games were played and the assistant's counts
// equal the board's.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/headless_play/headless_session.h"
#include "tools/practice_board/board_command_line.h"

namespace {

// A whole number from `min` up; false for anything else.
bool ParseCount(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

bool IsViewOption(const char* arg) {
    for (const char* name : {"--scale", "--enlarge", "--colour-shift", "--gamma", "--offset"})
        if (std::strcmp(arg, name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    tw::headless::SessionOptions options;
    tw::board::BoardProgramOptions boardOptions;
    bool printLog = false;
    bool ok = true;
    // Virtual milliseconds stay below 2^32: about 71 000 minutes.
    constexpr long kMaxMinutes = 70000;
    for (int i = 1; i < argc && ok; ++i) {
        long n = 0;
        if (std::strcmp(argv[i], "--speed") == 0 && i + 1 < argc) {
            ok = ParseCount(argv[++i], 1, 10, n);
            options.playSpeed = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
            ok = ParseCount(argv[++i], 1, kMaxMinutes, n);
            options.maxVirtualMs = static_cast<uint32_t>(n) * 60000u;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            options.board.rules.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--dark") == 0) {
            options.board.markerLamp = false;
        } else if (IsViewOption(argv[i]) && i + 1 < argc) {
            // The practice board's own options, so both read them alike.
            std::string error;
            ok = tw::board::ParseBoardCommandLine({argv[i], argv[i + 1]}, boardOptions, error);
            ++i;
            if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
            const tw::board::PracticeBoardOptions& b = boardOptions.board;
            options.board.scale = b.scale;
            options.board.enlarge = b.enlarge;
            options.board.colourShift = b.colourShift;
            options.board.gamma = b.gamma;
            options.board.offsetX = b.offsetX;
            options.board.offsetY = b.offsetY;
        } else if ((std::strcmp(argv[i], "--show-delay") == 0 || std::strcmp(argv[i], "--show-jitter") == 0) &&
                   i + 1 < argc) {
            // The practice board's own options, read alike.
            std::string error;
            const char* name = argv[i];
            ok = tw::board::ParseBoardCommandLine({name, argv[++i]}, boardOptions, error);
            options.board.showDelayMs = boardOptions.board.showDelayMs;
            options.board.showJitterMs = boardOptions.board.showJitterMs;
        } else if (std::strcmp(argv[i], "--animate") == 0) {
            options.board.animate = true;
        } else if (std::strcmp(argv[i], "--look-seed") == 0 && i + 1 < argc) {
            ok = ParseCount(argv[++i], 0, 0x7FFFFFFF, n);
            options.board.lookSeed = static_cast<uint32_t>(n);
        } else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc) {
            options.lookFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--seen") == 0 && i + 1 < argc) {
            options.seenPicturePath = argv[++i];
        } else if (std::strcmp(argv[i], "--second-monitor") == 0) {
            options.onSecondMonitor = true;
        } else if (std::strcmp(argv[i], "--log") == 0) {
            printLog = true;
        } else if (argv[i][0] != '-') {
            ok = ParseCount(argv[i], 1, 1000000, n);
            options.games = static_cast<int>(n);
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: %s [games] [--minutes N] [--speed 1..10] [--seed N] [--scale 0.8..3.0] [--look-seed N] "
                     "[--look FOLDER] [--show-delay MS] [--show-jitter MS] [--animate] [--seen FILE.bmp] "
                     "[--second-monitor] [--log] [--enlarge board|nearest|bilinear|bicubic|lanczos] "
                     "[--colour-shift N] [--gamma G] [--offset X,Y] [--dark]\n",
                     argv[0]);
        return 2;
    }
    const tw::headless::SessionReport report = tw::headless::RunSession(options);
    if (printLog) {
        for (const std::string& line : report.clickLog) std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : report.lookLog) std::printf("%s\n", line.c_str());
    std::fputs(report.seenText.c_str(), stdout);
    std::fputs(tw::headless::FormatReport(report).c_str(), stdout);
    return report.completed && tw::headless::CountsAgree(report) ? 0 : 1;
}
