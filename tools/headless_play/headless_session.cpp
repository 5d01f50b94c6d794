#include "tools/headless_play/headless_session.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>

#include "app/control_loop.h"
#include "app/game_statistics.h"
#include "engine/engine.h"
#include "platform/sim/sim_desktop.h"
#include "screen/actions.h"
#include "screen/game_screen.h"
#include "screen/capture.h"
#include "screen/template_pack.h"
#include "screen/what_it_sees.h"
#include "tools/practice_board/page_scale.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"
#include "ui/hint_sink.h"
#include "ui/settings.h"

namespace tw::headless {
namespace {

class StatusRecorder : public TextSlots {
public:
    void SetText(int slot, const std::string& text) override {
        if (slot == slot::Status && (texts.empty() || texts.back() != text)) texts.push_back(text);
    }
    void SetAutoPlayLook(bool) override {}
    void SetGameInView(bool) override {}
    std::vector<std::string> texts;
};

// Discards readings and hints, since nobody watches a headless run.
class NoHints : public HintSink {
public:
    void ShowReading(const Reading&) override {}
    void ShowActions(const ActionList&, Point) override {}
};

}  // namespace

SessionReport RunSession(const SessionOptions& options) {
    SessionReport report;
    // A screen large enough for the page at its display scale.
    SimDesktopOptions screens;
    screens.screenWidth = std::max(screens.screenWidth, board::ShownLength(options.board.width, options.board.scale) + 100);
    screens.screenHeight = std::max(screens.screenHeight, board::ShownLength(options.board.height, options.board.scale) + 150);
    if (options.onSecondMonitor) screens.secondMonitor = kSimSecondMonitorLeftAbove;
    SimDesktop desk(screens);
    board::InstallGameTemplates(desk);
    Settings settings;
    settings.playSpeed = options.playSpeed;
    settings.alwaysPlayAgain = true;
    settings.alwaysHint = false;

    board::PracticeBoard practice(options.board);
    board::SimBoardWindowOptions window;
    window.shotClockMs = options.shotClockMs;
    if (options.onSecondMonitor)
        window.topLeft = Point{kSimSecondMonitorLeftAbove.left + 30, kSimSecondMonitorLeftAbove.top + 20};
    board::SimBoardHost host(desk, practice, window);
    desk.Activate(host.Window());
    desk.WindowRect(host.Window(), report.boardWindow);

    LookBitmaps lookBitmaps(desk);
    if (!options.lookFolder.empty()) {
        LoadedLook look = LoadLook(desk, "headless", options.lookFolder);
        report.lookLog = LookLogLines(look);
        lookBitmaps.Use(std::move(look.pictures));
    }
    const Desktop ports = desk.Ports();
    const Desktop withLook{ports.windows, lookBitmaps, ports.input, ports.clock, ports.profiles, ports.shell};

    {
        Engine engine;
        GameScreen screen(withLook);
        screen.SeedClicks(20261214);
        StatusRecorder slots;
        NoHints hints;
        GameStatistics stats(slots);
        ControlLoop loop(desk.Ports(), screen, engine, hints, slots, stats, settings,
                         [&desk] { return int64_t(desk.TickCount() / 1000); });
        // The aim search runs on its real worker thread; virtual time waits for
        // it so that every run makes the same moves.
        desk.SetStepHook([&engine] {
            while (engine.IsBusy()) std::this_thread::yield();
        });
        stats.ShowCounters();
        loop.Start();

        const uint32_t start = desk.TickCount();
        desk.RunUntil([&] { return screen.IsAreaLocated(); }, 10000);
        if (screen.IsAreaLocated()) {
            loop.ToggleAutoPlay();
            // Games end by a click or by the shot clock; either way the
            // results stay up until OK, so the score is still there when
            // the next step looks.
            int finished = practice.Game().GamesFinished();
            int counted = 0;
            uint32_t lastCount = desk.TickCount();
            bool stalled = false;
            const uint32_t limit = options.maxVirtualMs > 0 ? options.maxVirtualMs : UINT32_MAX;
            report.completed = desk.RunUntil(
                [&] {
                    const board::BoardGame& game = practice.Game();
                    for (; finished < game.GamesFinished(); ++finished) {
                        report.boardGames.push_back(FinishedGame{game.Score(), game.Tokens()});
                    }
                    if (stats.Counters().games != counted) {
                        counted = stats.Counters().games;
                        lastCount = desk.TickCount();
                    }
                    if (counted >= options.games) return true;
                    stalled = options.stallMs > 0 && desk.TickCount() - lastCount >= options.stallMs;
                    return stalled;
                },
                limit) && !stalled;
            report.stop = report.completed ? StopReason::GamesPlayed
                          : stalled        ? StopReason::Stalled
                                           : StopReason::PlayTimeUsedUp;
        }
        if (loop.IsAutoPlayRunning()) loop.ToggleAutoPlay();
        // Let a computation still running finish, so the run ends where it stands.
        while (engine.IsBusy()) std::this_thread::yield();
        desk.KillTimersOf(loop);
        desk.SetStepHook(nullptr);
        report.virtualMs = desk.TickCount() - start;
        report.gamesCounted = stats.Counters().games;
        report.highScore = stats.Counters().highScore;
        report.tokensTotal = stats.Counters().tokens;
        report.statusTexts = slots.texts;
        report.scale = screen.LastReading().where.scale;
        if (!options.seenPicturePath.empty()) {
            screen.ReadScreen();
            WhatItSees seen = LookAtWhatItSees(screen, ports.windows, lookBitmaps);
            seen.settleMs = loop.LastSettleMs();
            report.seenText = DescribeWhatItSees(seen);
            const ScopedBitmap picture(desk, desk.BitmapFromBits(seen.picture));
            std::string failure;
            if (!SaveBitmapFile(desk, picture.Get(), options.seenPicturePath, &failure)) {
                report.seenText += "(picture not written: " + failure + ")\r\n";
            }
        }
    }

    for (const board::ClickRecord& click : practice.ClickLog()) {
        report.clickLog.push_back(board::FormatClickRecord(click));
        if (click.shot) {
            ++report.shots;
            switch (click.target) {
                case board::ClickTarget::Ball:
                    if (click.hit) {
                        ++report.hits;
                    } else {
                        ++report.otherColourShots;
                    }
                    break;
                case board::ClickTarget::Empty: ++report.emptyShots; break;
                case board::ClickTarget::Shooter: ++report.swaps; break;
                default: break;
            }
        } else if (click.target == board::ClickTarget::OkButton) {
            ++report.okPresses;
        } else if (click.target == board::ClickTarget::PlayButton) {
            ++report.playPresses;
        } else {
            ++report.otherClicks;
        }
    }
    report.turnsLost = host.TurnsLost();
    report.maxVirtualMs = options.maxVirtualMs;
    report.stallMs = options.stallMs;
    return report;
}

// Compares the number of games, the best score and the token sum, not single games. Board games of
// 120 points with 3 tokens and 90 points with 2 need the counters 2, 120 and 5. With no games on
// either side the result is true, so a caller must also look at `completed`.
bool CountsAgree(const SessionReport& r) {
    int best = 0, tokens = 0;
    for (const FinishedGame& g : r.boardGames) {
        best = g.score > best ? g.score : best;
        tokens += g.tokens;
    }
    return static_cast<size_t>(r.gamesCounted) == r.boardGames.size() && r.highScore == best &&
           r.tokensTotal == tokens;
}

std::string FormatReport(const SessionReport& r) {
    std::string out;
    char line[256];
    char why[128] = "";
    switch (r.stop) {
        case StopReason::GamesPlayed: break;
        case StopReason::GameNotFound: std::snprintf(why, sizeof why, " (stopped: the game was not found)"); break;
        case StopReason::PlayTimeUsedUp:
            std::snprintf(why, sizeof why, " (stopped before the games were played: play time of %.0f s used up)",
                          r.maxVirtualMs / 1000.0);
            break;
        case StopReason::Stalled:
            std::snprintf(why, sizeof why, " (stopped before the games were played: no game counted in %.0f s)",
                          r.stallMs / 1000.0);
            break;
    }
    std::snprintf(line, sizeof line, "virtual time: %.1f s%s\n", r.virtualMs / 1000.0, why);
    out += line;
    std::snprintf(line, sizeof line, "assistant: Games: %d  HiScore: %d  Tokens: %d\n", r.gamesCounted, r.highScore,
                  r.tokensTotal);
    out += line;
    std::snprintf(line, sizeof line, "display scale read at: %.4f (grid phase %.3f, %.3f)\n", r.scale.factor,
                  r.scale.originX, r.scale.originY);
    out += line;
    int best = 0, tokens = 0;
    for (const FinishedGame& g : r.boardGames) {
        best = g.score > best ? g.score : best;
        tokens += g.tokens;
    }
    std::snprintf(line, sizeof line, "board:     games %zu  best score %d  tokens %d\n", r.boardGames.size(), best,
                  tokens);
    out += line;
    for (size_t i = 0; i < r.boardGames.size(); ++i) {
        std::snprintf(line, sizeof line, "  game %zu: score %d, tokens %d\n", i + 1, r.boardGames[i].score,
                      r.boardGames[i].tokens);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "shots: %d (%d popped a group, %d swapped the ball, %d into empty playfield, %d at a ball of another "
                  "colour)\n",
                  r.shots, r.hits, r.swaps, r.emptyShots, r.otherColourShots);
    out += line;
    std::snprintf(line, sizeof line, "turns lost: %d  OK: %d  PLAY: %d  other clicks: %d\n", r.turnsLost,
                  r.okPresses, r.playPresses, r.otherClicks);
    out += line;
    out += r.stop == StopReason::GameNotFound ? "counts: none to compare, the game was never found\n"
           : CountsAgree(r)                     ? "counts: the assistant's equal the board's\n"
                                                : "counts: the assistant's DIFFER from the board's\n";
    out += "status texts:";
    for (const std::string& t : r.statusTexts) out += " \"" + t + "\"";
    out += "\n";
    return out;
}

}  // namespace tw::headless
