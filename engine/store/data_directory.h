#pragma once
// Where the game keeps its files between runs.

#include <filesystem>
#include <optional>
#include <string>

namespace ts {

/// The data directory: `commandLine` (the --data-dir value) if given, else $TUMBLESHOT_DATA_DIR,
/// else $XDG_DATA_HOME/tumbleshot, else $HOME/.local/share/tumbleshot. Empty variables count as
/// unset. An empty path when none of them is available.
std::filesystem::path resolveDataDirectory(const std::optional<std::string>& commandLine);
/// The preference store file inside a data directory (empty for an empty directory).
std::filesystem::path storeFileIn(const std::filesystem::path& dataDirectory);

}  // namespace ts
