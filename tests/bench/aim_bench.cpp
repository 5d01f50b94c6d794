// Time of one aim computation on boards shaped like the game's.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "tests/support/ring_board.h"

namespace tw::testing {
namespace {

void LoadIntoEngine(const GeneratedBoard& board) {
    EngineRecords& e = EngineState();
    e.targets = board.targets;
    e.obstacles = board.obstacles;
    e.shooter = board.shooter;
    e.state = board.state;
}

GeneratedBoard RingBoard(double fraction) {
    RingBoardOptions options;
    options.chainFraction = fraction;
    return MakeRingBoard(options);
}

void BM_FindAimPoint(benchmark::State& state, double fraction) {
    const GeneratedBoard board = RingBoard(fraction);
    LoadIntoEngine(board);
    const Engine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.FindAimPoint());
    }
    state.counters["targets"] = static_cast<double>(board.targets.size());
    state.counters["obstacles"] = static_cast<double>(board.obstacles.size());
}

BENCHMARK_CAPTURE(BM_FindAimPoint, empty_ring, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAimPoint, half_ring, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindAimPoint, full_ring, 1.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing

BENCHMARK_MAIN();
