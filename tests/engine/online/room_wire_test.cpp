// The room frames and msgpack values as the network thread reads and writes them.

#include "engine/online/room_wire.h"

#include <gtest/gtest.h>

#include "engine/online/server_address.h"

namespace ts {
namespace {

TEST(RoomWire, ValuesSurviveTheRoundTrip) {
    // Several values sit where the encoding changes size. -1 shifted by 40 bits does not fit in 32
    // bits, 4294967295 is the largest unsigned 32-bit number and would turn into -1 if read as
    // signed, and a text of 300 characters needs a length of more than one byte.
    const std::vector<OnlineValue> values = {
        OnlineValue(),
        OnlineValue(true),
        OnlineValue(std::int64_t{-1} << 40),
        OnlineValue(std::int64_t{4294967295}),
        OnlineValue(0.1f * 3),
        OnlineValue(""),
        OnlineValue(std::string(300, 'n')),
        OnlineValue::bytes({0, 1, 254, 255}),
        OnlineValue::list({1, "two", OnlineValue::list({})}),
        OnlineValue::map(
            {{"seat", 1}, {"players", OnlineValue::list({OnlineValue::map({{"name", "Bo"}})})}}),
    };
    for (const OnlineValue& value : values) {
        const wire::Bytes bytes = wire::encodeValue(value);
        std::size_t offset = 0;
        const auto back = wire::decodeValue(bytes, offset);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
        // The decoder moves the offset past exactly the bytes it used, so a caller can go on
        // reading from there.
        EXPECT_EQ(offset, bytes.size());
    }
}

TEST(RoomWire, HostileBytesAreRefused) {
    // Forty one-item lists around a nil are well-formed msgpack, so only a limit on nesting can
    // refuse them.
    wire::Bytes deep(40, 0x91);  // forty nested one-item lists
    deep.push_back(0xc0);
    const std::vector<wire::Bytes> cases = {
        {},
        {0xc1},                          // never used by msgpack
        {0xa5, 'a', 'b'},                // a text cut short
        {0xdd, 0xff, 0xff, 0xff, 0xff},  // a list that claims four billion items
        {0x81, 0xc0, 0x01},              // a map key that is nil
        deep,
    };
    for (const wire::Bytes& bytes : cases) {
        std::size_t offset = 0;
        EXPECT_FALSE(wire::decodeValue(bytes, offset));
        // A refused value leaves the offset where it was, even if some bytes were already read.
        EXPECT_EQ(offset, 0u);
    }
}

TEST(RoomWire, ServerFramesAreRead) {
    // The join frame: token, serializer, state length, then a section this client skips.
    wire::Bytes join = {10, 3, 't', 'o', 'k', 4, 'n', 'o', 'n', 'e', 0, 1, 2, 0xaa, 0xbb};
    auto frame = wire::readServerFrame(join);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, wire::Code::JoinRoom);
    EXPECT_EQ(frame->token, "tok");
    EXPECT_EQ(frame->serializer, "none");

    // The length byte promises nine characters, but only one follows.
    EXPECT_FALSE(wire::readServerFrame({10, 9, 't'})) << "a token cut short";

    // 0xcd starts a 16-bit number, and 0x0199 is 409. 0xae is a short text of 14 bytes, the length
    // of "build-mismatch".
    wire::Bytes error = {11, 0xcd, 0x01, 0x99, 0xae};  // 409, "build-mismatch"
    for (char c : std::string("build-mismatch")) error.push_back(static_cast<std::uint8_t>(c));
    frame = wire::readServerFrame(error);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->errorCode, 409);
    EXPECT_EQ(frame->errorText, "build-mismatch");

    // A message type may be a number on the wire. It is turned into text, so 7 is reported as "7",
    // and a missing body reads as nil and not as an error.
    frame = wire::readServerFrame({13, 0x07});  // a number type and no body
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, "7");
    EXPECT_TRUE(frame->body.isNil());

    const wire::Bytes data = wire::roomDataFrame("turn", OnlineValue::map({{"turn", 2}}));
    frame = wire::readServerFrame(data);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, "turn");
    EXPECT_EQ(frame->body.find("turn")->integer(), 2);
    // The added byte is a valid msgpack value by itself, the number 1, yet a frame may hold only
    // one body.
    wire::Bytes trailing = data;
    trailing.push_back(0x01);
    EXPECT_FALSE(wire::readServerFrame(trailing)) << "bytes after the body";
}

TEST(ServerAddress, UrlsAreReadOrRefused) {
    struct Case {
        const char* url;
        bool ok;
        bool secure;
        const char* host;
        const char* port;
        const char* prefix;
    };
    // A missing port follows the scheme: 443 for wss and 80 for http. The scheme may be in
    // capitals, the brackets of an IPv6 host are removed, and "/game/" loses its last slash. Port
    // 0, a port with trailing letters, an empty host and a line break in the host are refused.
    for (const Case& c : {
             Case{"ws://127.0.0.1:2567", true, false, "127.0.0.1", "2567", ""},
             Case{"wss://rooms.example.org/game/", true, true, "rooms.example.org", "443", "/game"},
             Case{"WS://[::1]:9", true, false, "::1", "9", ""},
             Case{"http://h", true, false, "h", "80", ""},
             Case{"ftp://h:1", false, false, "", "", ""},
             Case{"ws://h:0", false, false, "", "", ""},
             Case{"ws://h:1x", false, false, "", "", ""},
             Case{"ws://:80", false, false, "", "", ""},
             Case{"ws://h\n:80", false, false, "", "", ""},
         }) {
        SCOPED_TRACE(c.url);
        const auto address = parseServerUrl(c.url);
        ASSERT_EQ(address.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(address->secure, c.secure);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->prefix, c.prefix);
    }
    const auto moved = movedTo(*parseServerUrl("wss://a/x"), "10.0.0.5:2568");
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->secure);
    EXPECT_EQ(moved->host, "10.0.0.5");
    EXPECT_EQ(moved->port, "2568");
    EXPECT_FALSE(movedTo(*parseServerUrl("ws://a"), "no-port"));
    // A space becomes %20 and not a plus sign, and & is escaped so that it cannot split a query.
    EXPECT_EQ(urlEncoded("a b&c"), "a%20b%26c");
}

}  // namespace
}  // namespace ts
