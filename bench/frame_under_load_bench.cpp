// The frame loop never waits on the network: a headless game run of 10,000 frames that asks
// for the remote record every frame from a server answering only after 2 seconds. Reports the
// longest and the median frame.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/runtime.h"
#include "platform/config.h"
#include "platform/database.h"
#include "platform/log.h"

namespace ts {
namespace {

void BM_FramesWithSlowReadsOutstanding(benchmark::State& state) {
    Log::setEcho(false);
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        res.set_content(R"({"TurnCount": 4, "DelayTime": 60})", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Config::set("database.url", "http://127.0.0.1:" + std::to_string(port));

    for (auto _ : state) {
        RuntimeOptions options;
        options.memoryStore = true;
        Runtime runtime(options);
        runtime.startScene("EngineCheck");
        int completed = 0;
        std::vector<double> frames;
        frames.reserve(10000);
        for (int i = 0; i < 10000; ++i) {
            Database::reference("VersionManagement").getValueAsync([&](const DataResult&) {
                ++completed;
            });
            auto start = std::chrono::steady_clock::now();
            runtime.engine().step();
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(frames.begin(), frames.end());
        state.counters["longest_frame_us"] = frames.back();
        state.counters["median_frame_us"] = frames[frames.size() / 2];
        state.counters["reads_completed"] = completed;
    }
    server.stop();
    serving.join();
}
BENCHMARK(BM_FramesWithSlowReadsOutstanding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts
