// The engine core's own cost: a frame with many behaviours, and deferred tasks.

#include <benchmark/benchmark.h>

#include "base/timer.h"
#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/log.h"

namespace ts {
namespace {

// Times two loads on the engine: a frame over many behaviours that only count their callbacks, and
// batches of deferred tasks scheduled through Timer and then run. Both set up their engine and
// objects before the timed loop.
struct Ticker : Behaviour {
    int ticks = 0;
    void update() override { ++ticks; }
    void fixedUpdate() override { ++ticks; }
};

void BM_CoreFrame(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    int count = int(state.range(0));
    // Four behaviours hang under each parent, so 300 makes 75 groups; a count that is not a
    // multiple of 4 would be rounded down.
    for (int i = 0; i < count / 4; ++i) {
        GameObject& parent = GameObject::create("group");
        for (int j = 0; j < 4; ++j) GameObject::create("piece", &parent).addComponent<Ticker>();
    }
    engine.runFrames(2);
    for (auto _ : state) engine.step();
    state.SetLabel(std::to_string(count) + " active behaviours");
}
BENCHMARK(BM_CoreFrame)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndRunDeferredTasks(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    auto& host = GameObject::create("host").addComponent<Ticker>();
    int ran = 0;
    Task task = [&ran] { ++ran; };
    for (auto _ : state) {
        // The task is passed by value, so the timing includes a copy of it per call.
        for (int i = 0; i < 10000; ++i) Timer::Schedule(host, 0.01f, task);
        engine.runFrames(2);
    }
    benchmark::DoNotOptimize(ran);
    state.SetLabel("10,000 tasks a round");
}
BENCHMARK(BM_ScheduleAndRunDeferredTasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts
