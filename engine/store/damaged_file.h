#pragma once
// Moving an unusable store file out of the way without destroying it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace ts {

/// Renames `file` to `<file>.damaged-<UTC timestamp>` (with a `-2`, `-3`... suffix when that
/// name is taken; an existing aside file is never replaced). Its WAL sidecar moves along with it
/// and its shared-memory index is dropped. Returns the new path, or nothing if the rename failed.
std::optional<std::filesystem::path> moveAside(
    const std::filesystem::path& file,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

/// "truncated: N of M bytes" when a SQLite file is shorter than its own header says it is.
std::optional<std::string> truncationOf(const std::filesystem::path& file);

}  // namespace ts
