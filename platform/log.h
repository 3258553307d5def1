#pragma once
// The engine's log: plain one-line texts for the developer. Thread-safe. Warnings and errors also
// go to stderr, information lines only when verbose; a log file, once opened, gets every line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// A log file is moved aside (to "<file>.1", replacing the one before) once it grows past this.
inline constexpr std::size_t kLogFileMaxBytes = 1024 * 1024;

/// Lines kept in memory for linesSince and contains: the oldest go first, so a long session in
/// a window holds its memory (the log file keeps them all).
inline constexpr std::size_t kLogLinesKept = 100000;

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
    /// Lines from index `first` on (or the oldest kept), oldest first, without level prefixes.
    static std::vector<std::string> linesSince(std::size_t first);
    /// True when any line since `first` contains `fragment` (a test and driver aid).
    static bool contains(std::string_view fragment, std::size_t first = 0);
    /// Echo lines to stderr at all (on by default; the simulate command turns it off).
    static void setEcho(bool echo);
    /// Echo information lines too, not only warnings and errors (off by default: --verbose).
    static void setVerbose(bool verbose);
    /// Forget every line (a fresh engine starts an empty log).
    static void clear();

    /// Appends every line from now on to `file`, with its time and level, starting with the
    /// lines already logged from index `first` on; replaces a file opened before. A file past
    /// `maxBytes` is moved aside first, and again whenever it grows past it. False, with one
    /// warning and no file, when it cannot be written.
    static bool openFile(const std::string& file, std::size_t first,
                         std::size_t maxBytes = kLogFileMaxBytes);
    /// Stops writing to the log file (lines are still kept and echoed).
    static void closeFile();
};

}  // namespace ts
