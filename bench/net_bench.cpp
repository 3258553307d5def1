// Costs of the database client on the main thread: issuing a read, delivering a completion, and
// the longest time an issuing call blocks while reads against a slow server are outstanding.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/main_thread_queue.h"
#include "engine/net/database_service.h"
#include "engine/net/http_fetcher.h"
#include "platform/config.h"
#include "platform/database.h"
#include "tests/engine/net/net_test_support.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

const char* kRecord = R"({"DelayTime": 60, "TurnCount": 4, "Android": {"MinVersion": 1.0}})";

void ignore(const DataResult& r) {
    benchmark::DoNotOptimize(r.succeeded);
}

void resetServices() {
    HttpFetcher::shutdown();
    clearDatabaseOverride();
    clearMainThreadQueue();
    for (const char* key : {"database.url", "net.maxReadsInFlight", "net.timeoutSeconds"})
        Config::set(key, "");
}

// Issue with the driver's record override: path handling, override check and one post.
void BM_IssueRead_Override(benchmark::State& state) {
    overrideDatabaseRecord(kRecord);
    int issued = 0;
    for (auto _ : state) {
        Database::reference("VersionManagement").getValueAsync(ignore);
        if (++issued % 1024 == 0) {
            state.PauseTiming();
            clearMainThreadQueue();
            state.ResumeTiming();
        }
    }
    resetServices();
}
BENCHMARK(BM_IssueRead_Override);

// Issue that joins a read of the same record already in flight (the every-step case while the
// server is slow). Stays under the per-read waiter cap.
void BM_IssueRead_JoinInFlight(benchmark::State& state) {
    test::TestServer server;
    server.answer("/db/VersionManagement.json", {200, kRecord, true});
    Config::set("database.url", server.base() + "/db");
    Database::reference("VersionManagement").getValueAsync(ignore);
    for (auto _ : state) Database::reference("VersionManagement").getValueAsync(ignore);
    server.release();
    resetServices();
}
BENCHMARK(BM_IssueRead_JoinInFlight)->Iterations(1000);

// Issue refused at once because the in-flight bound is reached by other records.
void BM_IssueRead_RefusedAtBound(benchmark::State& state) {
    test::TestServer server;
    server.answer("/db/Other.json", {200, kRecord, true});
    Config::set("database.url", server.base() + "/db");
    Config::set("net.maxReadsInFlight", "1");
    Database::reference("Other").getValueAsync(ignore);
    int issued = 0;
    for (auto _ : state) {
        Database::reference("VersionManagement").getValueAsync(ignore);
        if (++issued % 1024 == 0) {
            state.PauseTiming();
            clearMainThreadQueue();
            state.ResumeTiming();
        }
    }
    server.release();
    resetServices();
}
BENCHMARK(BM_IssueRead_RefusedAtBound);

// Running posted completions on the main thread, per completion (snapshot walk included).
void BM_DeliverCompletion(benchmark::State& state) {
    constexpr int kBatch = 256;
    overrideDatabaseRecord(kRecord);
    double sink = 0;
    auto read = [&](const DataResult& r) {
        sink += r.snapshot.child("Android/MinVersion").value().number;
    };
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            Database::reference("VersionManagement").getValueAsync(read);
        const auto start = Clock::now();
        drainMainThreadQueue();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBatch);
    resetServices();
}
BENCHMARK(BM_DeliverCompletion)->UseManualTime();

// A whole read against a loopback server that answers at once: issue, transfer, parse, deliver.
void BM_RoundTrip_Loopback(benchmark::State& state) {
    test::TestServer server;
    server.answer("/db/VersionManagement.json", {200, kRecord});
    Config::set("database.url", server.base() + "/db");
    for (auto _ : state) {
        bool done = false;
        Database::reference("VersionManagement").getValueAsync([&](const DataResult&) {
            done = true;
        });
        while (!done) drainMainThreadQueue();
    }
    resetServices();
}
BENCHMARK(BM_RoundTrip_Loopback)->UseRealTime();

// The game's pattern against a server that answers after 2 s: one read of the record every
// millisecond for 2.2 s, plus one read of another record each time (refused at the bound),
// with completions drained between issues. Reports the longest and mean issuing call.
void BM_IssueBlocking_SlowServer(benchmark::State& state) {
    test::TestServer server;
    for (const char* path :
         {"/db/VersionManagement.json", "/db/A.json", "/db/B.json", "/db/C.json", "/db/D.json"})
        server.answer(path, {200, kRecord, false, false, false, std::chrono::milliseconds(2000)});
    Config::set("database.url", server.base() + "/db");
    Config::set("net.timeoutSeconds", "5");
    double longest = 0, total = 0;
    long calls = 0, completions = 0;
    auto counted = [&](const DataResult&) { ++completions; };
    for (auto _ : state) {
        for (const char* other : {"A", "B", "C"}) Database::reference(other).getValueAsync(counted);
        const auto end = Clock::now() + std::chrono::milliseconds(2200);
        while (Clock::now() < end) {
            for (const char* path : {"VersionManagement", "D"}) {
                const auto start = Clock::now();
                Database::reference(path).getValueAsync(counted);
                const double took =
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                longest = std::max(longest, took);
                total += took;
                ++calls;
            }
            drainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (HttpFetcher::inFlight() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        drainMainThreadQueue();
    }
    state.counters["longest_issue_us"] = longest;
    state.counters["mean_issue_us"] = calls ? total / calls : 0;
    state.counters["issues"] = double(calls);
    state.counters["completions"] = double(completions);
    resetServices();
}
BENCHMARK(BM_IssueBlocking_SlowServer)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts
