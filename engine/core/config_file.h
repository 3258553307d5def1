#pragma once
// Reads configuration files into ts::Config: a JSON object whose nested objects become dotted
// keys ({"ads": {"fill": true}} sets "ads.fill" = "true").

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

/// Larger configuration files are refused: nothing we ship comes near it.
inline constexpr std::size_t kMaxConfigFileBytes = 1024 * 1024;

/// Loads `file` on top of what is set. False, with a log line and nothing changed, when it is
/// missing, not a regular file (a folder, a device, a pipe), unreadable, too large or not a
/// JSON object.
bool loadConfigFile(const std::filesystem::path& file);

/// One dotted key and its value as text.
using ConfigEntry = std::function<void(const std::string& key, const std::string& value)>;

/// Gives each dotted key of configuration `text` to `entry`, in document order. False, with a
/// log line naming `origin` and no entry given, when it is not a JSON object within the nesting
/// bound.
bool configEntries(std::string_view text, std::string_view origin, const ConfigEntry& entry);

/// Loads configuration `text`, as read from `origin` (for the log), on top of what is set. False,
/// with a log line and nothing changed, when it is not a JSON object within the nesting bound.
bool loadConfigText(std::string_view text, std::string_view origin);

}  // namespace ts
