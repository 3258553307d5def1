#pragma once
// The command line of the tumbleshot executable.

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    bool version = false;
    /// Information lines on the terminal too, not only in the log file.
    bool verbose = false;
    std::optional<int> frames;
    unsigned long long seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> configFile;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    /// A replay file to play back.
    std::optional<std::string> replay;
    /// "simulate" or "online" and its own arguments, when given as the first word.
    std::vector<std::string> command;
};

/// How `tumbleshot online` takes its seat.
enum class RoomEntry { Quick, Create, Join };

/// `tumbleshot online --server URL (--quick | --create | --join CODE) [--autoplay] [--headless]
/// [--seed S] [--data-dir D]`.
struct OnlineOptions {
    std::string server;
    RoomEntry entry = RoomEntry::Quick;
    /// The room's code, as typed (upper-cased, spaces and dashes dropped).
    std::string code;
    bool autoplay = false;
    bool headless = false;
    unsigned long long seed = 1;
    std::optional<std::string> dataDir;
};

/// Parses the arguments after "online"; nullopt with the reason in `error` for bad ones.
std::optional<OnlineOptions> parseOnlineOptions(const std::vector<std::string>& args,
                                                std::string& error);
/// The usage text of `tumbleshot online`; ends with a line feed.
const char* onlineUsageText();

/// One flag of a command line and whether a value follows it.
struct Flag {
    std::string_view name;
    bool takesValue = false;
};

/// Every flag parseOptions accepts; a flag missing here is refused, so the help cannot miss one.
std::span<const Flag> gameFlags();
/// The flag of `flags` named `name`, or null.
const Flag* findFlag(std::span<const Flag> flags, std::string_view name);

/// Parses argv; on a bad argument returns nullopt and writes the reason to `error`. --help or -h
/// anywhere asks for the help, whatever else is given.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
/// The usage text printed by --help; ends with a line feed.
const char* usageText();

/// Why a --config value cannot be used at all (nothing by that name), or "" when it names
/// something: a file that exists but is bad is a warning when it is read, not an error here.
std::string configFileProblem(const std::string& file);

/// "1 frame", "2 frames", "0 matches": a count and its noun, plural when the count is not one.
/// `plural` defaults to the singular with an "s".
std::string counted(long long count, std::string_view singular, std::string_view plural = {});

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
