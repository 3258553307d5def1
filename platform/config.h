#pragma once
// Configuration values (ad unit identifiers, URLs, service endpoints, simulated ad network tuning).
// Loaded at start from assets/config/default.json, then from --config FILE on top of it.

#include <string>
#include <string_view>

namespace ts {

class Config {
  public:
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static double getNumber(std::string_view key, double fallback = 0.0);
    static bool getBool(std::string_view key, bool fallback = false);
    static bool has(std::string_view key);
    /// Overrides one value from now on (tests and the command line).
    static void set(std::string_view key, std::string_view value);
};

}  // namespace ts
