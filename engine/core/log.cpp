/*
 * Sends each log line to a bounded buffer in memory, to the terminal and, when one is open, to a
 * file. write does all three under the mutex of the one shared LogBuffer, so their order agrees;
 * helpers ending in Locked expect the caller to hold it. Readers address lines by an index that
 * goes on counting when old lines are dropped. LibraryOutputToLog diverts standard error to a
 * temporary file while it lives, then logs what was caught.
 */
#include "platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log_routing.h"

namespace ts {
namespace {

enum class Level { Info, Warning, Error };

const char* levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

struct Line {
    Level level;
    std::time_t at;
    std::string text;
};

struct LogFile {
    std::FILE* handle = nullptr;
    std::string path;
    std::size_t bytes = 0;
    std::size_t maxBytes = kLogFileMaxBytes;
};

struct LogBuffer {
    std::mutex mutex;
    std::deque<Line> lines;
    /// Lines dropped from the front to keep kLogLinesKept: the index of lines.front().
    std::size_t dropped = 0;
    bool echo = true;
    bool verbose = false;
    /// The terminal while standard error is kept from it (LibraryOutputToLog); -1 otherwise.
    int terminal = -1;
    LogFile file;
};

LogBuffer& buffer() {
    // Made on first use, so logging already works while other static objects are being
    // constructed.
    static LogBuffer b;
    return b;
}

/// The position in b.lines of line index `first`, the oldest kept when it is gone.
std::size_t keptFrom(const LogBuffer& b, std::size_t first) {
    // With 100 lines dropped, index 130 is position 30, and index 40, already gone, becomes
    // position 0. The test also keeps the unsigned subtraction from wrapping.
    return first > b.dropped ? first - b.dropped : 0;
}

void echoLocked(const LogBuffer& b, const Line& line) {
    if (!b.echo || (!b.verbose && line.level == Level::Info)) return;
    // While standard error is diverted, a line echoed there would land in the temporary file and
    // be logged a second time.
    if (b.terminal >= 0) {
        dprintf(b.terminal, "[%s] %s\n", levelName(line.level), line.text.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(line.level), line.text.c_str());
    }
}

/// Moves `path` to "<path>.1", replacing the older one: two files of the bound at most.
void moveAside(const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(path, path + ".1", ec);
}

void closeLocked(LogFile& f) {
    if (f.handle) std::fclose(f.handle);
    f.handle = nullptr;
}

// "e": the descriptor is not handed to programs the game starts.
std::FILE* openForAppend(const std::string& path) {
    return std::fopen(path.c_str(), "ae");
}

void writeToFileLocked(LogFile& f, const Line& line) {
    if (!f.handle) return;
    std::tm utc{};
    gmtime_r(&line.at, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    int n = std::fprintf(f.handle, "%s [%s] %s\n", stamp, levelName(line.level), line.text.c_str());
    // Flushed line by line, so a crash keeps every line before it.
    std::fflush(f.handle);
    if (n > 0) f.bytes += std::size_t(n);
    // Tested after the write, so the last line may take the file past its limit. The stream is
    // closed before the move, as it would go on writing to the renamed file. If reopening fails,
    // the handle stays null and later lines skip the file.
    if (f.bytes < f.maxBytes) return;
    closeLocked(f);
    moveAside(f.path);
    f.handle = openForAppend(f.path);
    f.bytes = 0;
}

void write(Level level, std::string_view text) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    const Line& line = b.lines.emplace_back(Line{level, std::time(nullptr), std::string(text)});
    echoLocked(b, line);
    writeToFileLocked(b.file, line);
    if (b.lines.size() > kLogLinesKept) {
        b.lines.pop_front();
        ++b.dropped;
    }
}

}  // namespace

void Log::info(std::string_view text) {
    write(Level::Info, text);
}
void Log::warning(std::string_view text) {
    write(Level::Warning, text);
}
void Log::error(std::string_view text) {
    write(Level::Error, text);
}

std::size_t Log::lineCount() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    // Dropped lines count too, so a count taken before some action serves as `first` for the lines
    // logged after it.
    return b.dropped + b.lines.size();
}

std::vector<std::string> Log::linesSince(std::size_t first) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    std::vector<std::string> texts;
    for (std::size_t i = keptFrom(b, first); i < b.lines.size(); ++i)
        texts.push_back(b.lines[i].text);
    return texts;
}

bool Log::contains(std::string_view fragment, std::size_t first) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    for (std::size_t i = keptFrom(b, first); i < b.lines.size(); ++i)
        if (b.lines[i].text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::setEcho(bool echo) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.echo = echo;
}

void Log::setVerbose(bool verbose) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.verbose = verbose;
}

void Log::clear() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    // Indices start again from 0, so counts taken earlier no longer fit. An open file keeps its
    // contents.
    b.lines.clear();
    b.dropped = 0;
}

bool Log::openFile(const std::string& file, std::size_t first, std::size_t maxBytes) {
    closeFile();
    std::error_code ec;
    std::filesystem::path path(file);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // When it fails, as for a file not there yet, file_size returns the largest possible value,
    // which would pass for a full file.
    if (ec) size = 0;
    if (size >= maxBytes) {
        moveAside(file);
        size = 0;
    }
    std::FILE* handle = openForAppend(file);
    if (!handle) {
        // Logged before the lock below is taken: warning locks the same mutex, which is not
        // recursive.
        warning("no log file: " + file + " cannot be written (" + std::strerror(errno) + ")");
        return false;
    }
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.file = LogFile{handle, file, std::size_t(size), maxBytes};
    // Catches the file up with lines logged before it was open, from `first` on.
    for (std::size_t i = keptFrom(b, first); i < b.lines.size(); ++i)
        writeToFileLocked(b.file, b.lines[i]);
    return true;
}

void Log::closeFile() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    closeLocked(b.file);
}

LibraryOutputToLog::LibraryOutputToLog(std::string prefix) : prefix_(std::move(prefix)) {
    // Text already buffered belongs to the old destination, not the temporary file.
    std::fflush(stderr);
    kept_ = std::tmpfile();
    // The copy gets a descriptor of 3 or above, clear of the standard streams, and is not passed
    // on to programs the game starts.
    previous_ = kept_ ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (previous_ < 0) {
        if (kept_) std::fclose(kept_);
        // A null kept_ tells the destructor that nothing was diverted.
        kept_ = nullptr;
        return;
    }
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    // Inside another one the terminal is already known.
    showsTerminal_ = b.terminal < 0;
    // For an inner one, previous_ is the outer one's temporary file, so it must not be taken for
    // the terminal.
    if (showsTerminal_) b.terminal = previous_;
    dup2(fileno(kept_), STDERR_FILENO);
}

LibraryOutputToLog::~LibraryOutputToLog() {
    if (!kept_) return;
    // Flushed while standard error still leads to the temporary file, so the last buffered text
    // lands there.
    std::fflush(stderr);
    {
        LogBuffer& b = buffer();
        std::lock_guard lock(b.mutex);
        dup2(previous_, STDERR_FILENO);
        if (showsTerminal_) b.terminal = -1;
    }
    close(previous_);
    // The diverted descriptor shares its file position with kept_, which therefore stands after
    // the caught text.
    std::rewind(kept_);
    char line[1024];
    // A line longer than 1023 characters becomes several log lines, and blank ones are skipped.
    // The mutex is free again by now, as Log::info takes it.
    while (std::fgets(line, sizeof line, kept_)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!text.empty()) Log::info(prefix_ + text);
    }
    std::fclose(kept_);
}

int logFileForChildOutput() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    if (!b.file.handle) return -1;
    // The caller must close this descriptor; it is -1 when opening fails. O_APPEND makes a child's
    // output go to the end of the file instead of over earlier lines.
    return open(b.file.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

}  // namespace ts
