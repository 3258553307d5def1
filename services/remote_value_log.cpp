/*
 * Drops repeated log lines by remembering the last line per value name. Both levels share that
 * memory, so repeating an information line as a warning writes nothing.
 */
#include "services/remote_value_log.h"

#include "platform/log.h"

namespace ts {

void RemoteValueLog::info(std::string_view value, std::string line) {
    if (changed(value, line)) Log::info(line);
}

void RemoteValueLog::warning(std::string_view value, std::string line) {
    if (changed(value, line)) Log::warning(line);
}

bool RemoteValueLog::changed(std::string_view value, std::string& line) {
    auto it = last_.find(value);
    // A new name starts with an empty line, so its first non-empty line counts as changed.
    if (it == last_.end()) it = last_.emplace(std::string(value), std::string()).first;
    if (it->second == line) return false;
    it->second = line;
    return true;
}

}  // namespace ts
