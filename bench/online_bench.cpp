// The home screen while the version record's endpoint misbehaves, and what a completed read
// costs the main thread. Goals: the longest frame of a 10,000-frame headless home-screen run
// under 4 ms with the endpoint hanging or failing; a completed read under 50 us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "engine/core/main_thread_queue.h"
#include "engine/device/device_services.h"
#include "engine/net/database_service.h"
#include "home/home_script.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "services/ads_manager.h"
#include "tests/engine/net/net_test_support.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

// A soft prompt for the 1.2 the runs are given: the longest way through the continuation.
const char* kRecord = R"({"DelayTime": 60, "TurnCount": 4,
    "Android": {"MinVersion": 1.0, "CurrentVersion": 1.5, "HardMessage": "Please update.",
                "SoftMessage": "A new version is available with fresh improvements. Update now?"},
    "iOS": {"MinVersion": 1.0, "CurrentVersion": 1.5, "HardMessage": "Please update.",
            "SoftMessage": "A new version is available with fresh improvements. Update now?"}})";

RuntimeOptions onlineHeadless() {
    RuntimeOptions options;
    options.memoryStore = true;
    return options;
}

/// A later launch's home screen, online, as version 1.2 on the Android platform.
bool openHome(Runtime& runtime, benchmark::State& state) {
    setReachabilityOverride(true);
    Config::set("app.version", "1.2");
    Config::set("app.platform", "android");
    Prefs::setInt("isgameloadedfirst", 1);
    Prefs::setInt("SplashScreen", 1);
    Prefs::setInt("GameOpenCounter", 3);
    if (!runtime.startScene("HomeScene") || !HomeScript::instance || !AdsManager::instance) {
        state.SkipWithError("no home screen with an ad manager in the build");
        return false;
    }
    runtime.engine().step();
    return true;
}

void resetConfig() {
    for (const char* key : {"database.url", "net.timeoutSeconds", "app.version", "app.platform"})
        Config::set(key, "");
    clearDatabaseOverride();
}

enum Endpoint { Offline, Failing, HangingShortTimeout, HangingShippedTimeout, Slow };

// 10,000 home-screen frames, drawn, with the record's endpoint as `state.range(0)` says: offline
// (no reads: the baseline), failing at once with a server error, or never answering, with a
// client timeout of 0.1 s or the shipped 10 s; and a server that answers the record late, so
// that the prompt is drawn for the first time (the check keeps one read outstanding and a frame
// runs at most kMainThreadWorkPerFrame continuations, so no wave of joined reads lands in one
// frame). The idle panel is kept away: it freezes time, and with it the physics steps that
// read. Counters: the longest frame, the 99.9th percentile and the median, in microseconds; the
// server's requests and the failure lines logged (once, when reads start failing).
void BM_HomeFramesWithEndpoint(benchmark::State& state) {
    Log::setEcho(false);
    const auto endpoint = Endpoint(state.range(0));
    const bool hanging = endpoint == HangingShortTimeout || endpoint == HangingShippedTimeout;
    test::TestServer server;
    if (endpoint == Slow) {
        test::Answer late{200, kRecord};
        late.delay = std::chrono::milliseconds(100);
        server.answer("/db/VersionManagement.json", late);
    } else {
        server.answer("/db/VersionManagement.json", {500, kRecord, hanging});
    }
    Config::set("database.url", server.base() + "/db");
    if (endpoint == HangingShortTimeout) Config::set("net.timeoutSeconds", "0.1");
    state.SetLabel(std::array{"offline", "failing", "hanging, 0.1 s timeout",
                              "hanging, 10 s timeout", "good record after 0.1 s"}[endpoint]);
    for (auto _ : state) {
        std::size_t failureLines = 0;
        std::vector<double> frames;
        {
            Runtime runtime(onlineHeadless());
            if (!openHome(runtime, state)) break;
            if (endpoint == Offline) setReachabilityOverride(false);
            AdsManager::instance->idleTime = 1e9f;
            // Past the home screen's start-up (its first drawn frames are measured with the
            // way into the game) and the first answers of the endpoint.
            runtime.engine().runFrames(60);
            frames.reserve(10000);
            const std::size_t from = Log::lineCount();
            for (int i = 0; i < 10000; ++i) {
                const auto start = Clock::now();
                runtime.engine().step();
                frames.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
            for (const std::string& line : Log::linesSince(from))
                failureLines += line == "Crashed...!!";
            state.counters["prompt_shown"] = HomeScript::instance->updateAppPanel->activeSelf();
        }
        state.counters["longest_frame_at"] =
            double(std::max_element(frames.begin(), frames.end()) - frames.begin());
        std::sort(frames.begin(), frames.end());
        state.counters["longest_frame_us"] = frames.back();
        state.counters["p999_frame_us"] = frames[frames.size() * 999 / 1000];
        state.counters["median_frame_us"] = frames[frames.size() / 2];
        state.counters["failure_log_lines"] = double(failureLines);
        state.counters["server_requests"] = server.hits("/db/VersionManagement.json");
        Log::clear();
    }
    server.stop();
    resetConfig();
}
BENCHMARK(BM_HomeFramesWithEndpoint)
    ->ArgName("endpoint")
    ->DenseRange(Offline, Slow)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One completed read on the main thread: the read issued and delivered, the tuning values, the
// platform values and the soft prompt put up on the home screen; with arg 1 also the record's
// parse, which the game does on the network worker, here on the main thread.
void BM_CompletedReadOnMainThread(benchmark::State& state) {
    Log::setEcho(false);
    const bool parse = state.range(0) != 0;
    Runtime runtime(onlineHeadless());
    if (!openHome(runtime, state)) return;
    Prefs::setInt("showAppUpdate", 0);
    AdsManager& manager = *AdsManager::instance;
    manager.versionReadSeconds = 0;  // a read at every call, as if each were a second apart
    overrideDatabaseRecord(kRecord);
    std::size_t iterations = 0;
    for (auto _ : state) {
        if (parse) overrideDatabaseRecord(kRecord);
        manager.fixedUpdate();
        drainMainThreadQueue();
        if (++iterations % 4096 == 0) {
            state.PauseTiming();
            Log::clear();
            state.ResumeTiming();
        }
    }
    state.counters["prompt_shown"] = HomeScript::instance->updateAppPanel->activeSelf();
    state.counters["idle_time"] = manager.idleTime;
    resetConfig();
}
BENCHMARK(BM_CompletedReadOnMainThread)
    ->ArgName("parse")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
