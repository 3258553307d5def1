#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace ts {
namespace {

struct LogBuffer {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = true;
};

LogBuffer& buffer() {
    static LogBuffer b;
    return b;
}

void write(const char* level, std::string_view text) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.lines.emplace_back(text);
    if (b.echo) std::fprintf(stderr, "[%s] %.*s\n", level, int(text.size()), text.data());
}

}  // namespace

void Log::info(std::string_view text) {
    write("info", text);
}
void Log::warning(std::string_view text) {
    write("warning", text);
}
void Log::error(std::string_view text) {
    write("error", text);
}

std::size_t Log::lineCount() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    return b.lines.size();
}

std::vector<std::string> Log::linesSince(std::size_t first) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    if (first >= b.lines.size()) return {};
    return {b.lines.begin() + std::ptrdiff_t(first), b.lines.end()};
}

bool Log::contains(std::string_view fragment, std::size_t first) {
    for (const std::string& line : linesSince(first))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::setEcho(bool echo) {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.echo = echo;
}

void Log::clear() {
    LogBuffer& b = buffer();
    std::lock_guard lock(b.mutex);
    b.lines.clear();
}

}  // namespace ts
