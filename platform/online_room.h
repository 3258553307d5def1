#pragma once
// A seat in a room on a room server, for a match against a person on another machine.
//
//   ts::OnlineRoom room("ws://127.0.0.1:2567");
//   room.joinOrCreate("match", ts::OnlineValue::map({{"buildKey", key}, {"name", name}}));
//   ...every frame:
//   while (auto event = room.poll()) {
//       if (event->kind == ts::RoomEventKind::Message && event->type == "turn") ...
//   }
//   room.send("shot", ts::OnlineValue::map({{"turn", 3}, {"x", 0.25}}));
//
// Every call returns at once: the connection runs on a network thread of its own, and what it
// learns waits in a bounded queue until the main thread polls. A dropped connection is taken
// up again with the room's reconnection token (Reconnecting, then Reconnected or Closed).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

/// A plain value carried by a room message: nil, a boolean, an integer, a number, a text,
/// bytes, a list, or a map with text keys (in the order they came).
class OnlineValue {
  public:
    enum class Kind { Nil, Bool, Int, Float, Text, Bytes, List, Map };

    OnlineValue() = default;
    OnlineValue(bool b) : kind_(Kind::Bool), int_(b ? 1 : 0) {}
    OnlineValue(int i) : kind_(Kind::Int), int_(i) {}
    OnlineValue(std::int64_t i) : kind_(Kind::Int), int_(i) {}
    OnlineValue(double d) : kind_(Kind::Float), float_(d) {}
    OnlineValue(const char* text) : kind_(Kind::Text), text_(text) {}
    OnlineValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}

    static OnlineValue bytes(std::vector<std::uint8_t> data);
    static OnlineValue list(std::vector<OnlineValue> items);
    static OnlineValue map(std::initializer_list<std::pair<std::string, OnlineValue>> fields);

    Kind kind() const { return kind_; }
    bool isNil() const { return kind_ == Kind::Nil; }
    /// True for Int and Float alike.
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }

    bool boolean() const { return kind_ == Kind::Bool && int_ != 0; }
    /// The integer; a Float is truncated; 0 for anything else.
    std::int64_t integer() const;
    /// The number (Int or Float); 0 for anything else.
    double number() const;
    /// The text; empty for anything else.
    const std::string& text() const { return text_; }
    const std::vector<std::uint8_t>& data() const { return bytes_; }
    /// A list's items, or a map's values.
    const std::vector<OnlineValue>& items() const { return items_; }
    /// A map's keys, one for each of items().
    const std::vector<std::string>& keys() const { return keys_; }

    /// The map's value under `key`; nullptr when absent or when this is no map.
    const OnlineValue* find(std::string_view key) const;
    /// Adds (or replaces) `key` in a map; a nil value becomes an empty map first.
    void set(std::string key, OnlineValue value);
    /// Appends to a list; a nil value becomes an empty list first.
    void append(OnlineValue value);

    friend bool operator==(const OnlineValue&, const OnlineValue&) = default;

  private:
    Kind kind_ = Kind::Nil;
    std::int64_t int_ = 0;
    double float_ = 0.0;
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::vector<OnlineValue> items_;
    std::vector<std::string> keys_;
};

/// What the connection reports, in the order it happened.
enum class RoomEventKind {
    SeatReserved,  ///< The server gave a seat: roomId and sessionId are known.
    Joined,        ///< The room took the seat: messages flow (`text`: the reconnection token).
    Message,       ///< A message from the room: `type` and `body`.
    Left,          ///< The room closed the seat for good (`code` is the close code).
    Error,         ///< A refusal or a failure: `code` and `text`. Closed follows when it was fatal.
    Reconnecting,  ///< The connection dropped (`text`: how); the seat is being taken up again.
    Reconnected,   ///< The seat is back; messages flow again (`text`: the new token).
    Closed,        ///< Nothing more will come; `text` says why.
};

struct RoomEvent {
    RoomEventKind kind = RoomEventKind::Closed;
    std::string type;  ///< Message: the message type.
    OnlineValue body;  ///< Message: what it carried (nil when nothing).
    int code = 0;      ///< Error: the server's or HTTP code, or 0; Left: the close code.
    std::string text;  ///< Error, Reconnecting and Closed: a short reason for the log.
};

/// Bounds of one room connection. A value out of reason is taken at the nearer sane bound.
struct OnlineLimits {
    int connectTimeoutMs = 5000;    ///< Name lookup, TCP connect and TLS handshake.
    int handshakeTimeoutMs = 5000;  ///< The HTTP answer, the WebSocket upgrade, the room's welcome.
    int silenceTimeoutMs = 10000;  ///< A joined connection that hears nothing this long is dropped.
    std::size_t maxFrameBytes = 64 * 1024;  ///< A longer incoming frame drops the connection.
    std::size_t maxQueuedEvents = 256;      ///< Reading pauses while this many wait for poll().
    std::size_t maxQueuedSends = 64;        ///< send() refuses beyond this many unsent messages.
    int reconnectWindowMs = 30000;  ///< How long a dropped seat is tried again before Closed.
    int reconnectDelayMs = 500;     ///< The pause between two tries.
    std::string caFile;             ///< Extra certificate authority (PEM) for wss; empty: system's.
};

/// Where the connection stands, as the main thread last saw it.
enum class RoomStatus { Idle, Joining, Joined, Reconnecting, Closed };

class OnlineRoom {
  public:
    /// A client of the room server at `serverUrl` (ws://host:port or wss://host:port, with an
    /// optional path prefix). Nothing is sent before one of the join calls.
    explicit OnlineRoom(std::string serverUrl, OnlineLimits limits = {});
    /// Leaves without a goodbye and stops the network thread; returns within a short bound
    /// however the server behaves.
    ~OnlineRoom();
    OnlineRoom(const OnlineRoom&) = delete;
    OnlineRoom& operator=(const OnlineRoom&) = delete;

    /// Joins a room called `roomName` that matches `options`, or creates one.
    void joinOrCreate(std::string roomName, OnlineValue options);
    /// Creates a room called `roomName` (a private one when the server reads so in `options`).
    void create(std::string roomName, OnlineValue options);
    /// Joins the room with id (or code) `roomId`.
    void joinById(std::string roomId, OnlineValue options);
    /// Queues a message to the room; false when not joined (messages queued while the seat is
    /// being taken up again go out after it) or when the send queue is full.
    bool send(std::string type, OnlineValue body);
    /// Leaves the room by consent; Left or Closed follows.
    void leave();
    /// Takes a closed seat up again with the last reconnection token; false when there is none.
    bool reconnect();

    /// The next event, or nullopt when none waits. Never waits itself.
    std::optional<RoomEvent> poll();
    RoomStatus status() const { return status_; }
    /// The room and the seat, once SeatReserved has been polled.
    const std::string& roomId() const { return roomId_; }
    const std::string& sessionId() const { return sessionId_; }

  private:
    struct Shared;

    void startJoin(std::string method, std::string target, OnlineValue options);

    std::shared_ptr<Shared> shared_;
    RoomStatus status_ = RoomStatus::Idle;
    std::string roomId_;
    std::string sessionId_;
    std::string token_;
};

}  // namespace ts
