// Time of one aim computation, the straightforward search against the
// engine's indexed one, on boards shaped like the game's and on the densest
// boards the reader can produce. Ends with a summary of the ratios and
// whether both searches chose the same point.
//
// The straightforward search on the full 399 x 309 solid boards takes minutes;
// it runs only with TW_BENCH_FULL_WORST=1 (once). Otherwise its ratio is
// measured on a 100 x 78 block of the same kind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "tests/support/reference_aim.h"
#include "tests/support/ring_board.h"

namespace tw::testing {
namespace {

struct NamedBoard {
    std::string name;
    GeneratedBoard board;
    bool straightforwardByDefault;
};

GeneratedBoard RingBoard(double fraction) {
    RingBoardOptions options;
    options.chainFraction = fraction;
    return MakeRingBoard(options);
}

std::vector<NamedBoard>& Boards() {
    static std::vector<NamedBoard> boards = {
        {"empty_ring", RingBoard(0.0), true},
        {"half_ring", RingBoard(0.5), true},
        {"full_ring", RingBoard(1.0), true},
        {"solid_targets_100x78", MakeSolidBoard(SolidFill::AllTargets, 100, 78), true},
        {"solid_half_obstacles_100x78", MakeSolidBoard(SolidFill::TargetsAndObstacles, 100, 78), true},
        {"solid_targets_399x309", MakeSolidBoard(SolidFill::AllTargets), false},
        {"solid_half_obstacles_399x309", MakeSolidBoard(SolidFill::TargetsAndObstacles), false},
    };
    return boards;
}

// Last point each search chose, per board.
std::map<std::string, Point>& ChosenBy(const std::string& search) {
    static std::map<std::string, std::map<std::string, Point>> chosen;
    return chosen[search];
}

void SetCounters(benchmark::State& state, const GeneratedBoard& b) {
    state.counters["targets"] = static_cast<double>(b.targets.size());
    state.counters["obstacles"] = static_cast<double>(b.obstacles.size());
}

void Straightforward(benchmark::State& state, const NamedBoard* nb) {
    const GeneratedBoard& b = nb->board;
    Point chosen = kNoPoint;
    for (auto _ : state) {
        chosen = ReferenceFindAimPoint(b.targets, b.obstacles, b.shooter, b.state);
        benchmark::DoNotOptimize(chosen);
    }
    ChosenBy("straightforward")[nb->name] = chosen;
    SetCounters(state, b);
}

// What the worker runs: Engine::FindAimPoint on its copy of the board.
void Fast(benchmark::State& state, const NamedBoard* nb) {
    const GeneratedBoard& b = nb->board;
    AimBoard board;
    board.targets = b.targets;
    board.obstacles = b.obstacles;
    board.shooter = b.shooter;
    board.state = b.state;
    Point chosen = kNoPoint;
    for (auto _ : state) {
        chosen = Engine::FindAimPoint(board);
        benchmark::DoNotOptimize(chosen);
    }
    ChosenBy("fast")[nb->name] = chosen;
    SetCounters(state, b);
}

// Console output as usual, plus the mean time per computation of every run
// for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            // Without suffixes such as /iterations:1.
            milliseconds_[run.run_name.function_name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        std::printf("\n%-30s %18s %12s %16s %10s %s\n", "board", "straightforward ms", "fast ms",
                    "fast/straightfwd", "speed-up", "same point");
        for (const NamedBoard& nb : Boards()) {
            const auto slow = milliseconds_.find("straightforward/" + nb.name);
            const auto fast = milliseconds_.find("fast/" + nb.name);
            if (fast == milliseconds_.end()) continue;
            if (slow == milliseconds_.end()) {
                std::printf("%-30s %18s %12.4f %16s %10s %s\n", nb.name.c_str(), "-", fast->second, "-", "-", "-");
                continue;
            }
            const Point a = ChosenBy("straightforward")[nb.name];
            const Point b = ChosenBy("fast")[nb.name];
            const bool same = a == b;
            if (slow->second > 0.0 && fast->second > 0.0) {
                std::printf("%-30s %18.4f %12.4f %16.6f %9.1fx %s\n", nb.name.c_str(), slow->second, fast->second,
                            fast->second / slow->second, slow->second / fast->second, same ? "yes" : "NO");
            } else {
                std::printf("%-30s %18.6f %12.6f %16s %10s %s\n", nb.name.c_str(), slow->second, fast->second, "-",
                            "-", same ? "yes" : "NO");
            }
        }
    }

private:
    std::map<std::string, double> milliseconds_;
};

void RegisterAll() {
    const char* full = std::getenv("TW_BENCH_FULL_WORST");
    const bool fullWorst = full != nullptr && std::string(full) == "1";
    for (const NamedBoard& nb : Boards()) {
        if (nb.straightforwardByDefault) {
            benchmark::RegisterBenchmark(("straightforward/" + nb.name).c_str(), Straightforward, &nb)
                ->Unit(benchmark::kMillisecond);
        } else if (fullWorst) {
            benchmark::RegisterBenchmark(("straightforward/" + nb.name).c_str(), Straightforward, &nb)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        benchmark::RegisterBenchmark(("fast/" + nb.name).c_str(), Fast, &nb)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace tw::testing

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tw::testing::RegisterAll();
    tw::testing::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
