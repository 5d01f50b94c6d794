// One read cycle of the practice board: the detectors, the shooter, the point
// collection and the pictures, on the capture that the location took - so the
// reader's own cost shows apart from the capture. The whole ReadScreen with
// the simulated desktop's capture is measured beside it. The argument is the
// display scale in percent the board is shown at: at 150 % a cycle also
// resamples the capture to 100 %, and an unlocked search step also looks for
// the game at the other display scales.
#include <benchmark/benchmark.h>

#include "platform/sim/sim_desktop.h"
#include "screen/board_reader.h"
#include "screen/game_screen.h"
#include "screen/resample.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::testing {
namespace {

SimDesktopOptions LargeScreen() {
    SimDesktopOptions o;
    o.screenWidth = 1700;
    o.screenHeight = 1300;
    return o;
}

board::PracticeBoardOptions AtScale(int64_t percent) {
    board::PracticeBoardOptions o;
    o.scale = static_cast<double>(percent) / 100.0;
    return o;
}

struct PracticeScene {
    SimDesktop desk{LargeScreen()};
    board::PracticeBoard practice;
    board::SimBoardHost host{desk, practice};
    GameScreen screen{desk.Ports()};

    explicit PracticeScene(int64_t percent) : practice(AtScale(percent)) {
        board::InstallGameTemplates(desk);
        desk.Activate(host.Window());
        for (int i = 0; i < 13 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    }
};

void ReadCycleWithoutCapture(benchmark::State& state) {
    PracticeScene scene(state.range(0));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    // A board reader of its own on the frame the location took, with the
    // game's frame seen: every iteration is a full cycle.
    const Frame& frame = scene.screen.LastFrame();
    const Point anchor = scene.screen.Anchor();
    BoardReader reader(scene.desk);
    reader.NoteLocation(true, false);
    reader.Calibrate(anchor);
    reader.Read(frame, anchor);  // the position pictures, taken once
    size_t targets = 0;
    for (auto _ : state) {
        reader.Calibrate(anchor);
        targets = reader.Read(frame, anchor).board.targets.size();
        benchmark::DoNotOptimize(targets);
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["obstacles"] = static_cast<double>(reader.Current().board.obstacles.size());
}

void ReadScreenWithSimulatedCapture(benchmark::State& state) {
    PracticeScene scene(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
}

// Turning one capture of the window into its 100 % picture (the step a
// locked cycle adds at another display scale).
void ResampleCapture(benchmark::State& state) {
    PracticeScene scene(state.range(0));
    const DisplayScale scale = scene.screen.Locator().Scale();
    for (auto _ : state) {
        Frame frame = ResampleFrame(CaptureFrame(scene.desk, scene.desk, scene.host.Window()), scale);
        benchmark::DoNotOptimize(frame.Picture());
    }
}

// A search step of a newly started reader in the upper left quarter of the
// window, which does not hold the game's anchor here. At 100 % the first
// step: only the templates are searched, as ever. Otherwise the first step of
// the second round, after a whole round at 100 % found nothing: the display
// scales are tried as well.
void UnlockedSearchStep(benchmark::State& state) {
    PracticeScene scene(state.range(0));
    const int roundAt100 = state.range(0) == 100 ? 0 : 6;
    for (auto _ : state) {
        state.PauseTiming();
        GameScreen fresh(scene.desk.Ports());
        for (int step = 0; step < roundAt100; ++step) fresh.LocateGameArea();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh.LocateGameArea());
    }
}

BENCHMARK(ReadCycleWithoutCapture)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScreenWithSimulatedCapture)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleCapture)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlockedSearchStep)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
