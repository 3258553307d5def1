// A server name whose lookup never answers: the join still ends, and so does the room.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/online_room.h"
#include "tests/engine/net/stalling_resolver.h"

namespace ts {
namespace {

using Clock = std::chrono::steady_clock;

// Waiting for the room's end must stay far below the lookup's stall, loaded machine or not.
constexpr auto kHangBound = std::chrono::seconds(2);

// The host name ends in the stalling domain, so a join with this URL gets stuck in name lookup,
// before there is any address to connect to.
std::string stallingUrl() {
    return std::string("ws://room") + test::kStallingDomain + ":2567";
}

// Callers take the count before they join and pass that count plus one, since an earlier test in
// the same process may already have raised it. The counter is read once more after the loop, so a
// lookup that stalls right at the 5 s limit still counts.
bool waitForStall(int atLeast) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (test::stalledLookups() < atLeast && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return test::stalledLookups() >= atLeast;
}

TEST(OnlineRoomLookup, AJoinWhoseLookupHangsEndsAtItsDeadline) {
    OnlineLimits limits;
    limits.connectTimeoutMs = 200;
    limits.handshakeTimeoutMs = 200;
    OnlineRoom room(stallingUrl(), limits);
    const int before = test::stalledLookups();
    room.joinOrCreate("match", OnlineValue::map({{"buildKey", "k"}}));
    ASSERT_TRUE(waitForStall(before + 1));
    std::vector<RoomEventKind> kinds;
    // This bound is far above the 200 ms limits, yet finite: a room that never closes fails the
    // comparison below instead of hanging the test run.
    const auto end = Clock::now() + std::chrono::seconds(4);
    while (room.status() != RoomStatus::Closed && Clock::now() < end) {
        while (auto event = room.poll()) kinds.push_back(event->kind);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The whole list is compared, so a missing, repeated or swapped event fails too.
    EXPECT_EQ(kinds, (std::vector{RoomEventKind::Error, RoomEventKind::Closed}));
}

TEST(OnlineRoomLookup, TheRoomGoesWhileItsLookupHangs) {
    auto room = std::make_unique<OnlineRoom>(stallingUrl());
    const int before = test::stalledLookups();
    room->joinOrCreate("match", OnlineValue::map({{"buildKey", "k"}}));
    // Without this wait the room could be destroyed before its lookup began, and the timing below
    // would prove nothing.
    ASSERT_TRUE(waitForStall(before + 1));
    const auto start = Clock::now();
    room.reset();
    EXPECT_LT(Clock::now() - start, kHangBound);
}

}  // namespace
}  // namespace ts
