// Headless match simulation: simulated seconds per wall second on one core, and matches per
// minute with one worker process per core.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/simulate.h"
#include "platform/log.h"

namespace ts {
namespace {

/// Simulated seconds of one measured match (undecided matches stop here).
constexpr double kMatchSeconds = 300;

// Forked before any benchmark runs a game: the other benchmarks leave service threads behind
// in this process, and workers forked from it would wait for those threads for ever.
const bool spawnerStarted = [] {
    startSimulateSpawner();
    return true;
}();

void BM_SimulateAllCores(benchmark::State& state) {
    Log::setEcho(false);
    if (!spawnerStarted) state.SkipWithError("no worker spawner");
    SimulateOptions o;
    o.jobs = 0;
    o.matches = 2 * int(std::max(1u, std::thread::hardware_concurrency()));
    o.maxSeconds = kMatchSeconds;
    int matches = 0;
    double wall = 0, simulated = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const PlayedMatch& p : playSimulatedMatches(o)) {
            ++matches;
            simulated += p.result.seconds;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["matches_per_minute"] = matches / wall * 60;
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["jobs"] = resolvedJobs(o);
}
BENCHMARK(BM_SimulateAllCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_SimulateOneCore(benchmark::State& state) {
    Log::setEcho(false);
    SimulateOptions o;
    o.maxSeconds = kMatchSeconds;
    double simulated = 0, wall = 0;
    int index = 0;
    for (auto _ : state) {
        PlayedMatch p = playSimulatedMatch(index++, o);
        simulated += p.result.seconds;
        wall += p.wallSeconds;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s_per_match"] = simulated / index;
}
BENCHMARK(BM_SimulateOneCore)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace ts
