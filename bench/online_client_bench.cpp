// What a room connection costs the main thread while the server misbehaves. Goal: the longest
// poll (and the longest join, send or teardown call) under 4 ms with a server that accepts
// and never answers, and with one that drops the seat again and again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/online_room.h"
#include "tests/engine/online/fake_room_server.h"

using ts::testing::FakeRoomServer;

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Runs frames of 1 ms for `frames` frames, polling every one; the longest call in microseconds.
double longestMainThreadCall(FakeRoomServer& server, bool dropping, int frames) {
    OnlineLimits limits;
    limits.connectTimeoutMs = 200;
    limits.handshakeTimeoutMs = 200;
    limits.reconnectDelayMs = 20;
    double longest = 0.0;
    auto timed = [&longest](auto&& call) {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, microsSince(start));
    };
    auto room = std::make_unique<OnlineRoom>(server.url(), limits);
    timed([&] { room->joinOrCreate("match", OnlineValue::map({{"buildKey", "bench"}})); });
    for (int frame = 0; frame < frames; ++frame) {
        timed([&] {
            while (auto event = room->poll()) {
                if (event->kind == RoomEventKind::Closed) {
                    room->joinOrCreate("match", OnlineValue::map({{"buildKey", "bench"}}));
                }
            }
        });
        if (dropping && frame % 50 == 0) timed([&] { (void)room->send("drop", OnlineValue()); });
        if (frame % 10 == 0)
            timed([&] { (void)room->send("echo", OnlineValue::map({{"frame", frame}})); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    timed([&] { room.reset(); });
    return longest;
}

void runLongestCall(benchmark::State& state, bool silent, bool dropping) {
    double longest = 0.0;
    for (auto _ : state) {
        FakeRoomServer server;
        server.setSilent(silent);
        longest = std::max(longest, longestMainThreadCall(server, dropping, 2000));
    }
    state.counters["longest_call_ms"] = longest / 1000.0;
}

void BM_OnlineRoomLongestCallHangingServer(benchmark::State& state) {
    runLongestCall(state, true, false);
}
void BM_OnlineRoomLongestCallDroppingServer(benchmark::State& state) {
    runLongestCall(state, false, true);
}

BENCHMARK(BM_OnlineRoomLongestCallHangingServer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineRoomLongestCallDroppingServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ts
