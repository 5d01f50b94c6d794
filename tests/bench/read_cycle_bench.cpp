// One read cycle of the practice board: the detectors, the shooter, the point
// collection and the pictures, on the capture that the location took - so the
// reader's own cost shows apart from the capture. The whole ReadScreen with
// the simulated desktop's capture (one cycle, capture included) is measured
// beside it at two page sizes, and the capture alone: of the whole window, as
// the bug report takes it, and of the part a locked cycle reads. A display
// scale, where given (per mille as the only argument, 1375 for 137.5 %;
// percent after a page size), is the one the board is shown at: at 150 % a
// cycle also resamples the capture to 100 %, and an unlocked search step also
// looks for the game at the other display scales. On a screen with a colour
// drift a cycle also undoes it on the capture.
#include <benchmark/benchmark.h>

#include "platform/sim/sim_desktop.h"
#include "screen/board_reader.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/game_screen.h"
#include "screen/resample.h"
#include "screen/resources.h"
#include "screen/template_match.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"

namespace tw::testing {
namespace {

SimDesktopOptions LargeScreen() {
    SimDesktopOptions o;
    o.screenWidth = 2100;
    o.screenHeight = 1400;
    return o;
}

int64_t PixelsOf(const Rect& r) { return int64_t{r.right - r.left + 1} * (r.bottom - r.top + 1); }

// The page's width and height; the display scale in percent.
board::PracticeBoardOptions PageOf(int64_t width, int64_t height, int64_t percent = 100) {
    board::PracticeBoardOptions options;
    options.width = static_cast<int32_t>(width);
    options.height = static_cast<int32_t>(height);
    options.scale = static_cast<double>(percent) / 100.0;
    return options;
}

// The display scale in per mille (1375 for 137.5 %).
board::PracticeBoardOptions AtScale(int64_t perMille) {
    board::PracticeBoardOptions options;
    options.scale = static_cast<double>(perMille) / 1000.0;
    return options;
}

struct PracticeScene {
    SimDesktop desk{LargeScreen()};
    board::PracticeBoard practice;
    board::SimBoardHost host{desk, practice};
    GameScreen screen{desk.Ports()};

    explicit PracticeScene(const board::PracticeBoardOptions& options = {}) : practice(options) {
        board::InstallGameTemplates(desk);
        desk.Activate(host.Window());
        for (int i = 0; i < 13 && !screen.IsAreaLocated(); ++i) screen.ReadScreen();
    }
};

void ReadCycleWithoutCapture(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    // A board reader of its own on the frame the location took, with the
    // game's frame seen: every iteration is a full cycle.
    const Frame& frame = scene.screen.LastFrame();
    const Point anchor = *scene.screen.Anchor();
    TemplateSet templates(scene.desk);
    BoardReader reader(templates);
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

// Arguments: the page's width and height, the display scale in percent.
void ReadScreenWithSimulatedCapture(benchmark::State& state) {
    PracticeScene scene(PageOf(state.range(0), state.range(1), state.range(2)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
    state.counters["captured pixels"] = static_cast<double>(PixelsOf(scene.screen.LastFrame().Part()));
}

// The same on a colour-managed screen: arguments the display scale in
// percent, the colour shift, the gamma in per mille. A locked cycle then also
// undoes the drift on its capture.
void ReadScreenOnADriftedScreen(benchmark::State& state) {
    board::PracticeBoardOptions options = PageOf(1000, 720, state.range(0));
    options.colourShift = static_cast<int>(state.range(1));
    options.gamma = static_cast<double>(state.range(2)) / 1000.0;
    PracticeScene scene(options);
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
    state.counters["captured pixels"] = static_cast<double>(PixelsOf(scene.screen.LastFrame().Part()));
}

// Turning one capture of the window into its 100 % picture (the step a
// locked cycle adds at another display scale).
void ResampleCapture(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    const DisplayScale scale = scene.screen.Where().scale;
    for (auto _ : state) {
        Frame frame = ResampleFrame(CaptureFrame(scene.desk, scene.desk, scene.host.Window()), scale);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}

// What a locked cycle reads around the located anchor: the square the
// anchor is looked for in and the part read (100 % pixels), the display
// scale, and the capture of that part at the screen's pixels (a pixel of
// margin), taken once.
struct LockedPart {
    DisplayScale scale;
    Point anchor;
    Rect square;
    Rect part;
    Frame native;
};

LockedPart CaptureLockedPart(PracticeScene& scene) {
    const DisplayScale scale = scene.screen.Where().scale;
    const Point anchor = *scene.screen.Anchor();
    const Rect square{anchor.x - 25, anchor.y - 25, anchor.x + 25, anchor.y + 25};
    const Rect part = GameScreen::ReadReach(square);
    const Rect under = scale.ToCapture(part);
    return LockedPart{scale, anchor, square, part,
                      CaptureFrame(scene.desk, scene.desk, scene.host.Window(),
                                   Rect{under.left - 1, under.top - 1, under.right + 1, under.bottom + 1})};
}

// The resampling alone of the part a locked cycle reads (its capture taken
// once), at a display scale in per mille: LockedCycleWithoutCapture's share
// that is not reading.
void ResampleCyclesPart(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    const LockedPart locked = CaptureLockedPart(scene);
    for (auto _ : state) {
        const Frame resampled = ResamplePart(locked.native, locked.scale, locked.part);
        benchmark::DoNotOptimize(resampled.HasPicture());
    }
}

// A search step of a newly started reader in the upper left quarter of the
// window, which does not hold the game's anchor here. At 100 % the first
// step: only the templates are searched, as ever. Otherwise the first step of
// the second round, after a whole round at 100 % found nothing: the display
// scales are tried as well.
void UnlockedSearchStep(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    const int roundAt100 = state.range(0) == 1000 ? 0 : 6;
    for (auto _ : state) {
        state.PauseTiming();
        GameScreen fresh(scene.desk.Ports());
        for (int step = 0; step < roundAt100; ++step) fresh.LocateGameArea();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh.LocateGameArea());
    }
}

// The unlocked search step after step on a page where nothing is found and
// nothing changes (the game drawn in a look not learned; a game still
// loading is the same): rounds at the other scales included, which examine
// each rectangle once and then know the answer.
void UnlockedSearchOnAStillPage(benchmark::State& state) {
    board::PracticeBoardOptions options = AtScale(state.range(0));
    options.lookSeed = 3;
    PracticeScene scene(options);
    if (scene.screen.IsAreaLocated()) {
        state.SkipWithError("a board in another look was located");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.LocateGameArea());
}

// Each iteration a new reader searches the scene's window until it has the
// game, in at most `mostSteps` + 1 steps; the steps it took are shown.
void LocateWithANewReader(benchmark::State& state, PracticeScene& scene, int mostSteps) {
    int steps = 0;
    for (auto _ : state) {
        GameScreen fresh(scene.desk.Ports());
        steps = 0;
        while (!fresh.LocateGameArea() && steps < mostSteps) ++steps;
        benchmark::DoNotOptimize(fresh.IsAreaLocated());
    }
    state.counters["steps"] = steps + 1;
}

// A newly started reader searching until it has the game, at 100 %: found
// by the frame corner (argument 0) or by a side-bar mark (1), where the mark
// is also looked for at the other scales once, around where it was found.
void LocateFromScratch(benchmark::State& state) {
    board::PracticeBoardOptions options;
    if (state.range(0) == 1) options.anchorKind = board::AnchorKind::SideBarMark;
    PracticeScene scene(options);
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    LocateWithANewReader(state, scene, 13);
}

// A locked cycle at a display scale in per mille (1830: a scale no guess
// holds, measured), the simulated capture of the cycle's part and its
// resampling included.
void LockedCycleAtScale(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadScreen());
    state.counters["captured pixels"] = static_cast<double>(PixelsOf(scene.screen.LastFrame().Part()));
    state.counters["scale"] = scene.screen.Where().scale.factor;
}

// What a locked cycle costs the program at a display scale in per mille,
// the screen capture itself left out (on the simulated desktop composing
// the screen costs more than all the rest; on Windows the window system does
// it): the cycle's part, captured once, resampled to 100 % (this board
// shows no drift), the anchor looked for in the square around it, and the full
// reading.
void LockedCycleWithoutCapture(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    const LockedPart locked = CaptureLockedPart(scene);
    const DisplayScale& scale = locked.scale;
    const Point anchor = locked.anchor;
    const Rect& square = locked.square;
    const Rect& part = locked.part;
    const Frame& native = locked.native;
    // At 100 % the capture is what is read.
    const Frame whole = CaptureFrame(scene.desk, scene.desk, scene.host.Window(), part);
    TemplateSet templates(scene.desk);
    BoardReader reader(templates);
    reader.NoteLocation(true, false);
    size_t targets = 0;
    for (auto _ : state) {
        Frame resampled(scene.desk);
        // The board shows no colour drift here: undoing it would be no work.
        if (!scale.IsNative()) resampled = ResamplePart(native, scale, part);
        const Frame& frame = scale.IsNative() ? whole : resampled;
        Point found;
        benchmark::DoNotOptimize(FindTemplate(frame, IDB_TPL_FRAME_CORNER, square, 25, found));
        reader.Calibrate(anchor);
        targets = reader.Read(frame, anchor).board.targets.size();
        benchmark::DoNotOptimize(targets);
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["resampled pixels"] = scale.IsNative() ? 0.0 : static_cast<double>(PixelsOf(part));
}

// A newly started reader searching until it has the game at a display scale
// in per mille: a round at 100 %, the guesses, and (where the guess is not
// the scale) the measurement and the search again at the measured scale.
void LocateFromScratchAtScale(benchmark::State& state) {
    PracticeScene scene(AtScale(state.range(0)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    LocateWithANewReader(state, scene, 25);
}

// The capture and its one read into memory; `whole`: of the whole window,
// else of the part a locked cycle reads.
void Capture(benchmark::State& state, bool whole) {
    PracticeScene scene(PageOf(state.range(0), state.range(1)));
    if (!scene.screen.IsAreaLocated()) {
        state.SkipWithError("practice board not located");
        return;
    }
    const Point a = *scene.screen.Anchor();
    const Rect part = GameScreen::ReadReach(Rect{a.x - 25, a.y - 25, a.x + 25, a.y + 25});
    int64_t pixels = 0;
    for (auto _ : state) {
        const Frame frame = whole ? CaptureFrame(scene.desk, scene.desk, scene.host.Window())
                                  : CaptureFrame(scene.desk, scene.desk, scene.host.Window(), part);
        CxImage picture;
        frame.CutPicture(frame.Part(), picture);
        pixels = PixelsOf(frame.Part());
        benchmark::DoNotOptimize(picture.Width());
    }
    state.counters["captured pixels"] = static_cast<double>(pixels);
}
void CaptureOfTheWindow(benchmark::State& state) { Capture(state, true); }
void CaptureOfTheCyclesPart(benchmark::State& state) { Capture(state, false); }

BENCHMARK(ReadCycleWithoutCapture)->Arg(1000)->Arg(1375)->Arg(1500)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScreenWithSimulatedCapture)
    ->Args({1000, 720, 100})
    ->Args({1920, 1080, 100})
    ->Args({1000, 720, 150})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScreenOnADriftedScreen)
    ->Args({100, 0, 1000})
    ->Args({100, 8, 1000})
    ->Args({100, 0, 900})
    ->Args({150, 0, 1000})
    ->Args({150, -8, 1000})
    ->Args({150, 0, 1100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureOfTheWindow)->Args({1000, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureOfTheCyclesPart)->Args({1000, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleCapture)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleCyclesPart)->Arg(1375)->Arg(1830)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlockedSearchStep)->Arg(1000)->Arg(1375)->Arg(1500)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlockedSearchOnAStillPage)->Arg(1000)->Arg(1375)->Arg(1500)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateFromScratch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LockedCycleWithoutCapture)->Arg(1000)->Arg(1375)->Arg(1830)->Arg(2500)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(LockedCycleAtScale)->Arg(1000)->Arg(1375)->Arg(1830)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateFromScratchAtScale)->Arg(1375)->Arg(1830)->Arg(2500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
