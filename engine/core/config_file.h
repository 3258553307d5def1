#pragma once
// Reads configuration files into ts::Config: a JSON object whose nested objects become dotted
// keys ({"ads": {"fill": true}} sets "ads.fill" = "true").

#include <filesystem>

namespace ts {

/// Loads `file` on top of what is set; false (with a log line) when it is missing or malformed.
bool loadConfigFile(const std::filesystem::path& file);

}  // namespace ts
