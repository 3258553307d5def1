/*
 * Picks the data directory from the first usable source, command line before environment, and
 * names the store file in it; nothing is created or checked on disk.
 */
#include "engine/store/data_directory.h"

#include <cstdlib>

namespace ts {
namespace {

std::optional<std::filesystem::path> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::optional<std::string>& commandLine) {
    // An empty argument counts as not given.
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (auto own = variable("TUMBLESHOT_DATA_DIR")) return *own;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = variable("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "tumbleshot";
    if (auto home = variable("HOME")) return *home / ".local" / "share" / "tumbleshot";
    return {};
}

std::filesystem::path storeFileIn(const std::filesystem::path& dataDirectory) {
    // Joining an empty directory would give a relative path, placing the store in the working
    // directory.
    if (dataDirectory.empty()) return {};
    return dataDirectory / "prefs.sqlite3";
}

}  // namespace ts
