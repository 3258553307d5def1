/*
 * Holds a JSON-like value whose kind decides which fields count: a list uses the items alone, a
 * map pairs each key with the item at the same index. A Nil value turns into a map at its first
 * set or a list at its first append. Asking the wrong kind gives 0 or null, and set or append on
 * it is ignored without an error.
 */
#include "platform/online_room.h"

namespace ts {

OnlineValue OnlineValue::bytes(std::vector<std::uint8_t> data) {
    OnlineValue value;
    value.kind_ = Kind::Bytes;
    value.bytes_ = std::move(data);
    return value;
}

OnlineValue OnlineValue::list(std::vector<OnlineValue> items) {
    OnlineValue value;
    value.kind_ = Kind::List;
    value.items_ = std::move(items);
    return value;
}

OnlineValue OnlineValue::map(std::initializer_list<std::pair<std::string, OnlineValue>> fields) {
    OnlineValue value;
    value.kind_ = Kind::Map;
    // Going through set lets a repeated key keep its first place and take the last value.
    for (const auto& [key, item] : fields) value.set(key, item);
    return value;
}

// Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3. NaN fails both comparisons and
// gives 0.
std::int64_t OnlineValue::integer() const {
    if (kind_ == Kind::Int) return int_;
    // A float outside the integers' range has no integer to give.
    if (kind_ == Kind::Float && float_ > -9.2e18 && float_ < 9.2e18)
        return static_cast<std::int64_t>(float_);
    return 0;
}

double OnlineValue::number() const {
    if (kind_ == Kind::Int) return static_cast<double>(int_);
    if (kind_ == Kind::Float) return float_;
    return 0.0;
}

// The pointer leads into items_, so a later set that adds a key can leave it dangling.
const OnlineValue* OnlineValue::find(std::string_view key) const {
    if (kind_ != Kind::Map) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

void OnlineValue::set(std::string key, OnlineValue value) {
    if (kind_ == Kind::Nil) kind_ = Kind::Map;
    if (kind_ != Kind::Map) return;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void OnlineValue::append(OnlineValue value) {
    if (kind_ == Kind::Nil) kind_ = Kind::List;
    // A map is left alone: an item without a key would break the pairing by index.
    if (kind_ == Kind::List) items_.push_back(std::move(value));
}

}  // namespace ts
