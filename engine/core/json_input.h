#pragma once
// JSON that comes from outside the game (driver lines, configuration, the remote record, the
// catalog). Nesting is bounded before parsing so a hostile document is an error, not a crash.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ts {

inline constexpr int kMaxJsonNesting = 64;

struct JsonInput {
    nlohmann::json value;  // discarded when `error` is set
    std::string error;     // empty when the text parsed
    bool ok() const { return error.empty(); }
};

/// Parses `text`; a document nested deeper than `maxNesting` arrays and objects is refused.
JsonInput parseOutsideJson(std::string_view text, int maxNesting = kMaxJsonNesting);

/// Deepest nesting of arrays and objects in `text`, ignoring brackets inside strings; stops
/// counting once `limit` is passed and returns limit + 1.
int jsonNesting(std::string_view text, int limit);

}  // namespace ts
