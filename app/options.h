#pragma once
// The command line of the tumbleshot executable.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace ts {

struct Options {
    bool headless = false;
    bool driver = false;
    bool demo = false;
    bool autoplay = false;
    /// Network reachability: the system's unless --offline or --online says otherwise.
    bool offline = false;
    bool online = false;
    bool help = false;
    std::optional<int> frames;
    unsigned long long seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> configFile;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    /// A replay file to play back.
    std::optional<std::string> replay;
    /// "simulate" and its own arguments, when given as the first word.
    std::vector<std::string> command;
};

/// Parses argv; on a bad argument returns nullopt and writes the reason to `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
/// The usage text printed by --help; ends with a line feed.
const char* usageText();

/// Reads a decimal number that fits `T` (whole for integer types); false for anything else
/// ("12x", "", out of range).
template <class T>
bool parseNumber(const std::string& text, T& out);

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace ts
