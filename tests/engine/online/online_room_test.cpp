// The room client against a loopback server with faults: what it reports, in what order.

#include "platform/online_room.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/online/fake_room_server.h"

namespace ts {
namespace {

using namespace std::chrono_literals;
using testing::FakeRoomServer;

// Short timeouts let each failure show up well within the 10 s that pollUntil waits. The window is
// 60 times the retry delay, so a seat that can be taken up again gets many chances before the room
// gives up.
OnlineLimits quickLimits() {
    OnlineLimits limits;
    limits.connectTimeoutMs = 400;
    limits.handshakeTimeoutMs = 400;
    limits.reconnectDelayMs = 50;
    limits.reconnectWindowMs = 3000;
    return limits;
}

// Polls until an event of `kind` arrives (or 10 s pass); every event seen on the way.
std::vector<RoomEvent> pollUntil(OnlineRoom& room, RoomEventKind kind) {
    // The return comes at the first match, and later events stay in the room's queue for the next
    // call. Tests rely on this when they wait for one kind after another, such as Reconnected and
    // then Message. On a timeout the test is marked as failed but goes on, with whatever was seen.
    std::vector<RoomEvent> seen;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        while (auto event = room.poll()) {
            seen.push_back(*event);
            if (event->kind == kind) return seen;
        }
        std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "no event of kind " << static_cast<int>(kind);
    return seen;
}

bool saw(const std::vector<RoomEvent>& events, RoomEventKind kind) {
    return std::any_of(events.begin(), events.end(),
                       [kind](const RoomEvent& e) { return e.kind == kind; });
}

OnlineValue joinOptions() {
    return OnlineValue::map({{"buildKey", "test-build"}, {"name", "Ann"}});
}

// The constructor returns only once the Joined event has come or pollUntil has given up, so a test
// can start from a seat in the room. The event that ended the wait is the last one in `joined`.
// Tests declare the server first, so it is destroyed after the room that talks to it.
struct JoinedRoom {
    explicit JoinedRoom(FakeRoomServer& server, OnlineLimits limits = quickLimits())
        : room(server.url(), limits) {
        room.create("match", joinOptions());
        joined = pollUntil(room, RoomEventKind::Joined);
    }
    OnlineRoom room;
    std::vector<RoomEvent> joined;
};

TEST(OnlineRoom, JoinsAndExchangesAMessage) {
    FakeRoomServer server;
    JoinedRoom seat(server);
    ASSERT_TRUE(saw(seat.joined, RoomEventKind::SeatReserved));
    EXPECT_EQ(seat.room.roomId(), "ROOM1");
    EXPECT_EQ(seat.room.status(), RoomStatus::Joined);
    // The Joined event carries the token in its text.
    EXPECT_FALSE(seat.joined.back().text.empty()) << "the reconnection token";

    // One value of each sort goes out: whole number, fraction, text, raw bytes, and a list with
    // nil, a bool and a negative number. The server's reply must compare equal as a whole, so a
    // type changed on either way shows up. 0.25 has an exact binary form, so rounding plays no
    // part.
    const OnlineValue shot =
        OnlineValue::map({{"turn", 3},
                          {"x", 0.25},
                          {"tag", "a"},
                          {"raw", OnlineValue::bytes({1, 2, 255})},
                          {"list", OnlineValue::list({OnlineValue(), true, -7})}});
    ASSERT_TRUE(seat.room.send("shot", shot));
    const auto events = pollUntil(seat.room, RoomEventKind::Message);
    EXPECT_EQ(events.back().type, "shot");
    EXPECT_EQ(events.back().body, shot);
    EXPECT_EQ(server.joinAcks(), 1);
}

TEST(OnlineRoom, FailedJoinsEndClosedWithAReason) {
    // `code` is what the Error event must carry: 522 when the server refuses the seat, and 0 in
    // the two cases where no answer comes from it.
    struct Case {
        const char* name;
        bool silent;
        bool refuseSeat;
        bool closedPort;
        int code;
    };
    for (const Case& c : {Case{"refused connection", false, false, true, 0},
                          Case{"server that never answers", true, false, false, 0},
                          Case{"seat refused", false, true, false, 522}}) {
        SCOPED_TRACE(c.name);
        std::string url;
        FakeRoomServer server;
        server.setSilent(c.silent);
        server.setRefuseSeat(c.refuseSeat);
        // The URL is read while the server still runs. Stopping it afterwards leaves an address
        // that was valid a moment ago but where nobody listens.
        url = server.url();
        if (c.closedPort) server.stop();
        OnlineRoom room(url, quickLimits());
        room.joinOrCreate("match", joinOptions());
        // Events are collected up to Closed, so an Error found among them was reported before the
        // room closed.
        const auto events = pollUntil(room, RoomEventKind::Closed);
        EXPECT_FALSE(saw(events, RoomEventKind::Joined));
        ASSERT_TRUE(saw(events, RoomEventKind::Error));
        const auto error = std::find_if(events.begin(), events.end(), [](const RoomEvent& e) {
            return e.kind == RoomEventKind::Error;
        });
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(error->text.empty());
        EXPECT_EQ(room.status(), RoomStatus::Closed);
        EXPECT_FALSE(room.send("shot", OnlineValue())) << "nothing is sent to a closed seat";
    }
}

TEST(OnlineRoom, BadServerUrlIsReportedNotThrown) {
    // In turn: no text at all, a foreign scheme, no host, a port above 65535, and a space in the
    // host. The constructor accepts each of them, and the complaint arrives through poll() after
    // the join is asked for.
    for (const char* url : {"", "ftp://host:1", "ws://", "ws://host:99999", "ws://a b:1"}) {
        SCOPED_TRACE(url);
        OnlineRoom room(url);
        room.joinOrCreate("match", joinOptions());
        const auto events = pollUntil(room, RoomEventKind::Closed);
        EXPECT_TRUE(saw(events, RoomEventKind::Error));
    }
}

// A connection lost mid-match is taken up again with the token, and messages go on, also one
// sent while the seat was away.
TEST(OnlineRoom, FaultsMidMatchAreTakenUpWithTheToken) {
    // Each name is sent as a message type and makes the fake server misbehave in that way. Whether
    // the line is cut or the data is bad, the client must answer with Reconnecting and not give up
    // the seat.
    for (const char* fault : {"drop", "malformed", "oversized"}) {
        SCOPED_TRACE(fault);
        FakeRoomServer server;
        JoinedRoom seat(server);
        ASSERT_TRUE(seat.room.send(fault, OnlineValue()));
        const auto dropped = pollUntil(seat.room, RoomEventKind::Reconnecting);
        EXPECT_FALSE(dropped.back().text.empty());
        // send() returns true although the connection is gone: the message is held and goes out
        // once the seat is back.
        EXPECT_TRUE(seat.room.send("queued", OnlineValue(1)));
        pollUntil(seat.room, RoomEventKind::Reconnected);
        EXPECT_EQ(server.reconnectsAccepted(), 1);
        const auto after = pollUntil(seat.room, RoomEventKind::Message);
        // The first message after the return must be the one held back, which shows that it was
        // neither lost nor overtaken.
        EXPECT_EQ(after.back().type, "queued");
        EXPECT_EQ(seat.room.status(), RoomStatus::Joined);
    }
}

TEST(OnlineRoom, AReconnectTheServerRefusesEndsClosedAndCanBeAskedAgain) {
    FakeRoomServer server;
    JoinedRoom seat(server);
    // The refusal has to be set before the drop. With a retry delay of only 50 ms, the client
    // could otherwise have its seat back before the server began to refuse.
    server.setRefuseSeat(true);
    ASSERT_TRUE(seat.room.send("drop", OnlineValue()));
    const auto events = pollUntil(seat.room, RoomEventKind::Closed);
    EXPECT_TRUE(saw(events, RoomEventKind::Reconnecting));
    EXPECT_FALSE(saw(events, RoomEventKind::Reconnected));
    EXPECT_TRUE(saw(events, RoomEventKind::Error));

    // Asked again once the server takes seats, the same token brings the seat back.
    server.setRefuseSeat(false);
    // Closed is not final here, because the seat was lost and not given up. After a leave or a
    // close on purpose the same call returns false.
    ASSERT_TRUE(seat.room.reconnect());
    pollUntil(seat.room, RoomEventKind::Reconnected);
    // Only the successful return counts, not the refused attempt before it.
    EXPECT_EQ(server.reconnectsAccepted(), 1);
    ASSERT_TRUE(seat.room.send("echo", OnlineValue("back")));
    EXPECT_EQ(pollUntil(seat.room, RoomEventKind::Message).back().body.text(), "back");
}

TEST(OnlineRoom, AServerThatStaysAwayEndsTheSeatAfterTheWindow) {
    auto server = std::make_unique<FakeRoomServer>();
    OnlineLimits limits = quickLimits();
    // With 50 ms between attempts, 300 ms leaves time for a few of them, and the room still closes
    // long before pollUntil gives up.
    limits.reconnectWindowMs = 300;
    JoinedRoom seat(*server, limits);
    server->stop();
    const auto events = pollUntil(seat.room, RoomEventKind::Closed);
    EXPECT_TRUE(saw(events, RoomEventKind::Reconnecting));
    EXPECT_FALSE(saw(events, RoomEventKind::Reconnected));
    EXPECT_EQ(seat.room.status(), RoomStatus::Closed);
}

// A seat ended on purpose, by either side, is not taken up again.
TEST(OnlineRoom, LeavingAndClosesOnPurposeEndWithLeft) {
    struct Case {
        const char* message;  // what the client sends; nullptr: it leaves
        int closeCode;
    };
    // Leaving and a room closed by the server both end with 4000, while a client that floods is
    // put out with 4002. In all three cases Left must come before Closed, with no Reconnecting on
    // the way.
    for (const Case& c : {Case{nullptr, 4000}, Case{"closeRoom", 4000}, Case{"flood", 4002}}) {
        SCOPED_TRACE(c.message ? c.message : "leave");
        FakeRoomServer server;
        JoinedRoom seat(server);
        if (c.message) {
            ASSERT_TRUE(seat.room.send(c.message, OnlineValue()));
        } else {
            seat.room.leave();
        }
        const auto events = pollUntil(seat.room, RoomEventKind::Closed);
        const auto left = std::find_if(events.begin(), events.end(), [](const RoomEvent& e) {
            return e.kind == RoomEventKind::Left;
        });
        // This must be an ASSERT, as the iterator is dereferenced on the next line.
        ASSERT_NE(left, events.end());
        EXPECT_EQ(left->code, c.closeCode);
        EXPECT_FALSE(saw(events, RoomEventKind::Reconnecting));
        EXPECT_FALSE(seat.room.reconnect()) << "a seat ended on purpose is not taken up again";
    }
}

// A message sent as the seat closed, before the main thread heard of it, goes nowhere: not to
// the next room, and it holds no place in the send queue.
TEST(OnlineRoom, AMessageSentAsTheSeatClosesIsDropped) {
    FakeRoomServer server;
    OnlineLimits limits = quickLimits();
    // With room for a single message, a leftover "late" would take the only place and "fresh"
    // could not be queued.
    limits.maxQueuedSends = 1;
    JoinedRoom seat(server, limits);
    ASSERT_TRUE(seat.room.send("flood", OnlineValue()));
    // The room's closing reaches this thread through poll(). As nobody polls during the sleep, the
    // seat still looks joined here, and so the send of "late" below is accepted.
    std::this_thread::sleep_for(300ms);  // the close is taken while nobody polls
    ASSERT_TRUE(seat.room.send("late", OnlineValue()));
    pollUntil(seat.room, RoomEventKind::Closed);
    seat.room.create("match", joinOptions());
    pollUntil(seat.room, RoomEventKind::Joined);
    ASSERT_TRUE(seat.room.send("fresh", OnlineValue()));
    pollUntil(seat.room, RoomEventKind::Message);
    // The exact list proves both points: "late" never reached the server, not even through the
    // second room, and "fresh" was not held up by it.
    EXPECT_EQ(server.received(), (std::vector<std::string>{"flood", "fresh"}));
}

TEST(OnlineRoom, AFullEventQueuePausesReadingAndLosesNothing) {
    FakeRoomServer server;
    OnlineLimits limits = quickLimits();
    // Thirty replies meet a queue of four. The pause after sending lets them pile up while nobody
    // polls, so the client has to stop reading until the loop below makes room.
    limits.maxQueuedEvents = 4;
    JoinedRoom seat(server, limits);
    constexpr int kMessages = 30;
    for (int i = 0; i < kMessages; ++i) ASSERT_TRUE(seat.room.send("echo", OnlineValue(i)));
    std::this_thread::sleep_for(100ms);
    std::vector<std::int64_t> got;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (got.size() < kMessages && std::chrono::steady_clock::now() < end) {
        while (auto event = seat.room.poll())
            if (event->kind == RoomEventKind::Message) got.push_back(event->body.integer());
        std::this_thread::sleep_for(1ms);
    }
    // The loop below indexes up to kMessages, so a shorter list must end the test here.
    ASSERT_EQ(got.size(), std::size_t(kMessages));
    // Each payload is its own sequence number, so this catches a lost, doubled or reordered
    // message.
    for (int i = 0; i < kMessages; ++i) EXPECT_EQ(got[i], i);
}

}  // namespace
}  // namespace ts
