/*
 * Keeps settings as text in one map and converts them at each read, so a value set at run time
 * counts from the next read. getNumber and getBool go through getString, which copies the text
 * while holding configMutex; parsing and warnings then run without that lock.
 */
#include "platform/config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "platform/log.h"

namespace ts {
namespace {

std::mutex configMutex;
// Built on first use, so a setting made during static initialisation finds a live map. The
// transparent comparator lets find() take a string_view without making a string.
std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

// Settings are read every frame; a bad one is worth one line, not one per read.
void warnOnce(std::string_view key, const std::string& text, const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    {
        std::lock_guard lock(mutex);
        if (warned.size() >= 256) warned.clear();  // values that keep changing cost no memory
        // Key and text together identify a warning, so a different bad value for the same key is
        // logged again.
        if (!warned.insert(std::string(key) + '\n' + text).second) return;
    }
    Log::warning("configuration " + std::string(key) + " = \"" + text.substr(0, 64) + "\" " + what);
}

// Gives the shortest text that reads back as the same number: 0.5 prints as "0.5".
std::string shortNumber(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string Config::getString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(configMutex);
    auto it = values().find(key);
    return it == values().end() ? std::string(fallback) : it->second;
}

// With range 0 to 1 and fallback 1, a missing key gives 1, "0.5" gives 0.5, "abc" gives 1 with a
// warning and "-2" gives 0 with a warning. The fallback is clamped too, so the result is in range
// on every path.
double Config::getNumber(std::string_view key, double fallback, NumberRange range) {
    const double safeFallback = std::clamp(fallback, range.lo, range.hi);
    const std::string text = getString(key);
    if (text.empty()) return safeFallback;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, which turns away "3s". from_chars accepts "inf" and "nan",
    // hence the finite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        warnOnce(key, text, "is not a number; using " + shortNumber(safeFallback));
        return safeFallback;
    }
    if (value < range.lo || value > range.hi) {
        const double held = std::clamp(value, range.lo, range.hi);
        warnOnce(key, text,
                 "is outside " + shortNumber(range.lo) + " to " + shortNumber(range.hi) +
                     "; using " + shortNumber(held));
        return held;
    }
    return value;
}

// Only these exact spellings count; other text such as "True" gives the fallback without a
// warning.
bool Config::getBool(std::string_view key, bool fallback) {
    std::string text = getString(key);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

bool Config::has(std::string_view key) {
    std::lock_guard lock(configMutex);
    return values().count(key) > 0;
}

void Config::set(std::string_view key, std::string_view value) {
    std::lock_guard lock(configMutex);
    values().insert_or_assign(std::string(key), std::string(value));
}

}  // namespace ts
