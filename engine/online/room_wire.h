#pragma once
// The room server's frames: the first byte names the kind, msgpack carries the rest. Pure
// functions, so the network thread and the tests share one reading of the wire.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/online_room.h"

namespace ts::wire {

using Bytes = std::vector<std::uint8_t>;

/// The leading byte of a frame.
enum class Code : std::uint8_t {
    JoinRoom = 10,
    Error = 11,
    LeaveRoom = 12,
    RoomData = 13,
    RoomState = 14,
    RoomStatePatch = 15,
    Ping = 18,
};

/// `value` as msgpack.
Bytes encodeValue(const OnlineValue& value);
/// The msgpack value at `offset` of `data`, moving `offset` past it; nullopt when the bytes
/// are no msgpack, nest too deep, or hold a map key that is no text or number.
std::optional<OnlineValue> decodeValue(const Bytes& data, std::size_t& offset);

/// A single-byte frame (the join acknowledgement, a leave, a ping).
Bytes codeFrame(Code code);
/// A room message: its type as a msgpack text, then its body.
Bytes roomDataFrame(std::string_view type, const OnlineValue& body);

/// A frame from the server, read.
struct ServerFrame {
    Code code = Code::Ping;
    std::string token;       ///< JoinRoom: the reconnection token.
    std::string serializer;  ///< JoinRoom: the state serializer's name.
    std::string type;        ///< RoomData: the message type (a number type as its digits).
    OnlineValue body;        ///< RoomData: the message (nil when the frame ends after the type).
    int errorCode = 0;       ///< Error.
    std::string errorText;   ///< Error.
};

/// `frame` read; nullopt when it is empty, cut short or malformed. State frames come back
/// with their code alone: this client keeps no room state.
std::optional<ServerFrame> readServerFrame(const Bytes& frame);

}  // namespace ts::wire
