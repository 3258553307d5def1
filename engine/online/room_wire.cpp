/*
 * Turns OnlineValue trees into msgpack bytes and reads the server's frames back into ServerFrame.
 * readServerFrame looks at the first byte and picks a reader for that kind, which walks the
 * remaining bytes with an offset that starts at 1. The msgpack parts go through decodeValue, which
 * moves the offset only on success, and convert copies the result so that nothing points back into
 * the frame. Malformed input comes back as nullopt, and no state is kept between calls.
 */
#include "engine/online/room_wire.h"

#include <algorithm>
#include <limits>
#include <msgpack.hpp>

namespace ts::wire {
namespace {

// What a room message may hold at most: far above any real message, low enough that a hostile
// frame cannot make the decoder allocate or recurse without bound.
constexpr std::size_t kMaxItems = 4096;
constexpr std::size_t kMaxDepth = 16;

// Writes depth first: a list or map sends its count, then each child through a recursive call. The
// count must match what follows, because msgpack has no end mark and a reader would take later
// bytes for missing children.
void pack(msgpack::packer<msgpack::sbuffer>& out, const OnlineValue& value) {
    switch (value.kind()) {
        case OnlineValue::Kind::Nil:
            out.pack_nil();
            break;
        case OnlineValue::Kind::Bool:
            value.boolean() ? out.pack_true() : out.pack_false();
            break;
        case OnlineValue::Kind::Int:
            // The packer picks the shortest form that holds the value: 5 takes one byte, 300 takes
            // three.
            out.pack_int64(value.integer());
            break;
        case OnlineValue::Kind::Float:
            out.pack_double(value.number());
            break;
        case OnlineValue::Kind::Text:
            out.pack_str(static_cast<std::uint32_t>(value.text().size()));
            out.pack_str_body(value.text().data(), static_cast<std::uint32_t>(value.text().size()));
            break;
        case OnlineValue::Kind::Bytes:
            out.pack_bin(static_cast<std::uint32_t>(value.data().size()));
            out.pack_bin_body(reinterpret_cast<const char*>(value.data().data()),
                              static_cast<std::uint32_t>(value.data().size()));
            break;
        case OnlineValue::Kind::List:
            out.pack_array(static_cast<std::uint32_t>(value.items().size()));
            for (const OnlineValue& item : value.items()) pack(out, item);
            break;
        case OnlineValue::Kind::Map:
            out.pack_map(static_cast<std::uint32_t>(value.items().size()));
            // keys() and items() run in parallel, so index i of one belongs to index i of the
            // other.
            for (std::size_t i = 0; i < value.items().size(); ++i) {
                pack(out, OnlineValue(value.keys()[i]));
                pack(out, value.items()[i]);
            }
            break;
    }
}

// Integer keys become their digits, so the integer 7 and the text "7" give the same key. Other key
// types give nullopt, and convert then refuses the whole map.
std::optional<std::string> keyText(const msgpack::object& key) {
    switch (key.type) {
        case msgpack::type::STR:
            return std::string(key.via.str.ptr, key.via.str.size);
        case msgpack::type::POSITIVE_INTEGER:
            return std::to_string(key.via.u64);
        case msgpack::type::NEGATIVE_INTEGER:
            return std::to_string(key.via.i64);
        default:
            return std::nullopt;
    }
}

// One bad element anywhere makes the whole tree nullopt, since each level passes the failure up.
// The recursion is bounded because decodeValue applies its depth limit before an object gets here.
std::optional<OnlineValue> convert(const msgpack::object& object) {
    switch (object.type) {
        case msgpack::type::NIL:
            return OnlineValue();
        case msgpack::type::BOOLEAN:
            return OnlineValue(object.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            // Integers above 9223372036854775807 do not fit the signed type, so they become
            // doubles and may lose low digits: 9223372036854775809 comes out as
            // 9223372036854775808.
            if (object.via.u64 >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return OnlineValue(static_cast<double>(object.via.u64));
            return OnlineValue(static_cast<std::int64_t>(object.via.u64));
        case msgpack::type::NEGATIVE_INTEGER:
            return OnlineValue(object.via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // msgpack widens a 32-bit float into f64 as well, so one read serves both types.
            return OnlineValue(object.via.f64);
        case msgpack::type::STR:
            return OnlineValue(std::string(object.via.str.ptr, object.via.str.size));
        case msgpack::type::BIN: {
            const auto* begin = reinterpret_cast<const std::uint8_t*>(object.via.bin.ptr);
            return OnlineValue::bytes(
                std::vector<std::uint8_t>(begin, begin + object.via.bin.size));
        }
        case msgpack::type::ARRAY: {
            std::vector<OnlineValue> items;
            // The count has already passed kMaxItems, so this reserves at most 4096 places.
            items.reserve(object.via.array.size);
            for (std::uint32_t i = 0; i < object.via.array.size; ++i) {
                auto item = convert(object.via.array.ptr[i]);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            return OnlineValue::list(std::move(items));
        }
        case msgpack::type::MAP: {
            OnlineValue map = OnlineValue::map({});
            for (std::uint32_t i = 0; i < object.via.map.size; ++i) {
                auto key = keyText(object.via.map.ptr[i].key);
                auto value = convert(object.via.map.ptr[i].val);
                if (!key || !value) return std::nullopt;
                map.set(std::move(*key), std::move(*value));
            }
            return map;
        }
        default:
            return std::nullopt;  // extension types carry nothing a room message needs
    }
}

// A value of the wrong kind still moves offset, because decodeValue has accepted it by then; the
// caller gives up on the frame.
std::optional<double> readNumber(const Bytes& data, std::size_t& offset) {
    auto value = decodeValue(data, offset);
    if (!value || !value->isNumber()) return std::nullopt;
    return value->number();
}

std::optional<std::string> readText(const Bytes& data, std::size_t& offset) {
    auto value = decodeValue(data, offset);
    if (!value || value->kind() != OnlineValue::Kind::Text) return std::nullopt;
    return value->text();
}

// A length byte and that many bytes of text, as the join frame carries its names.
std::optional<std::string> readShortText(const Bytes& data, std::size_t& offset) {
    if (offset >= data.size()) return std::nullopt;
    std::size_t length = data[offset++];
    // Compared by subtraction, which cannot wrap since offset is at most data.size() here. With 4
    // bytes left a length of 5 fails; a length of 0 gives an empty text.
    if (data.size() - offset < length) return std::nullopt;
    std::string text(data.begin() + static_cast<std::ptrdiff_t>(offset),
                     data.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
    return text;
}

// The token comes first, then the serializer's name. The bytes 10, 3, 'a', 'b', 'c', 2, 'f', 'n'
// give "abc" and "fn", with offset going 1, 5, 8.
std::optional<ServerFrame> readJoin(const Bytes& frame, ServerFrame out) {
    std::size_t offset = 1;
    auto token = readShortText(frame, offset);
    auto serializer = token ? readShortText(frame, offset) : std::nullopt;
    if (!serializer) return std::nullopt;
    // Sections after the names (state reflection, input options) mean nothing to this client.
    out.token = std::move(*token);
    out.serializer = std::move(*serializer);
    return out;
}

std::optional<ServerFrame> readData(const Bytes& frame, ServerFrame out) {
    std::size_t offset = 1;
    auto type = decodeValue(frame, offset);
    if (!type) return std::nullopt;
    if (type->kind() == OnlineValue::Kind::Text) {
        out.type = type->text();
    } else if (type->kind() == OnlineValue::Kind::Int) {
        out.type = std::to_string(type->integer());
    } else {
        return std::nullopt;
    }
    if (offset < frame.size()) {
        auto body = decodeValue(frame, offset);
        // A body is optional, but one that is present must end exactly where the frame ends;
        // left-over bytes make the frame malformed.
        if (!body || offset != frame.size()) return std::nullopt;
        out.body = std::move(*body);
    }
    return out;
}

}  // namespace

Bytes encodeValue(const OnlineValue& value) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> out(buffer);
    pack(out, value);
    const auto* begin = reinterpret_cast<const std::uint8_t*>(buffer.data());
    return Bytes(begin, begin + buffer.size());
}

std::optional<OnlineValue> decodeValue(const Bytes& data, std::size_t& offset) {
    if (offset >= data.size()) return std::nullopt;
    // No text or binary can be longer than the data it sits in, so data.size() is their limit,
    // while arrays, maps and nesting get the fixed ones.
    const msgpack::unpack_limit limits(kMaxItems, kMaxItems, data.size(), data.size(), data.size(),
                                       kMaxDepth);
    try {
        // Works on a copy, so a failed parse or conversion leaves the caller's position where it
        // was.
        std::size_t at = offset;
        msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(data.data()),
                                                        data.size(), at, nullptr, nullptr, limits);
        // The handle owns the memory that the object points into, so convert has to copy
        // everything before it goes out of scope.
        auto value = convert(handle.get());
        if (value) offset = at;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;  // cut short, malformed, or past the limits
    }
}

Bytes codeFrame(Code code) {
    return Bytes{static_cast<std::uint8_t>(code)};
}

// The type goes out as text even when it consists of digits. Type "hi" with a nil body gives five
// bytes: 13, 0xA2, 'h', 'i', 0xC0.
Bytes roomDataFrame(std::string_view type, const OnlineValue& body) {
    Bytes frame = codeFrame(Code::RoomData);
    Bytes typeBytes = encodeValue(OnlineValue(std::string(type)));
    Bytes bodyBytes = encodeValue(body);
    frame.insert(frame.end(), typeBytes.begin(), typeBytes.end());
    frame.insert(frame.end(), bodyBytes.begin(), bodyBytes.end());
    return frame;
}

std::optional<ServerFrame> readServerFrame(const Bytes& frame) {
    if (frame.empty()) return std::nullopt;
    ServerFrame out;
    // The top bits of the code byte are modifiers that this client never asks for.
    const std::uint8_t code = frame[0] & 0x1f;
    // The five bits kept can also give a number without an enumerator, such as 20; the switch then
    // matches nothing and the frame returns with its code alone.
    out.code = static_cast<Code>(code);
    switch (out.code) {
        case Code::JoinRoom:
            return readJoin(frame, std::move(out));
        case Code::RoomData:
            return readData(frame, std::move(out));
        case Code::Error: {
            std::size_t offset = 1;
            auto number = readNumber(frame, offset);
            auto text = number ? readText(frame, offset) : std::nullopt;
            if (!text) return std::nullopt;
            // Clamped while still a double, because converting one outside the range of int is
            // undefined: 5e12 becomes 1000000000.
            out.errorCode = static_cast<int>(std::clamp(*number, -1e9, 1e9));
            out.errorText = std::move(*text);
            return out;
        }
        case Code::LeaveRoom:
        case Code::RoomState:
        case Code::RoomStatePatch:
        case Code::Ping:
            return out;
    }
    return out;  // a kind this client never asked for: the caller passes over it
}

}  // namespace ts::wire
