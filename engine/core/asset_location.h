#pragma once
// Where the build's resources are found. The override variable TUMBLESHOT_ASSETS wins when it
// names a folder; otherwise the folder is looked up from the running executable: installed, it
// is TS_ASSETS_FROM_BINARY from the executable's folder (../share/tumbleshot/assets); in a build
// folder it is the `assets` link that CMake puts there, beside the program or one folder up.

#include <filesystem>
#include <string>

namespace ts {

inline constexpr const char* kAssetsVariable = "TUMBLESHOT_ASSETS";

struct AssetFolder {
    std::filesystem::path path;     ///< empty when no folder was found
    std::string how;                ///< how it was found, for the log
    bool overrideUnusable = false;  ///< the variable was set to something that is not a folder
};

/// The assets for the executable at `executable`, with `override` the variable's value (or null).
AssetFolder locateAssets(const std::filesystem::path& executable, const char* override);

/// The running program's own file, or empty where the system does not say.
std::filesystem::path runningExecutable();

}  // namespace ts
