#pragma once
// Reading a replay file's JSON values, which come from outside like any file: a number is taken
// only when it fits the type it goes into (1e39, 2^64 or 2.5 for an int is no int), and a value
// of the wrong kind is refused instead of throwing.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace ts::replay_json {

/// `j` as a whole number of type T, when it is one and fits.
template <class T>
std::optional<T> whole(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T>);
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const std::int64_t v = j.get<std::int64_t>();
    if (v < 0 && !L::is_signed) return std::nullopt;
    if constexpr (L::is_signed) {
        if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max()))
            return std::nullopt;
    } else if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())) {
        return std::nullopt;
    }
    return static_cast<T>(v);
}

/// `j` as a finite number that fits a T (float or double).
template <class T>
std::optional<T> finite(const nlohmann::json& j) {
    static_assert(std::is_floating_point_v<T>);
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(v);
}

/// The member `key` of the object `j`, read as T (a whole number, a finite number, a string or a
/// bool); nullopt when it is missing or is not one that fits.
template <class T>
std::optional<T> member(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return it->template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return whole<T>(*it);
    } else if constexpr (std::is_floating_point_v<T>) {
        return finite<T>(*it);
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (it->is_string()) return it->template get<std::string>();
        return std::nullopt;
    }
}

}  // namespace ts::replay_json
