// What a room connection costs the main thread while the server misbehaves. Goal: the longest
// call (making the room, poll, join, send), and the teardown, under 4 ms with a server that accepts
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

struct CallFigures {
    double longestMicros = 0.0;   // poll, join or send
    double teardownMicros = 0.0;  // the room's destructor
    int reconnects = 0;           // seats taken up again: the drops were real
    int closes = 0;               // joins that ended (each is started again)
};

// Runs `frames` frames of 1 ms, polling every one.
CallFigures mainThreadCalls(FakeRoomServer& server, bool dropping, int frames) {
    OnlineLimits limits;
    limits.connectTimeoutMs = 200;
    limits.handshakeTimeoutMs = 200;
    limits.reconnectDelayMs = 20;
    CallFigures figures;
    auto timed = [&figures](auto&& call) {
        const auto start = Clock::now();
        call();
        figures.longestMicros = std::max(figures.longestMicros, microsSince(start));
    };
    std::unique_ptr<OnlineRoom> room;
    timed([&] { room = std::make_unique<OnlineRoom>(server.url(), limits); });
    timed([&] { room->joinOrCreate("match", OnlineValue::map({{"buildKey", "bench"}})); });
    for (int frame = 0; frame < frames; ++frame) {
        timed([&] {
            while (auto event = room->poll()) {
                if (event->kind == RoomEventKind::Reconnected) ++figures.reconnects;
                if (event->kind == RoomEventKind::Closed) {
                    ++figures.closes;
                    room->joinOrCreate("match", OnlineValue::map({{"buildKey", "bench"}}));
                }
            }
        });
        if (dropping && frame % 50 == 0) timed([&] { (void)room->send("drop", OnlineValue()); });
        if (frame % 10 == 0)
            timed([&] { (void)room->send("echo", OnlineValue::map({{"frame", frame}})); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto start = Clock::now();
    room.reset();
    figures.teardownMicros = microsSince(start);
    return figures;
}

void runLongestCall(benchmark::State& state, bool silent, bool dropping) {
    CallFigures figures;
    for (auto _ : state) {
        FakeRoomServer server;
        server.setSilent(silent);
        figures = mainThreadCalls(server, dropping, 2000);
    }
    state.counters["longest_call_ms"] = figures.longestMicros / 1000.0;
    state.counters["teardown_ms"] = figures.teardownMicros / 1000.0;
    state.counters["reconnects"] = figures.reconnects;
    state.counters["closed_joins"] = figures.closes;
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
