/*
 * Handles outside text in two passes: a plain character scan bounds the nesting, and
 * nlohmann::json parses only what passed it. Both kinds of refusal come back as a discarded value
 * with an error message instead of an exception.
 */
#include "engine/core/json_input.h"

namespace ts {

int jsonNesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With limit 2, the text "[[[" reaches depth 3 here and returns 3 at once, however
            // much text follows.
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

JsonInput parseOutsideJson(std::string_view text, int maxNesting) {
    JsonInput out;
    if (jsonNesting(text, maxNesting) > maxNesting) {
        out.value = nlohmann::json(nlohmann::json::value_t::discarded);
        out.error = "nested deeper than " + std::to_string(maxNesting) + " levels";
        return out;
    }
    out.value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (out.value.is_discarded()) out.error = "not valid JSON";
    return out;
}

}  // namespace ts
