/*
 * Finds the asset folder: a usable override wins, otherwise the first of three places near the
 * executable that holds the default settings. The file system is queried through error codes, so a
 * missing or unreadable path counts as not found instead of throwing.
 */
#include "engine/core/asset_location.h"

#include <system_error>

namespace ts {
namespace {

namespace fs = std::filesystem;

// A folder of the game's assets, not merely a folder of that name: it has the default settings.
bool holdsAssets(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "config" / "default.json", error);
}

// Resolves links and dots, but falls back to the path as given if that fails.
fs::path canonicalOr(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    return error ? path : real;
}

}  // namespace

AssetFolder locateAssets(const fs::path& executable, const char* override) {
    AssetFolder found;
    if (override && *override) {
        std::error_code error;
        if (fs::is_directory(override, error)) {
            found.path = canonicalOr(override);
            found.how = std::string("from ") + kAssetsVariable;
            return found;
        }
        // The search goes on after a bad override; the flag lets the caller report it.
        found.overrideUnusable = true;
    }
    if (executable.empty()) return found;
    const fs::path folder = executable.parent_path();
    const struct {
        fs::path path;
        const char* how;
    } candidates[] = {
        {folder / TS_ASSETS_FROM_BINARY, "installed beside the executable"},
        {folder / "assets", "in the executable's build folder"},
        {folder.parent_path() / "assets", "in the executable's build folder"},
    };
    for (const auto& c : candidates) {
        if (!holdsAssets(c.path)) continue;
        found.path = canonicalOr(c.path);
        found.how = c.how;
        return found;
    }
    return found;
}

// On Linux this link names the running program; elsewhere the read fails and the result is empty.
fs::path runningExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

}  // namespace ts
