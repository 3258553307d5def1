#include "platform/config.h"

#include <charconv>
#include <map>
#include <mutex>

namespace ts {
namespace {

std::mutex configMutex;
std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

}  // namespace

std::string Config::getString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(configMutex);
    auto it = values().find(key);
    return it == values().end() ? std::string(fallback) : it->second;
}

double Config::getNumber(std::string_view key, double fallback) {
    std::string text = getString(key);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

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
