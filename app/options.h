#pragma once
// The command line of the tumbleshot executable.

#include <optional>
#include <string>
#include <vector>

namespace ts {

struct Options {
    bool headless = false;
    bool driver = false;
    bool demo = false;
    bool autoplay = false;
    bool offline = false;
    bool help = false;
    std::optional<int> frames;
    unsigned long long seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> configFile;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    /// "simulate" and its own arguments, when given as the first word.
    std::vector<std::string> command;
};

/// Parses argv; on a bad argument returns nullopt and writes the reason to `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
/// The usage text printed by --help.
const char* usageText();

}  // namespace ts
