// Two clients meet through the real room server (scripts/server.sh): one creates a private
// room, the other joins it by its code, and a shot goes from one to both.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "platform/online_room.h"
#include "tests/engine/online/room_server_process.h"
#include "tests/engine/online/tcp_relay.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls `room` until a message of `type` arrives (or 10 s pass).
std::optional<RoomEvent> awaitMessage(OnlineRoom& room, const std::string& type) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        while (auto event = room.poll()) {
            if (event->kind == RoomEventKind::Message && event->type == type) return event;
            if (event->kind == RoomEventKind::Closed) return std::nullopt;
        }
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

// The real server, started for each test; skipped where it cannot run.
class RoomServerIntegration : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path root = serverRoot();
        const fs::path script = root / "scripts/server.sh";
        if (!fs::exists(script))
            GTEST_SKIP() << "no room server in " << root << " (scripts/server.sh)";
        if (!nodeInstalled(root))
            GTEST_SKIP() << "Node 22 is not installed: run scripts/server-deps.sh to test against "
                            "the room server";
        server_ = std::make_unique<RoomServerProcess>(script);
        port_ = server_->waitForPort(60s);
        ASSERT_NE(port_, 0) << "the room server did not say it was listening";
    }

    std::string url(int port) const { return "ws://127.0.0.1:" + std::to_string(port); }

    // `host` creates a private room, `guest` joins it by its code; both wait for the first turn.
    void meet(OnlineRoom& host, OnlineRoom& guest) {
        host.create("match", OnlineValue::map(
                                 {{"buildKey", "itest-1"}, {"name", "Ann"}, {"private", true}}));
        const auto welcome = awaitMessage(host, "welcome");
        ASSERT_TRUE(welcome);
        const OnlineValue* code = welcome->body.find("code");
        ASSERT_TRUE(code && code->kind() == OnlineValue::Kind::Text);
        EXPECT_EQ(code->text(), host.roomId()) << "a private room's id is its code";
        EXPECT_EQ(welcome->body.find("seat")->integer(), 1);
        guest.joinById(code->text(), OnlineValue::map({{"buildKey", "itest-1"}, {"name", "Bob"}}));
        const auto guestWelcome = awaitMessage(guest, "welcome");
        ASSERT_TRUE(guestWelcome);
        EXPECT_EQ(guestWelcome->body.find("seat")->integer(), 2);
        ASSERT_TRUE(awaitMessage(host, "turn"));
        ASSERT_TRUE(awaitMessage(guest, "turn"));
    }

    // Seat 1 shoots; both sides get the shot back from the server.
    static void shootAndSeeItRelayed(OnlineRoom& shooter, OnlineRoom& other) {
        const OnlineValue shot = OnlineValue::map({{"turn", 1},
                                                   {"x", 0.125},
                                                   {"dirX", 0.0},
                                                   {"dirY", 1.0},
                                                   {"dirZ", 0.0},
                                                   {"pull", 0.5},
                                                   {"force", 15.0}});
        ASSERT_TRUE(shooter.send("shot", shot));
        for (OnlineRoom* side : {&shooter, &other}) {
            const auto relayed = awaitMessage(*side, "shot");
            ASSERT_TRUE(relayed);
            EXPECT_EQ(relayed->body.find("seat")->integer(), 1);
            EXPECT_EQ(relayed->body.find("x")->number(), 0.125);
            EXPECT_EQ(relayed->body.find("pull")->number(), 0.5);
        }
    }

    std::unique_ptr<RoomServerProcess> server_;
    int port_ = 0;
};

TEST_F(RoomServerIntegration, TwoClientsMeetByCodeAndBothGetTheShot) {
    OnlineRoom host(url(port_));
    OnlineRoom guest(url(port_));
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    shootAndSeeItRelayed(host, guest);
}

// The host's network goes away mid-match: the server pauses the match, the client takes its
// seat up again with the token, and the match goes on.
TEST_F(RoomServerIntegration, ADroppedSeatIsTakenUpAgainWithTheToken) {
    testing::TcpRelay relay(static_cast<unsigned short>(port_));
    OnlineRoom host(url(relay.port()));
    OnlineRoom guest(url(port_));
    ASSERT_NO_FATAL_FAILURE(meet(host, guest));
    relay.cutAll();
    const auto paused = awaitMessage(guest, "paused");
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->body.find("seat")->integer(), 1);
    ASSERT_TRUE(awaitMessage(host, "state"))
        << "the server tells a returning seat where the match stands";
    ASSERT_TRUE(awaitMessage(guest, "resumed"));
    EXPECT_EQ(host.status(), RoomStatus::Joined);
    shootAndSeeItRelayed(host, guest);
}

}  // namespace
}  // namespace ts
