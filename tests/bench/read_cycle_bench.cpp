// One read cycle of the practice board: the detectors, the shooter, the point
// collection and the pictures, on the capture that the location took - so the
// reader's own cost shows apart from the capture. The whole ReadScreen with
// the simulated desktop's capture is measured beside it.
#include <benchmark/benchmark.h>

#include "platform/sim/sim_desktop.h"
#include "screen/board_reader.h"
#include "screen/game_screen.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::testing {
namespace {

struct PracticeScene {
    SimDesktop desk;
    board::PracticeBoard practice;
    board::SimBoardHost host{desk, practice};
    GameScreen screen{desk.Ports()};

    PracticeScene() {
        board::InstallGameTemplates(desk);
        desk.Activate(host.Window());
        for (int i = 0; i < 8 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    }
};

void ReadCycleWithoutCapture(benchmark::State& state) {
    PracticeScene scene;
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
    PracticeScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
}

BENCHMARK(ReadCycleWithoutCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScreenWithSimulatedCapture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
