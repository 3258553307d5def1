// Replays: playing a recorded match back headless against simulating it, what recording costs
// a frame, and how large a whole match's file is.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/autoplay.h"
#include "app/replay_run.h"
#include "app/replay_setup.h"
#include "app/runtime.h"
#include "app/simulate.h"
#include "engine/core/time_state.h"
#include "engine/replay/replay_recorder.h"
#include "platform/log.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change to the system time during a run cannot skew or negate the
// result.
double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process id in the name keeps two benchmark processes running at once from deleting each
// other's recordings.
std::filesystem::path benchFolder() {
    return std::filesystem::temp_directory_path() /
           ("tumbleshot_replay_bench_" + std::to_string(::getpid()));
}

/// Simulates match `seed` as simulate does, leaving its replay; the wall seconds it took.
double simulateAndRecord(unsigned long long seed, ReplayFile& file) {
    // The timer starts before the runtime is built and is read after the inner block has destroyed
    // it, so start-up and shutdown count as part of the match.
    SimulateOptions o;
    o.seed = seed;
    RuntimeOptions ro;
    ro.memoryStore = true;
    ro.draw = false;
    ro.offline = true;
    ro.frameStep = 0.02;
    ro.seed = seed;
    auto start = Clock::now();
    MatchResult r;
    {
        Runtime runtime(ro);
        AutoplayOptions ao;
        ao.seed = seed;
        ao.replayDir = benchFolder();
        r = playMatch(runtime, ao);
    }
    double wall = since(start);
    // Reading the recording back and removing the folder happen after the wall time is taken. If
    // the read yields nothing, `file` stays as the caller passed it.
    std::string refused;
    if (auto read = readReplayFile(r.replayFile, refused)) file = *read;
    std::filesystem::remove_all(benchFolder());
    return wall;
}

void BM_ReplayAgainstSimulate(benchmark::State& state) {
    Log::setEcho(false);
    double simulated = 0, replayed = 0, bytes = 0, seconds = 0;
    // The seed goes up by one per iteration, so the four iterations play seeds 4, 5, 6 and 7, the
    // same matches on every run.
    unsigned long long seed = 4;
    for (auto _ : state) {
        ReplayFile file;
        simulated += simulateAndRecord(seed, file);
        auto start = Clock::now();
        {
            // The inner block destroys the runtime before the clock is read, as simulateAndRecord
            // does, so both sides of the comparison carry their start-up and shutdown.
            Runtime runtime(replayRuntimeOptions(file, true));
            ReplayOutcome out = playReplay(runtime, file);
            if (out.divergedAt) state.SkipWithError("the replay parted from the recording");
            seconds += out.result.seconds;
        }
        replayed += since(start);
        bytes += double(file.encode().size());
        ++seed;
    }
    const double n = double(state.iterations());
    // The ratio is taken over summed times, so long matches weigh more: 10 s simulated against 4 s
    // replayed gives 2.5.
    state.counters["replay_speed_over_simulate"] = simulated / replayed;
    state.counters["replay_sim_s_per_wall_s"] = seconds / replayed;
    state.counters["file_bytes_per_match"] = bytes / n;
    state.counters["game_s_per_match"] = seconds / n;
}
BENCHMARK(BM_ReplayAgainstSimulate)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// What a recording adds to every frame (its frame-top and frame-end work, a state hash every
// fiftieth frame, on a full board) against the average frame of a whole match as simulate
// plays it.
void BM_RecordingShareOfAFrame(benchmark::State& state) {
    Log::setEcho(false);
    constexpr int kFrames = 3000;
    double frameSeconds = 0, frames = 0, hookSeconds = 0, hooked = 0;
    unsigned long long seed = 4;
    for (auto _ : state) {
        ReplayFile file;
        frameSeconds += simulateAndRecord(seed++, file);
        frames += file.frames;
        RuntimeOptions ro;
        ro.memoryStore = true;
        ro.draw = false;
        ro.offline = true;
        ro.frameStep = 0.02;
        Runtime runtime(ro);
        runtime.startScene("VsComputer");
        runtime.engine().runFrames(5);
        ReplayRecorder recorder(replayFileFor("VsComputer", 1, 0.02));
        TimeState clock = timeState();
        double accumulator = 0;
        auto start = Clock::now();
        // No game frame runs between the two hooks, so the time is the recorder's alone. With a
        // hash every fiftieth frame, 3000 rounds include about 60 hashes, enough to spread their
        // cost evenly.
        for (int i = 0; i < kFrames; ++i) {
            benchmark::DoNotOptimize(recorder.frameBegins(0.02, clock, accumulator));
            recorder.frameEnds();
        }
        hookSeconds += since(start);
        hooked += kFrames;
        recorder.finish();
    }
    state.counters["match_frame_us"] = frameSeconds / frames * 1e6;
    state.counters["recording_us_per_frame"] = hookSeconds / hooked * 1e6;
    // Both sides are seconds per frame before they are divided: 2 us of hooks against a 100 us
    // frame gives 2 percent.
    state.counters["recording_share_pct"] = 100 * (hookSeconds / hooked) / (frameSeconds / frames);
}
BENCHMARK(BM_RecordingShareOfAFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace ts
