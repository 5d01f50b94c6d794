// One read cycle of the practice board: the detectors, the shooter, the point
// collection and the pictures, on the capture that the location took - so the
// reader's own cost shows apart from the capture. The whole ReadScreen with
// the simulated desktop's capture is measured beside it.
#include <benchmark/benchmark.h>

#include "platform/sim/sim_desktop.h"
#include "screen/capture.h"
#include "screen/colour_tolerance.h"
#include "screen/game_screen.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::testing {
namespace {

struct PracticeScene {
    SimDesktop desk;
    ScopedDesktop scope{desk};
    board::PracticeBoard practice;
    board::SimBoardHost host{desk, practice};
    GameScreen screen;

    PracticeScene() {
        board::InstallGameTemplates(desk);
        ResetScreenReader();
        desk.Activate(host.Window());
        for (int i = 0; i < 8 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    }
    ~PracticeScene() {
        DeleteWindowCapture();
        ResetScreenReader();
    }
};

void ReadCycleWithoutCapture(benchmark::State& state) {
    PracticeScene scene;
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    GameScreen& s = scene.screen;
    size_t targets = 0;
    for (auto _ : state) {
        s.Calibrate();
        StateString& st = Records().persistent;
        st[20] = s.DetectColourZone();
        st[19] = s.DetectMarker();
        st[12] = s.DetectOkButton();
        st[18] = s.DetectResultsPanel();
        st[13] = s.DetectPlayButton();
        SetColourTolerance(0);
        Reader().shiftedReading = st[19] != 'X';
        s.CollectPoints(s.ReadShooter());
        s.CapturePlayfield(Records().playfield);
        s.CapturePositionPictures(st);
        targets = Records().board.targets.size();
        benchmark::DoNotOptimize(targets);
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["obstacles"] = static_cast<double>(Records().board.obstacles.size());
}

void ReadScreenWithSimulatedCapture(benchmark::State& state) {
    PracticeScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
}

BENCHMARK(ReadCycleWithoutCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScreenWithSimulatedCapture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
