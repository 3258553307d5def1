#pragma once
// The engine's log: plain one-line texts for the developer. Thread-safe; lines also go to stderr.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Log {
  public:
    /// An informational line ("reward request", "TurnCount - 4").
    static void info(std::string_view text);
    /// Something outside the game went wrong and was replaced by a safe value.
    static void warning(std::string_view text);
    /// An error the engine caught and reported (a routine ended by an exception, a bad asset).
    static void error(std::string_view text);

    /// Number of lines written since start; the index the next line will get.
    static std::size_t lineCount();
    /// Lines from index `first` on, oldest first, without level prefixes.
    static std::vector<std::string> linesSince(std::size_t first);
    /// True when any line since `first` contains `fragment` (a test and driver aid).
    static bool contains(std::string_view fragment, std::size_t first = 0);
    /// Echo lines to stderr (on by default; the simulate command turns it off).
    static void setEcho(bool echo);
    /// Forget every line (a fresh engine starts an empty log).
    static void clear();
};

}  // namespace ts
