#pragma once
// Configuration values (ad unit identifiers, URLs, service endpoints, simulated ad network tuning).
// Loaded at start from assets/config/default.json, then from --config FILE on top of it.
//
// Values come from files a player can edit, so every number is read through a range: a value
// that is not a finite number gives the fallback, one outside the range the nearer bound, each
// with one warning per key and value.

#include <string>
#include <string_view>

namespace ts {

/// The values a numeric setting may take.
struct NumberRange {
    double lo;
    double hi;
};

class Config {
  public:
    static std::string getString(std::string_view key, std::string_view fallback = "");
    /// The number at `key` held to `range`; `fallback` (held to `range` too) when unset or not
    /// a finite number.
    static double getNumber(std::string_view key, double fallback, NumberRange range);
    static bool getBool(std::string_view key, bool fallback = false);
    static bool has(std::string_view key);
    /// Overrides one value from now on (tests and the command line).
    static void set(std::string_view key, std::string_view value);
};

}  // namespace ts
